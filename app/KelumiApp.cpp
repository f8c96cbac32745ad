#include "app/KelumiApp.h"

#include "app/KelumiDoc.h"
#include "app/MainFrame.h"
#include "app/SplashWnd.h"
#include "res/Resource.h"
#include "view/KelumiView.h"

BEGIN_MESSAGE_MAP(CKelumiApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CKelumiApp::CKelumiApp() : CWinApp("Kelumi") {}

BOOL CKelumiApp::InitInstance()
{
    {
        CCommandLineInfo commandLine;
        ParseCommandLine(commandLine);
        CSplashWnd::SetSplashEnabled(commandLine.m_bShowSplash != FALSE);
    }
    AfxEnableControlContainer();
    Enable3dControlsStatic();
    SetRegistryKey(kRegistryKey);
    LoadStdProfileSettings(0);

    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CKelumiDoc),
        RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CKelumiView)));

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    if (!ProcessShellCommand(commandLine))
        return FALSE;

    m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

BOOL CKelumiApp::PreTranslateMessage(MSG* pMsg)
{
    // The open splash window takes the first key or mouse-button press for itself.
    if (CSplashWnd::FilterSplashMessage(pMsg))
        return TRUE;
    return CWinApp::PreTranslateMessage(pMsg);
}

#include "app/KelumiApp.h"

#include "app/KelumiDoc.h"
#include "app/MainFrame.h"
#include "app/ProgramVersion.h"
#include "app/SoundOpenedAhead.h"
#include "app/SplashWnd.h"
#include "res/ProgramName.h"
#include "res/Resource.h"
#include "sound/SoundEngine.h"
#include "view/KelumiView.h"

BEGIN_MESSAGE_MAP(CKelumiApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CKelumiApp::CKelumiApp() : CWinApp(kProgramName) { m_strVersion = kProgramVersion; }

std::string CKelumiApp::GetUsageText(const std::string& command) const
{
    return "Usage: " + command + " [switch]... [file]\n" + kProgramName +
           ": twelve notes to play, guess and learn, tunes to play and record, and pictures\n"
           "to paint by music or by colour, for young children. Its window is called Zanfora.\n"
           "While it runs on a display, starting it again there brings its window forward.\n"
           "\n"
           "  file                       a document to open at the start; when it cannot be\n"
           "                             opened, the program says so and ends\n"
           "\n" +
           DescribeCommandLineSwitches();
}

BOOL CKelumiApp::InitInstance()
{
    // Opened while the frame's windows are made, which the device does not need; the frame
    // takes it where it starts the sound.
    BeginSoundStartup();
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

int CKelumiApp::ExitInstance()
{
    const int exitCode = CWinApp::ExitInstance();
    // A start that ended before a frame took the device opened ahead closes it here.
    if (AbandonSoundStartup())
        SoundShutdown();
    return exitCode;
}

BOOL CKelumiApp::PreTranslateMessage(MSG* pMsg)
{
    // The open splash window takes the first key or mouse-button press for itself.
    if (CSplashWnd::FilterSplashMessage(pMsg))
        return TRUE;
    return CWinApp::PreTranslateMessage(pMsg);
}

#include "platform/framework/App.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <thread>

#include "platform/core/Dialogs.h"
#include "platform/core/Memory.h"
#include "platform/framework/DeferredStyleIcons.h"
#include "platform/framework/Document.h"
#include "platform/framework/Frame.h"
#include "platform/framework/MessagePump.h"
#include "platform/framework/MidiInput.h"
#include "platform/framework/Printing.h"
#include "platform/framework/SingleInstance.h"
#include "platform/framework/Strings.h"
#include "platform/framework/Wnd.h"
#include "platform/framework/WndWidget.h"
#include "platform/gdi/ScreenMetrics.h"
#include "platform/midi/MidiSources.h"

namespace {

CWinApp* g_app = nullptr;

// The screen as it is now: the one the main window is on (the window may move to another, or
// its screen change size), or the primary screen before there is a window.
bool ScreenOfMainWindow(int* width, int* height)
{
    const QScreen* screen = nullptr;
    if (CWnd* main = AfxGetMainWnd(); main && main->GetWidget())
        screen = main->GetWidget()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    *width = screen->geometry().width();
    *height = screen->geometry().height();
    return true;
}

// The menus, bars and tooltips need the system's font configuration, which the toolkit reads
// (some 10 ms of files and caches) only once the first window with text is made. Read here on a
// thread of its own while the toolkit connects to the display, it is there when the toolkit asks
// for it.
class FontConfigurationReadAhead {
public:
    FontConfigurationReadAhead()
    {
        m_reading = std::thread([] { FcInit(); });
    }
    ~FontConfigurationReadAhead()
    {
        if (m_reading.joinable())
            m_reading.join();
    }
    FontConfigurationReadAhead(const FontConfigurationReadAhead&) = delete;
    FontConfigurationReadAhead& operator=(const FontConfigurationReadAhead&) = delete;

private:
    std::thread m_reading;
};

// The program's QApplication: every event passes the message pump's hooks.
class HookedApplication : public QApplication {
public:
    HookedApplication(int& argc, char** argv) : QApplication(argc, argv)
    {
        // The program ends when its main frame closes (CFrameWnd::OnClose) and only then: a
        // window of its own that closes while no other shows must not end it behind its back.
        setQuitOnLastWindowClosed(false);
    }

    bool notify(QObject* receiver, QEvent* event) override
    {
        return MessagePump::Deliver(
            receiver, event, [this](QObject* r, QEvent* e) { return QApplication::notify(r, e); });
    }
};

const char* const kSettingsSection = "Settings";
const char* const kPreviewPagesEntry = "PreviewPages";

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;

// The name the program was started by, without its folder.
std::string CommandName(const char* argv0)
{
    const std::string path = argv0 ? argv0 : "";
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// --help and --version: true when one was asked for and its text is printed.
bool PrintInformationAsked(const CWinApp& app, const std::string& command,
                           const std::vector<std::string>& arguments)
{
    CCommandLineInfo info;
    ParseCommandLineArguments(arguments, info);
    std::string text;
    if (info.m_bShowHelp)
        text = app.GetUsageText(command);
    else if (info.m_bShowVersion)
        text = app.GetVersionText() + "\n";
    else
        return false;
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    return true;
}

// A later start asked this copy to come forward: its main window is un-minimised, raised and
// activated. A copy that is still starting shows its window soon, and one that failed to start
// shows its message, which is brought forward instead; either way the later start may end.
bool BringProgramForward()
{
    CWnd* mainWnd = AfxGetMainWnd();
    QWidget* window = mainWnd ? mainWnd->GetWidget() : nullptr;
    if (!window || !window->isVisible())
        window = QApplication::activeModalWidget();
    if (window) {
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->raise();
        window->activateWindow();
    }
    return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* appName)
{
    if (appName)
        m_pszAppName = appName;
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

std::string AfxGetAppName()
{
    return g_app && !g_app->m_pszAppName.empty() ? g_app->m_pszAppName
                                                 : LoadStringResource(AFX_IDS_APP_TITLE);
}

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

void AfxEnableControlContainer() {}

BOOL Enable3dControlsStatic() { return TRUE; }

BOOL CWinApp::InitInstance() { return TRUE; }

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    // The target window and then each parent up to the top-level window get their look.
    for (CWnd* wnd = CWnd::FromHandle(pMsg->hwnd); wnd; wnd = wnd->GetParent()) {
        if (wnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

BOOL CWinApp::OnIdle(long)
{
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        frame->UpdateControlBars();
    return FALSE;
}

int CWinApp::Run()
{
    if (!m_pMainWnd)
        return ExitInstance();
    MessagePump::InstallIdleHandler();
    QApplication::exec();
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    CloseAllDocuments();
    return 0;
}

void CWinApp::SetRegistryKey(const char* key)
{
    m_pszRegistryKey = key ? key : "";
    m_pszProfileName = m_pszAppName;
}

int CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue)
{
    if (m_pszRegistryKey.empty())
        return defaultValue;
    QSettings settings(QString::fromStdString(m_pszRegistryKey),
                       QString::fromStdString(m_pszProfileName));
    bool ok = false;
    const int value = settings.value(QString("%1/%2").arg(section, entry), defaultValue).toInt(&ok);
    return ok ? value : defaultValue;
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value)
{
    if (m_pszRegistryKey.empty())
        return FALSE;
    QSettings settings(QString::fromStdString(m_pszRegistryKey),
                       QString::fromStdString(m_pszProfileName));
    settings.setValue(QString("%1/%2").arg(section, entry), value);
    return TRUE;
}

void CWinApp::LoadStdProfileSettings(UINT)
{
    // There is no recent-file list; the print-preview page count is the one standard setting.
    m_nNumPreviewPages = static_cast<UINT>(GetProfileInt(kSettingsSection, kPreviewPagesEntry, 0));
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(kSettingsSection, kPreviewPagesEntry, static_cast<int>(m_nNumPreviewPages));
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) { m_templates.emplace_back(docTemplate); }

CDocTemplate* CWinApp::GetFirstDocTemplate() const
{
    return m_templates.empty() ? nullptr : m_templates.front().get();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    ParseCommandLineArguments(m_arguments, info);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    CDocTemplate* docTemplate = GetFirstDocTemplate();
    m_commandLineTaskDone = FALSE;
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        if (!docTemplate || !docTemplate->OpenDocumentFile(info.m_strFileName.c_str()))
            return FALSE;
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        if (!docTemplate || !docTemplate->OpenDocumentFile(info.m_strFileName.c_str(), FALSE))
            return FALSE;
        if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo)
            SetPrinterName(info.m_strPrinterName);
        if (m_pMainWnd)
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        // Printing from the command line ends the program; printing reports its own failures.
        m_commandLineTaskDone = TRUE;
        return FALSE;
    }
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::AppRegister:
    case CCommandLineInfo::AppUnregister:
        // The program keeps no shell registration and serves no shell requests: nothing to do.
        m_commandLineTaskDone = TRUE;
        return FALSE;
    case CCommandLineInfo::FileNothing: return TRUE;
    }
    return FALSE;
}

std::string CWinApp::GetUsageText(const std::string& command) const
{
    return "Usage: " + command + " [switch]... [file]\n\n" + DescribeCommandLineSwitches();
}

std::string CWinApp::GetVersionText() const
{
    return m_strVersion.empty() ? m_pszAppName : m_pszAppName + " " + m_strVersion;
}

void CWinApp::OnFileNew()
{
    if (CDocTemplate* docTemplate = GetFirstDocTemplate())
        docTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    // The program names no document type to choose from; opening happens from the command line.
}

void CWinApp::OnFilePrintSetup() { RunPrintSetupDialog(); }

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::CloseAllDocuments()
{
    if (m_pMainWnd)
        m_pMainWnd->DestroyWindow();
    m_templates.clear();
}

int AfxMessageBox(const char* text, UINT type, UINT)
{
    if ((type & MB_ICONMASK) == 0)
        type |= MB_ICONEXCLAMATION;
    return ShowMessageBox(AfxGetAppName(), text ? text : "", type);
}

int AfxMessageBox(const std::string& text, UINT type, UINT helpId)
{
    return AfxMessageBox(text.c_str(), type, helpId);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId)
{
    return AfxMessageBox(LoadStringResource(stringId), type, helpId);
}

int AfxWinMain(int argc, char** argv)
{
    ReturnLargeBlocksAtOnce();
    CWinApp* app = AfxGetApp();
    if (!app)
        return kExitFailure;
    if (app->m_pszAppName.empty())
        app->m_pszAppName = LoadStringResource(AFX_IDS_APP_TITLE);
    // Answered before Qt starts, so that they need no display.
    if (PrintInformationAsked(*app, CommandName(argc > 0 ? argv[0] : nullptr),
                              std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc)))
        return kExitSuccess;

    const FontConfigurationReadAhead fonts;
    HookedApplication application(argc, argv);
    InstallDeferredStyleIcons();
    std::vector<std::string> arguments;
    const QStringList qtArguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < qtArguments.size(); ++i)
        arguments.push_back(qtArguments[i].toStdString());
    app->SetArguments(std::move(arguments));

    // Only a start that opens the main window defers to a running copy; printing runs on its own.
    CSingleInstance singleInstance(app->m_pszAppName, CurrentSingleInstancePlace());
    CCommandLineInfo command;
    app->ParseCommandLine(command);
    if (OpensMainWindow(command) &&
        singleInstance.Claim(BringProgramForward) == CSingleInstance::Start::HandedOver)
        return kExitSuccess;

    if (QScreen* screen = QGuiApplication::primaryScreen())
        SetScreenMetrics(screen->geometry().width(), screen->geometry().height());
    SetScreenSizeSource(ScreenOfMainWindow);
    InstallPrintDialogs();
    if (!app->InitInstance()) {
        app->ExitInstance();
        return app->CommandLineTaskDone() ? kExitSuccess : kExitFailure;
    }
    // Every MIDI keyboard plays into the program while it runs, each one plugged in later too.
    const std::unique_ptr<CMidiSources> midiSources = MidiInput::ConnectSources(app->m_pszAppName);
    return app->Run();
}

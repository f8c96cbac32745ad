#pragma once
// CWinApp, the application object, and the framework's entry point.
//
// Exactly one application object exists, a global of the program's own class. AfxWinMain starts
// Qt, calls InitInstance and, when that succeeds, runs the message loop (Run) until the main
// window is gone, then ExitInstance.
//
// Before that, AfxWinMain answers --help and --version on standard output and ends, without Qt
// and without a display. A start that opens the main window is the one copy of the program on
// its display: while another copy runs, the start brings that copy's window forward and ends
// (platform/framework/SingleInstance.h). Printing from the command line runs on its own. The
// program's exit status is 0 when it ran, or did what its command line asked, and 1 when the
// start failed (a file that cannot be opened, no sound device).
//
// The message loop: every key, mouse-button, timer and paint event that the loop delivers first
// passes the application's PreTranslateMessage, whose default walks from the target window up
// through its parents, giving each window's PreTranslateMessage a look; a TRUE anywhere consumes
// the event. Events sent synchronously while another event is being handled (a repaint made at
// once, a nested dialog's events) skip the hooks, so a hook is never re-entered. At idle the
// frame's toolbar and status bar update their command state.
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/CmdTarget.h"
#include "platform/framework/CommandLine.h"
#include "platform/framework/Messages.h"

class CWnd;
class CDocTemplate;
class CDocument;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnIdle(long count);
    virtual int ExitInstance();

    void SetRegistryKey(const char* key);
    void LoadStdProfileSettings(UINT maxMruCount = 4);
    void SaveStdProfileSettings();
    int GetProfileInt(const char* section, const char* entry, int defaultValue);
    BOOL WriteProfileInt(const char* section, const char* entry, int value);

    // What --help prints: how to start the program, `command` being the name it was started by.
    // The framework's default names the switches it understands; a program adds its own words.
    virtual std::string GetUsageText(const std::string& command) const;
    // What --version prints: the application's name and m_strVersion.
    std::string GetVersionText() const;

    void AddDocTemplate(CDocTemplate* docTemplate);
    CDocTemplate* GetFirstDocTemplate() const;
    void ParseCommandLine(CCommandLineInfo& info);
    // Carries out the parsed command. FALSE when the program should end (a failure, or a command
    // such as printing that ends it).
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    // TRUE when the last ProcessShellCommand ended the program because its command was carried
    // out (printing, or a switch with nothing to do) rather than because the start failed.
    BOOL CommandLineTaskDone() const { return m_commandLineTaskDone; }

    // The arguments the program was started with, without the program name. Tests set their own.
    void SetArguments(std::vector<std::string> arguments) { m_arguments = std::move(arguments); }
    const std::vector<std::string>& Arguments() const { return m_arguments; }

    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();

    // Deletes the frame windows and templates made by the start-up, for an orderly end.
    void CloseAllDocuments();

    CWnd* m_pMainWnd = nullptr;
    std::string m_pszAppName;
    std::string m_pszRegistryKey;
    std::string m_pszProfileName;
    // The program's version, such as "1.0.0"; the program sets it.
    std::string m_strVersion;
    int m_nCmdShow = SW_SHOWNORMAL;
    UINT m_nNumPreviewPages = 0;

    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::vector<std::string> m_arguments;
    BOOL m_commandLineTaskDone = FALSE;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The name the application goes by: its m_pszAppName, else the title of its string table; empty
// when there is no application object and no title.
std::string AfxGetAppName();

// The framework's entry point: runs the one application object.
int AfxWinMain(int argc, char** argv);

// The framework's switches for control containers and the three-dimensional dialog look. The
// program hosts no controls and Qt draws its own dialogs, so both only record the request.
void AfxEnableControlContainer();
BOOL Enable3dControlsStatic();

// A message box with the application's name as caption; the framework adds an exclamation
// icon when the style names none.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(const std::string& text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

// The framework's commands.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_PAGE_SETUP = 57605;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;

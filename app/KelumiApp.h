#pragma once
// CKelumiApp, the application object: one global instance. Its start-up reads the command line,
// sets up the framework's settings, registers the single-document template of the program's
// document, frame and view, carries out the command line and shows the main window maximised;
// the sound device is opened meanwhile (app/SoundOpenedAhead.h).
// It names the program's version and says how to start it, for --version and --help.
#include "platform/framework/App.h"

class CKelumiApp : public CWinApp {
public:
    CKelumiApp();

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    std::string GetUsageText(const std::string& command) const override;

    DECLARE_MESSAGE_MAP()
};

// The framework's settings live under this key, then the application's name.
inline constexpr const char* kRegistryKey = "Local AppWizard-Generated Applications";

#pragma once
// The command line as the framework understands it. Parameters starting with '/' or '-' are
// switches, compared without regard to case: "p" prints the file named next, "pt" prints it to
// the printer, driver and port named after it, "dde" waits for a shell request, "Register" /
// "Regserver" and "Unregister" / "Unregserver" (un)register the program, and "Embedding" or
// "Automation" start it on behalf of another program, which also turns the splash screen off.
// "--help" and "--version" ask the program to print its usage or its version and end before it
// opens anything. The first other parameter is the file to open. Since file paths here start with
// '/', a parameter is a '/' switch only when no other '/' follows in it.
#include <string>
#include <vector>

#include "platform/core/Types.h"

class CCommandLineInfo {
public:
    enum ShellCommand {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1,
    };

    virtual ~CCommandLineInfo() = default;
    // One parameter, without its '/' or '-' when flag is TRUE; last is TRUE for the last one.
    virtual void ParseParam(const char* param, BOOL flag, BOOL last);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    BOOL m_bShowHelp = FALSE;
    BOOL m_bShowVersion = FALSE;
    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
    std::string m_strPrinterName;
    std::string m_strDriverName;
    std::string m_strPortName;

private:
    void ParseFlag(const std::string& flag);
    void ParseFileName(const std::string& param);
    void ParseLast(BOOL last);
    int m_printToParamsSeen = 0;
};

// The switches above, one or two lines each, for the program's --help text.
std::string DescribeCommandLineSwitches();

// TRUE when the command opens the program's main window (a new or an opened document), as against
// one that prints or does nothing and ends the program.
BOOL OpensMainWindow(const CCommandLineInfo& info);

// Feeds every argument (without the program name) to info.ParseParam.
void ParseCommandLineArguments(const std::vector<std::string>& arguments, CCommandLineInfo& info);

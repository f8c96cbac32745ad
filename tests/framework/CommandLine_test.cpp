// The command line: switches after '/' or '-' in any case, the splash flag, the file argument and
// the print commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/CommandLine.h"

namespace {

TEST(CommandLine, SwitchesFileAndSplash)
{
    using C = CCommandLineInfo;
    struct Case {
        std::vector<std::string> arguments;
        bool splash;
        C::ShellCommand command;
        std::string file;
    };
    // A file name turns FileNew into FileOpen, but leaves a command already set by a switch:
    // "song.tun" alone opens, after "/p" it prints. Switches match as whole words, so "/Embedded"
    // is not "/Embedding" and changes nothing. An absolute path also begins with '/', yet must be
    // taken as a file. Of two plain names the first is kept.
    const Case cases[] = {
        {{}, true, C::FileNew, ""},
        {{"/Embedding"}, false, C::FileNew, ""},
        {{"-Automation"}, false, C::FileNew, ""},
        {{"/embedding"}, false, C::FileNew, ""},
        {{"Embedding"}, true, C::FileOpen, "Embedding"},  // without / or - it is a file name
        {{"/Embedded"}, true, C::FileNew, ""},
        {{"song.tun"}, true, C::FileOpen, "song.tun"},
        {{"/Automation", "song.tun"}, false, C::FileOpen, "song.tun"},
        {{"/p", "song.tun"}, true, C::FilePrint, "song.tun"},
        {{"-P", "song.tun"}, true, C::FilePrint, "song.tun"},
        {{"/pt", "song.tun", "Printer"}, true, C::FilePrintTo, "song.tun"},
        {{"/dde"}, true, C::FileDDE, ""},
        {{"/Register"}, true, C::AppRegister, ""},
        {{"/Unregserver"}, true, C::AppUnregister, ""},
        {{"first", "second"}, true, C::FileOpen, "first"},
        {{"/home/kids/song.tun"}, true, C::FileOpen, "/home/kids/song.tun"},
        {{"/p", "/home/kids/song.tun"}, true, C::FilePrint, "/home/kids/song.tun"},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so no flag or name carries over from the case before.
        CCommandLineInfo info;
        ParseCommandLineArguments(c.arguments, info);
        // Calling front() on an empty vector is undefined, so the case without arguments gets a
        // label of its own.
        const std::string label = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(info.m_bShowSplash != FALSE, c.splash) << label;
        EXPECT_EQ(info.m_nShellCommand, c.command) << label;
        EXPECT_EQ(info.m_strFileName, c.file) << label;
    }
}

TEST(CommandLine, PrintToTakesPrinterDriverAndPort)
{
    CCommandLineInfo info;
    // After "/pt" the plain arguments are told apart by position alone: file, printer, driver,
    // port.
    ParseCommandLineArguments({"/pt", "song.tun", "Office", "Driver", "Port"}, info);
    EXPECT_EQ(info.m_strPrinterName, "Office");
    EXPECT_EQ(info.m_strDriverName, "Driver");
    EXPECT_EQ(info.m_strPortName, "Port");
}

}  // namespace

namespace {

TEST(CommandLine, HelpAndVersionAreAskedOnlyByTheirDoubleDashWords)
{
    struct Case {
        std::vector<std::string> arguments;
        bool help;
        bool version;
        bool opensMainWindow;
    };
    // Help and version are independent flags, and both can be set at once. They do not affect the
    // main window: "--help" alone leaves it true, while "/p" with "--help" is false because of the
    // print command. Printing, DDE and registration are the commands here that open no main
    // window.
    const Case cases[] = {
        {{"--help"}, true, false, true},
        {{"--HELP"}, true, false, true},
        {{"--version"}, false, true, true},
        {{"song.tun", "--version"}, false, true, true},
        {{"--help", "--version"}, true, true, true},
        {{"/p", "song.tun", "--help"}, true, false, false},
        {{"-help"}, false, false, true},  // a framework switch named "help", which is none
        {{"/version"}, false, false, true},
        {{"help"}, false, false, true},  // a file named "help"
        {{"/dde"}, false, false, false},
        {{"/Register"}, false, false, false},
        {{"/pt", "song.tun", "Office"}, false, false, false},
    };
    for (const Case& c : cases) {
        CCommandLineInfo info;
        ParseCommandLineArguments(c.arguments, info);
        // Every case has at least one argument, so front() is valid; the second is added only
        // where it exists.
        const std::string label =
            c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : "");
        EXPECT_EQ(info.m_bShowHelp != FALSE, c.help) << label;
        EXPECT_EQ(info.m_bShowVersion != FALSE, c.version) << label;
        EXPECT_EQ(OpensMainWindow(info) != FALSE, c.opensMainWindow) << label;
    }
}

}  // namespace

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
        CCommandLineInfo info;
        ParseCommandLineArguments(c.arguments, info);
        const std::string label = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(info.m_bShowSplash != FALSE, c.splash) << label;
        EXPECT_EQ(info.m_nShellCommand, c.command) << label;
        EXPECT_EQ(info.m_strFileName, c.file) << label;
    }
}

TEST(CommandLine, PrintToTakesPrinterDriverAndPort)
{
    CCommandLineInfo info;
    ParseCommandLineArguments({"/pt", "song.tun", "Office", "Driver", "Port"}, info);
    EXPECT_EQ(info.m_strPrinterName, "Office");
    EXPECT_EQ(info.m_strDriverName, "Driver");
    EXPECT_EQ(info.m_strPortName, "Port");
}

} // namespace

/*
 * Turns the argument list into a CCommandLineInfo, one argument at a time and in order. Each
 * argument is classed as a switch or a plain name, and ParseParam passes it to ParseFlag or
 * ParseFileName, then to ParseLast. The results build up in the info object, so what a name means
 * can depend on the switches before it.
 */
#include "platform/framework/CommandLine.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameWord(const std::string& a, const char* b)
{
    // The lengths must match before std::equal runs, because it reads as many characters from the
    // second string as the first one has.
    const std::string other(b);
    return a.size() == other.size() &&
           std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char may hold for
               // non-ASCII bytes.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL last)
{
    if (flag)
        ParseFlag(param);
    else
        ParseFileName(param);
    ParseLast(last);
}

void CCommandLineInfo::ParseFlag(const std::string& flag)
{
    // Whole words are compared, so "pt" is never taken for "p". Of several command switches the
    // last wins, and an unknown switch is ignored.
    if (SameWord(flag, "pt")) {
        m_nShellCommand = FilePrintTo;
    } else if (SameWord(flag, "p")) {
        m_nShellCommand = FilePrint;
    } else if (SameWord(flag, "Unregister") || SameWord(flag, "Unregserver")) {
        m_nShellCommand = AppUnregister;
    } else if (SameWord(flag, "Register") || SameWord(flag, "Regserver")) {
        m_nShellCommand = AppRegister;
    } else if (SameWord(flag, "dde")) {
        m_nShellCommand = FileDDE;
    } else if (SameWord(flag, "Embedding")) {
        m_bShowSplash = FALSE;
        m_bRunEmbedded = TRUE;
    } else if (SameWord(flag, "Automation")) {
        m_bShowSplash = FALSE;
        m_bRunAutomated = TRUE;
    } else if (SameWord(flag, "-help")) {  // "--help" without its first '-'
        m_bShowHelp = TRUE;
    } else if (SameWord(flag, "-version")) {
        m_bShowVersion = TRUE;
    }
}

void CCommandLineInfo::ParseFileName(const std::string& param)
{
    if (m_strFileName.empty()) {
        m_strFileName = param;
        return;
    }
    // Further names count only once /pt has been seen: "/pt a.txt P D O" gives file a.txt, printer
    // P, driver D and port O, while in "a.txt P /pt" the P is dropped.
    if (m_nShellCommand != FilePrintTo)
        return;
    switch (m_printToParamsSeen++) {
    case 0: m_strPrinterName = param; break;
    case 1: m_strDriverName = param; break;
    case 2: m_strPortName = param; break;
    default: break;
    }
}

void CCommandLineInfo::ParseLast(BOOL last)
{
    // Decided only at the last argument, since a later switch may still choose another command:
    // "a.txt /p" stays a print.
    if (last && m_nShellCommand == FileNew && !m_strFileName.empty())
        m_nShellCommand = FileOpen;
}

std::string DescribeCommandLineSwitches()
{
    return "Switches start with / or - and may be written in any case:\n"
           "  /Embedding, /Automation    start on behalf of another program, without the splash "
           "screen\n"
           "  /p <file>                  print <file> on the default printer, then end\n"
           "  /pt <file> <printer> <driver> <port>\n"
           "                             print <file> on <printer>, then end\n"
           "  /dde                       end at once: no shell requests are served\n"
           "  /Register, /Unregister     end at once: nothing is registered\n"
           "  --help                     print this help, then end\n"
           "  --version                  print the version, then end\n";
}

BOOL OpensMainWindow(const CCommandLineInfo& info)
{
    // Looks at the shell command alone; --help and --version leave it unchanged, so a caller has
    // to test their flags separately.
    return info.m_nShellCommand == CCommandLineInfo::FileNew ||
           info.m_nShellCommand == CCommandLineInfo::FileOpen;
}

void ParseCommandLineArguments(const std::vector<std::string>& arguments, CCommandLineInfo& info)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A '/' starts a switch only when no other '/' follows: an absolute path is a file name.
        const bool flag = !argument.empty() &&
                          (argument[0] == '-' ||
                           (argument[0] == '/' && argument.find('/', 1) == std::string::npos));
        // Drops one leading character: "/p" becomes the switch "p", while "/tmp/a.txt" passes
        // whole as a name.
        const std::string param = flag ? argument.substr(1) : argument;
        info.ParseParam(param.c_str(), flag, i + 1 == arguments.size());
    }
}

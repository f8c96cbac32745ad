/*
 * Puts this test program under a second name in a folder of its own and runs it there as a child
 * process, judging the run by its exit status and its printed log.
 */
#include "tests/support/ProgramCopy.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

ProgramCopy::ProgramCopy(const std::string& name)
{
    const fs::path self = fs::canonical("/proc/self/exe");
    m_folder = self.parent_path() / ("copy-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    m_program = m_folder / self.filename();
    std::error_code linkError;
    // A hard link costs no copying but works only within one file system; when it fails the
    // program is copied.
    fs::create_hard_link(self, m_program, linkError);
    if (linkError)
        fs::copy_file(self, m_program);
}

ProgramCopy::~ProgramCopy()
{
    std::error_code ignored;
    // Nothing can be deleted from a folder without write permission, so the owner's rights are
    // given back first.
    for (const auto& entry : fs::recursive_directory_iterator(m_folder, ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_folder, ignored);
}

bool ProgramCopy::RunDisabledTests(const std::string& filter, std::string& log,
                                   const std::string& environment) const
{
    const fs::path logPath = m_folder / "child.log";
    const std::string command = environment + " '" + m_program.string() +
                                "' --gtest_also_run_disabled_tests --gtest_filter='" + filter +
                                "' > '" + logPath.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream logFile(logPath);
    log.assign(std::istreambuf_iterator<char>(logFile), std::istreambuf_iterator<char>());
    // An exit status of 0 is not enough: a filter that matches no test also ends with 0, printing
    // "[  PASSED  ] 0 tests".
    return status == 0 && log.find("[  FAILED  ]") == std::string::npos &&
           log.find("[  PASSED  ] 0 tests") == std::string::npos &&
           log.find("[  PASSED  ]") != std::string::npos;
}

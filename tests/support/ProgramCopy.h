#pragma once
// Some tests need the folder beside the program to look a certain way (no loop in Sounds/, a
// read-only Tunes/), which other tests running beside them must not see. They are written as
// DISABLED_ tests and run in a copy of the test program in a folder of its own.
#include <filesystem>
#include <string>

class ProgramCopy {
public:
    // A fresh folder named after `name` and this process, holding a copy of this test program.
    explicit ProgramCopy(const std::string& name);
    ~ProgramCopy();  // removes the folder, read-only parts included

    const std::filesystem::path& Folder() const { return m_folder; }

    // Runs the disabled tests matching the filter in the copy, with `environment` (NAME=value
    // words, may be empty) before the command. True when they ran, all passed, and at least one
    // ran; `log` receives what the copy printed.
    bool RunDisabledTests(const std::string& filter, std::string& log,
                          const std::string& environment = {}) const;

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_program;
};

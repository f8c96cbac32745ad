#pragma once
// A fresh, empty folder that stands in for the program's folder while the object lives (see
// SetProgramFolderForTest), for tests that need Sounds/ or Tunes/ to look a certain way (a loop
// missing, tunes of their own, a read-only Tunes/) which the other tests, sharing the folder of
// the test programs, must not see. It is made beside the test program, named after the test and
// this process, and removed at the end with everything in it, read-only folders too. One at a
// time: the program's own folder is back when it ends.
#include <filesystem>
#include <string>
#include <vector>

class OwnProgramFolder {
public:
    // `shared` names folders of the shared one (such as "Sounds"), made there when missing, that
    // are linked into this one, so that the program finds there what the other tests find.
    explicit OwnProgramFolder(const std::string& name, const std::vector<std::string>& shared = {});
    ~OwnProgramFolder();
    OwnProgramFolder(const OwnProgramFolder&) = delete;
    OwnProgramFolder& operator=(const OwnProgramFolder&) = delete;

    const std::filesystem::path& Path() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

/*
 * Makes a folder under the current program folder, links the shared folders into it and points the
 * program at it until the destructor.
 */
#include "tests/support/OwnProgramFolder.h"

#include <unistd.h>

#include "catalog/ProgramFolder.h"

namespace fs = std::filesystem;

OwnProgramFolder::OwnProgramFolder(const std::string& name, const std::vector<std::string>& shared)
{
    // Read before the switch below, while it still names the shared folder.
    const fs::path sharedFolder = GetProgramFolder();
    m_folder = sharedFolder / ("own-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    for (const std::string& folder : shared) {
        fs::create_directories(sharedFolder / folder);
        fs::create_symlink(sharedFolder / folder, m_folder / folder);
    }
    SetProgramFolderForTest(m_folder.string() + "/");
}

OwnProgramFolder::~OwnProgramFolder()
{
    SetProgramFolderForTest({});
    std::error_code ignored;
    // Links are skipped because changing permissions follows them and would alter the shared
    // folders.
    for (const auto& entry : fs::recursive_directory_iterator(m_folder, ignored))
        if (!entry.is_symlink(ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_folder, ignored);
}

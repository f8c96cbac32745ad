#include "catalog/ProgramFolder.h"

#include "platform/framework/ModulePath.h"

namespace {

std::string g_folderForTest;

}  // namespace

// The program cannot move while it runs, so its folder is resolved once, not at every note.
std::string GetProgramFolder()
{
    static const std::string folder = ProgramFolderOf(GetModuleFileName());
    return g_folderForTest.empty() ? folder : g_folderForTest;
}

std::string ProgramFolderOf(const std::string& modulePath)
{
    const std::size_t slash = modulePath.rfind('/');
    return slash == std::string::npos ? std::string() : modulePath.substr(0, slash + 1);
}

void SetProgramFolderForTest(const std::string& folder) { g_folderForTest = folder; }

/*
 * Cuts the running program's path after its last slash.
 */
#include "app/base/ProgramFolder.h"

#include "platform/framework/ModulePath.h"

std::string GetProgramFolder() { return ProgramFolderOf(GetModuleFileName()); }

std::string ProgramFolderOf(const std::string& modulePath)
{
    const std::size_t slash = modulePath.rfind('/');
    // The + 1 keeps the slash: "/opt/app" gives "/opt/", and "/app" gives "/".
    return slash == std::string::npos ? std::string() : modulePath.substr(0, slash + 1);
}

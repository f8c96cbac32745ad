/*
 * Resolves Linux's /proc/self/exe link, turning a failure into an empty string instead of an
 * exception.
 */
#include "platform/framework/ModulePath.h"

#include <filesystem>
#include <system_error>

std::string GetModuleFileName()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

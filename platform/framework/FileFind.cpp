/*
 * FindFile reads the folder once and keeps the sorted names that match; stepping and the name
 * getters work from that list alone, so files created or removed later go unnoticed. m_next counts
 * the matches stepped to, which puts the current one at m_next - 1.
 */
#include "platform/framework/FileFind.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fnmatch.h>

BOOL CFileFind::FindFile(const char* pattern)
{
    Close();
    const std::string full = pattern ? pattern : "*";
    const std::size_t slash = full.rfind('/');
    // The slash stays with the folder: "a/b*.tun" splits into "a/" and "b*.tun", so GetFilePath
    // only has to join them.
    m_folder = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
    const std::string namePattern = slash == std::string::npos ? full : full.substr(slash + 1);

    std::error_code error;
    std::filesystem::directory_iterator it(m_folder.empty() ? "." : m_folder, error);
    if (error)
        return FALSE;
    for (const std::filesystem::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        if (entry.is_directory(typeError))
            continue;
        if (fnmatch(namePattern.c_str(), name.c_str(), 0) == 0)
            m_names.push_back(name);
    }
    std::sort(m_names.begin(), m_names.end());
    return m_names.empty() ? FALSE : TRUE;
}

BOOL CFileFind::FindNextFile()
{
    // With two matches the calls return TRUE, then FALSE; a further call also returns FALSE and
    // leaves the second match current.
    if (m_next >= m_names.size())
        return FALSE;
    ++m_next;
    m_haveCurrent = true;
    return m_next < m_names.size() ? TRUE : FALSE;
}

void CFileFind::Close()
{
    m_folder.clear();
    m_names.clear();
    m_next = 0;
    m_haveCurrent = false;
}

std::string CFileFind::GetFileName() const
{
    return m_haveCurrent ? m_names[m_next - 1] : std::string();
}

std::string CFileFind::GetFilePath() const
{
    return m_haveCurrent ? m_folder + GetFileName() : std::string();
}

std::string CFileFind::GetFileTitle() const
{
    const std::string name = GetFileName();
    // The last dot decides: "a.b.tun" gives "a.b".
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

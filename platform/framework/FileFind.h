#pragma once
// CFileFind searches one folder for the names matching a pattern whose last part may hold '*' and
// '?'. The matches come in name order (byte order), so that a search gives the same order on every
// run. Folders are not matched.
//
// Use: FindFile(pattern) says whether anything matched; each FindNextFile then moves to the next
// match and returns FALSE when that match is the last one (the match is still valid).
#include <string>
#include <vector>

#include "platform/core/Types.h"

class CFileFind {
public:
    BOOL FindFile(const char* pattern = nullptr);
    BOOL FindNextFile();
    void Close();

    std::string GetFileName() const;   // "Row.tun"
    std::string GetFilePath() const;   // the folder of the pattern, then the name
    std::string GetFileTitle() const;  // the name without its extension: "Row"
    BOOL IsDirectory() const { return FALSE; }

private:
    std::string m_folder;
    std::vector<std::string> m_names;
    std::size_t m_next = 0;
    bool m_haveCurrent = false;
};

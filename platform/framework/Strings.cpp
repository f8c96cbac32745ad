/*
 * Looks up texts by id in one shared table and splits them into newline-separated fields. The
 * table keeps the registered pointers, so the texts must outlive it, while each lookup hands out a
 * copy.
 */
#include "platform/framework/Strings.h"

#include <map>

namespace {

std::map<UINT, const char*>& Table()
{
    static std::map<UINT, const char*> table;
    return table;
}

}  // namespace

void RegisterStringTable(std::span<const StringResource> table)
{
    Table().clear();
    for (const StringResource& entry : table)
        Table().emplace(entry.id, entry.text);
}

BOOL AfxLoadString(UINT id, std::string& text)
{
    const auto found = Table().find(id);
    if (found == Table().end() || !found->second) {
        text.clear();
        return FALSE;
    }
    text = found->second;
    return TRUE;
}

std::string LoadStringResource(UINT id)
{
    std::string text;
    AfxLoadString(id, text);
    return text;
}

std::string CommandPrompt(UINT id) { return StringField(LoadStringResource(id), 0); }

std::string CommandTooltip(UINT id) { return StringField(LoadStringResource(id), 1); }

// Skips index newlines, then takes the text up to the next one or the end. For "Open\nOpen a file"
// and index 1, the newline at 4 moves start to 5, giving "Open a file".
std::string StringField(const std::string& text, int index)
{
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t newline = text.find('\n', start);
        if (newline == std::string::npos)
            return {};
        start = newline + 1;
    }
    const std::size_t end = text.find('\n', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

#pragma once
// The framework's strings are the standard library's, and its string table is a list of texts by
// 16-bit id that the program registers at start-up (res/ fills it).
#include <span>
#include <string>
#include <vector>

#include "platform/core/Types.h"

using CString = std::string;
using CStringArray = std::vector<std::string>;

struct StringResource {
    UINT id;
    const char* text;
};

// Replaces the string table (the previous one is forgotten, not freed). Later entries with an id
// already present are ignored.
void RegisterStringTable(std::span<const StringResource> table);

// The text of string id into text; FALSE (text emptied) when the table has no such string.
BOOL AfxLoadString(UINT id, std::string& text);
// The text of string id, or an empty string.
std::string LoadStringResource(UINT id);

// A command's string is "prompt\ntooltip": the prompt is the text before the first newline, the
// tooltip the text after it (none when there is no newline or no string).
std::string CommandPrompt(UINT id);
std::string CommandTooltip(UINT id);

// The n-th newline-separated field of a string (the document template strings); empty past the end.
std::string StringField(const std::string& text, int index);

// The framework's own string ids.
constexpr UINT AFX_IDS_APP_TITLE = 57344;
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;
constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 61697;
constexpr UINT AFX_IDP_FAILED_TO_CREATE_DOC = 61698;
constexpr UINT AFX_IDP_NO_PRINTER = 61701;
constexpr UINT AFX_IDP_PRINT_FAILED = 61702;

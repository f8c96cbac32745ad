#include "tunes/TuneTitle.h"

#include <utility>

namespace {

bool IsControlCharacter(const std::string& text, std::size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F)
        return true;
    // The second row of control characters, U+0080 to U+009F, is written C2 80 to C2 9F.
    if (byte == 0xC2 && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        return next >= 0x80 && next <= 0x9F;
    }
    return false;
}

// A UTF-8 continuation byte is 10xxxxxx: its top two bits mark it, its low six carry the
// character on. A lead byte followed by n of them carries 6 - n bits of its own.
constexpr unsigned kContinuationMarkMask = 0xC0;
constexpr unsigned kContinuationMark = 0x80;
constexpr unsigned kContinuationValueMask = 0x3F;
constexpr int kContinuationValueBits = 6;
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsContinuationAt(const std::string& text, std::size_t at)
{
    return at < text.size() &&
           (static_cast<unsigned char>(text[at]) & kContinuationMarkMask) == kContinuationMark;
}

// The next character of UTF-8 text at `at`, which moves past it; a byte that starts no valid
// character counts as one character of its own, which shows.
char32_t NextCharacter(const std::string& text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at++]);
    const int length = lead < 0x80           ? 0
                       : (lead >> 5) == 0x6  ? 1
                       : (lead >> 4) == 0xE  ? 2
                       : (lead >> 3) == 0x1E ? 3
                                             : -1;
    if (length <= 0)
        return length == 0 ? lead : kReplacementCharacter;
    char32_t code = lead & (kContinuationValueMask >> length);
    for (int i = 0; i < length; ++i, ++at) {
        if (!IsContinuationAt(text, at))
            return kReplacementCharacter;
        const auto byte = static_cast<unsigned char>(text[at]);
        code = (code << kContinuationValueBits) | (byte & kContinuationValueMask);
    }
    return code;
}

// Spaces of every width, joiners, marks that only combine with a letter before them, and the
// other characters that draw nothing of their own.
bool DrawsNothing(char32_t c)
{
    const std::pair<char32_t, char32_t> ranges[] = {
        {0x20, 0x20},     {0xA0, 0xA0},     {0xAD, 0xAD},     {0x300, 0x36F},   {0x1AB0, 0x1AFF},
        {0x1DC0, 0x1DFF}, {0x180E, 0x180E}, {0x2000, 0x200F}, {0x2028, 0x202F}, {0x205F, 0x206F},
        {0x20D0, 0x20FF}, {0x3000, 0x3000}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
    };
    for (const auto& [first, last] : ranges)
        if (c >= first && c <= last)
            return true;
    return false;
}

// A title that would show as an empty menu item.
bool ShowsNothing(const std::string& title)
{
    for (std::size_t at = 0; at < title.size();)
        if (!DrawsNothing(NextCharacter(title, at)))
            return false;
    return true;
}

}  // namespace

std::string TuneFileName(const std::string& title)
{
    return title + std::string(kTuneFileExtension);
}

TitleProblem CheckTuneTitle(const std::string& title, std::size_t maxFileNameBytes)
{
    if (ShowsNothing(title))
        return TitleProblem::Empty;
    for (std::size_t at = 0; at < title.size(); ++at)
        if (IsControlCharacter(title, at))
            return TitleProblem::ControlCharacter;
    if (title.find_first_of("/\\") != std::string::npos)
        return TitleProblem::PathSeparator;
    if (title.front() == '.')
        return TitleProblem::DotName;
    if (title.size() + kTuneFileExtension.size() > maxFileNameBytes)
        return TitleProblem::TooLong;
    return TitleProblem::None;
}

std::string TitleProblemMessage(TitleProblem problem)
{
    switch (problem) {
    case TitleProblem::None: return {};
    case TitleProblem::Empty: return "Please type a name for the tune.";
    case TitleProblem::PathSeparator: return "A tune name cannot contain / or \\.";
    case TitleProblem::DotName: return "A tune name cannot begin with a dot.";
    case TitleProblem::ControlCharacter:
        return "A tune name can only contain letters, numbers, spaces and signs.";
    case TitleProblem::TooLong: return "The tune name is too long. Please choose a shorter name.";
    }
    return {};
}

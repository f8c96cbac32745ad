#include "tunes/TuneTitle.h"

namespace {

constexpr std::size_t kExtensionBytes = 4;  // ".tun"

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

}  // namespace

TitleProblem CheckTuneTitle(const std::string& title, std::size_t maxFileNameBytes)
{
    if (title.find_first_not_of(' ') == std::string::npos)
        return TitleProblem::Empty;
    for (std::size_t at = 0; at < title.size(); ++at)
        if (IsControlCharacter(title, at))
            return TitleProblem::ControlCharacter;
    if (title.find_first_of("/\\") != std::string::npos)
        return TitleProblem::PathSeparator;
    if (title.front() == '.')
        return TitleProblem::DotName;
    if (title.size() + kExtensionBytes > maxFileNameBytes)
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
    case TitleProblem::ControlCharacter: return "A tune name can only contain letters, numbers, spaces and signs.";
    case TitleProblem::TooLong: return "The tune name is too long. Please choose a shorter name.";
    }
    return {};
}

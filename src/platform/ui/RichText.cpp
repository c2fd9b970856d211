/*
 * Splits marked-up text into coloured runs by going from one '<' to the next, with the open
 * colours on a stack whose top colours the text being added. Text is added only when a tag is
 * recognised or the input ends, so an unrecognised '<' stays part of the pending stretch. Strip
 * joins the runs of Parse, so both agree on what a tag is.
 */
#include "platform/ui/RichText.h"

#include "platform/ui/HtmlColor.h"

namespace Engine {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

bool StartsWithAt(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

// The colour of an opening tag at `at`, and the tag's length; none when it is not one.
std::optional<std::pair<Color, std::size_t>> OpeningTag(std::string_view text, std::size_t at) {
    if (!StartsWithAt(text, at, kOpen)) return std::nullopt;
    const std::size_t end = text.find('>', at);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view value = text.substr(at + kOpen.size(), end - at - kOpen.size());
    // Quotes are taken off only as a matching pair; a lone one stays and goes to the colour
    // parser.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    Color color;
    if (!TryParseHtmlColor(value, color)) return std::nullopt;
    return std::make_pair(color, end - at + 1);
}

void Append(std::vector<TextRun>& runs, std::string_view text, const std::optional<Color>& color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({std::string(text), color});
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup) {
    std::vector<TextRun> runs;
    std::vector<Color> open;
    std::size_t start = 0;  // of the text not yet added
    std::size_t at = markup.find('<');
    auto current = [&]() -> std::optional<Color> {
        if (open.empty()) return std::nullopt;
        return open.back();
    };
    while (at != std::string_view::npos) {
        if (auto tag = OpeningTag(markup, at)) {
            Append(runs, markup.substr(start, at - start), current());
            open.push_back(tag->first);
            start = at + tag->second;
        } else if (!open.empty() && StartsWithAt(markup, at, kClose)) {
            Append(runs, markup.substr(start, at - start), current());
            open.pop_back();
            start = at + kClose.size();
        }
        // Going on from at + 1 keeps the loop moving when no tag matched: in "a<b" the '<' is at
        // 1, start stays 0, the search resumes at 2 and the whole text is added after the loop.
        at = markup.find('<', std::max(start, at + 1));
    }
    Append(runs, markup.substr(start), current());
    return runs;
}

std::string RichText::Strip(std::string_view markup) {
    std::string plain;
    for (const auto& run : Parse(markup)) plain += run.text;
    return plain;
}

bool RichText::HasMarkup(std::string_view text) { return text.find(kOpen) != std::string_view::npos; }

}  // namespace Engine

/*
 * Splits a slash-separated path into checked segments and joins them again; Parent and Text are
 * both built on Prefix.
 */
#include "platform/backend/DocumentPath.h"

#include "platform/backend/StorageAddress.h"

namespace Backend {

std::optional<DocumentPath> DocumentPath::Parse(std::string_view path) {
    DocumentPath parsed;
    while (true) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        // An empty segment is no plain name, so "", "a//b" and the trailing slash of "a/" all end
        // here.
        if (!StorageAddress::IsPlainName(segment) || segment.size() > MaxSegmentBytes) return std::nullopt;
        parsed.segments.emplace_back(segment);
        // Checked after the append: 100 segments pass, the 101st fails.
        if (parsed.segments.size() > MaxSegments) return std::nullopt;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return parsed;
}

std::string DocumentPath::Prefix(std::size_t depth) const {
    if (depth > segments.size()) return {};
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        if (i > 0) text += '/';
        text += segments[i];
    }
    return text;
}

// For a single segment this is Prefix(0), an empty text.
std::string DocumentPath::Parent() const { return Prefix(segments.size() - 1); }

std::string DocumentPath::Text() const { return Prefix(segments.size()); }

}  // namespace Backend

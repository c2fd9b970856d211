/*
 * Reads and writes the dotted paths that name story content, and combines them. The constructor
 * cuts the text at its dots and lets ParseIndex decide whether a part is an index or a name; the
 * other methods return new values and leave the path unchanged.
 */
#include "platform/story/Path.h"

#include <charconv>

namespace Story {

namespace {

// A component of digits (with an optional "+") is an index; anything else is a name.
bool ParseIndex(std::string_view s, int& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    // Nine digits at most keep the value within an int; a longer number, or a lone "+", becomes a
    // name.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    std::from_chars(s.data(), s.data() + s.size(), out);
    return true;
}

}  // namespace

Path::Path(std::string_view text) {
    if (text.empty()) return;
    if (text.front() == '.') {
        relative_ = true;
        text.remove_prefix(1);
    }
    while (true) {
        std::size_t dot = text.find('.');
        std::string_view part = text.substr(0, dot);
        Component c;
        if (!ParseIndex(part, c.index)) c.name = std::string(part);
        components_.push_back(std::move(c));
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
}

Path::Path(std::vector<Component> components, bool relative)
    : components_(std::move(components)), relative_(relative) {}

Path Path::Tail() const {
    // What remains is marked absolute even if this path was relative; an empty rest comes back
    // relative.
    if (components_.size() < 2) return Path({}, true);
    return Path(std::vector<Component>(components_.begin() + 1, components_.end()), false);
}

Path Path::WithComponent(Component c) const {
    Path p = *this;
    p.components_.push_back(std::move(c));
    return p;
}

Path Path::Appended(const Path& relative) const {
    std::size_t up = 0;
    while (up < relative.components_.size() && relative.components_[up].IsParent()) ++up;
    Path p;
    // Climbing past the root keeps nothing. "knot.0.c-1" with ".^.^.s" keeps 3 - 2 = 1 component
    // and gives "knot.s"; the result is absolute.
    std::size_t keep = components_.size() > up ? components_.size() - up : 0;
    p.components_.assign(components_.begin(), components_.begin() + static_cast<std::ptrdiff_t>(keep));
    p.components_.insert(p.components_.end(), relative.components_.begin() + static_cast<std::ptrdiff_t>(up),
                         relative.components_.end());
    return p;
}

std::string Path::ToString() const {
    std::string s;
    if (relative_) s += '.';
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (i > 0) s += '.';
        const Component& c = components_[i];
        s += c.IsIndex() ? std::to_string(c.index) : c.name;
    }
    return s;
}

}  // namespace Story

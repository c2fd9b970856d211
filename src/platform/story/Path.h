#pragma once
// A path into the story's content: "knot.stitch.0.c-1" names children from the root, ".^.s" walks
// from an object (each "^" goes up one container). Numbers are indices into a container's
// content, names are named children.
#include <string>
#include <string_view>
#include <vector>

namespace Story {

class Path {
public:
    struct Component {
        int index = -1;    // >= 0 for an index
        std::string name;  // otherwise a name; "^" is the parent
        bool IsIndex() const { return index >= 0; }
        bool IsParent() const { return index < 0 && name == "^"; }
        bool operator==(const Component& o) const { return index == o.index && name == o.name; }
    };

    Path() = default;
    explicit Path(std::string_view text);
    Path(std::vector<Component> components, bool relative);

    bool IsRelative() const { return relative_; }
    bool Empty() const { return components_.empty(); }
    std::size_t Size() const { return components_.size(); }
    const Component& At(std::size_t i) const { return components_[i]; }
    const Component* Last() const { return components_.empty() ? nullptr : &components_.back(); }
    const std::vector<Component>& Components() const { return components_; }

    // The path without its first component (relative stays relative).
    Path Tail() const;
    Path WithComponent(Component c) const;
    // Appends a relative path: its leading "^"s first climb out of this path.
    Path Appended(const Path& relative) const;

    // "a.b.0", with a leading "." when relative.
    std::string ToString() const;
    bool operator==(const Path& o) const { return relative_ == o.relative_ && components_ == o.components_; }

private:
    std::vector<Component> components_;
    bool relative_ = false;
};

}  // namespace Story

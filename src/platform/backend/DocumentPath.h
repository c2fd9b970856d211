#pragma once
// A path in the document database: collection and document ids in turn. "users/u1" is a
// document of the collection "users", "users/u1/commands" a collection under it and
// "users/u1/commands/c7" one of its documents.
//
// Only paths of plain names are accepted (StorageAddress::IsPlainName: not empty, not "." or
// "..", free of "/", "\", NUL and other control characters), each at most MaxSegmentBytes long,
// so that a path is always read as the same segments.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Backend {

struct DocumentPath {
    static constexpr std::size_t MaxSegmentBytes = 1500;
    static constexpr std::size_t MaxSegments = 100;

    std::vector<std::string> segments;  // never empty

    // None for an empty path or one with a segment that is not a plain name.
    static std::optional<DocumentPath> Parse(std::string_view path);

    // An even number of segments names a document, an odd one a collection.
    bool IsDocument() const { return segments.size() % 2 == 0; }
    // The last segment: a document's id, a collection's name.
    const std::string& Id() const { return segments.back(); }
    // A document's collection ("users/u1/commands" for "users/u1/commands/c7").
    std::string Parent() const;
    std::string Text() const;
    // The path `depth` segments deep, or an empty text when the path is shorter.
    std::string Prefix(std::size_t depth) const;
};

}  // namespace Backend

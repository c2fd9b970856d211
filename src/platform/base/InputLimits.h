#pragma once
// How much one input may build. Every file that a content host or a player can change (saves,
// catalogs, downloaded data, scenes, templates, text tables, packages) is read within these
// limits; going past one is a named error raised before the stack or the memory is spent
// (InputLimitError for the data tree, SaveFormatError for a save, ContentError for a package),
// never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine::InputLimits {

// Lists and maps inside one another: in a data document, and in a save in either encoding.
// The shipped content nests 13 deep at most (a scene), a saved record a few levels.
inline constexpr int MaxDepth = 128;

// Nodes (scalars, lists, maps) one data document may build. A YAML alias counts again at every
// use, so 366 bytes of nested aliases can't stand for billions of nodes (at the cap such a
// document has taken about 70 MB when it fails). The largest shipped file has under 1,000
// nodes, a catalog of 20,000 entries about 100,000.
inline constexpr std::size_t MaxNodes = 250'000;

// Objects one scene load or template copy may build. A template counts again at every use, so
// a few templates that each use the next several times can't stand for billions of objects.
// The shipped scenes build under a hundred each.
inline constexpr std::size_t MaxSceneObjects = 100'000;

// Bytes of one file unpacked from a package: the catalog's size for it, and never more than
// this (also where the catalog names none).
inline constexpr std::uint64_t MaxPackageMemberBytes = 64ull * 1024 * 1024;

// Bytes of one answer of a content host where the catalog names no size for it: a content file
// fetched on its own (the same as a packaged one), a package, and the catalog itself. An answer
// with a size in the catalog may have that many bytes and no more.
inline constexpr std::uint64_t MaxContentFileBytes = MaxPackageMemberBytes;
inline constexpr std::uint64_t MaxContentPackageBytes = 1024ull * 1024 * 1024;
inline constexpr std::uint64_t MaxContentCatalogBytes = 16ull * 1024 * 1024;

// The 1-based line of the first list or map in JSON text that opens more than `maxDepth` deep;
// 0 when none does. Text that is not JSON is not judged: the parser reports it.
int JsonLineTooDeep(std::string_view text, int maxDepth = MaxDepth);

}  // namespace Engine::InputLimits

#pragma once
// Files that hold secrets (session tokens, account data) are readable and writable by the
// account that runs the game and nobody else: the file is 0600 and its folder 0700 from the
// moment it exists, never briefly wider.
#include <filesystem>
#include <string_view>

namespace Backend {

// The engine's owner-only files (platform/engine/AppFiles.h) under the backend's names.
// Writes `bytes` crash-safely (a new 0600 temporary file, flushed, renamed over the old one;
// no symbolic link followed) into a 0700 folder. Throws std::system_error.
void WriteOwnerOnlyFile(const std::filesystem::path& file, std::string_view bytes);
// Narrows an existing regular file to 0600 without following a symbolic link; false when it
// can't.
bool RestrictToOwner(const std::filesystem::path& file);

}  // namespace Backend

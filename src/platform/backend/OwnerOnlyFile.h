#pragma once
// Files that hold secrets (session tokens, account data) are readable and writable by the
// account that runs the game and nobody else: the file is 0600 and its folder 0700 from the
// moment it exists, never briefly wider.
#include <filesystem>
#include <string_view>

namespace Backend {

// Writes `bytes` crash-safely (a 0600 temporary file, flushed, renamed over the old one) and
// creates the folder as 0700 when missing. Throws std::system_error.
void WriteOwnerOnlyFile(const std::filesystem::path& file, std::string_view bytes);
// Narrows an existing file to 0600 (a file copied in from elsewhere); false when it can't.
bool RestrictToOwner(const std::filesystem::path& file);

}  // namespace Backend

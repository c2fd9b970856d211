#pragma once
// Whole files as text, for tests: ReadText gives "" for a file that cannot be read; WriteText
// makes the folders it needs and replaces the file.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace TestSupport {

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace TestSupport

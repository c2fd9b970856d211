#pragma once
// Where the definition loader gets its files: texts addressed by content-relative paths such as
// "Data/Yaml/TileConfig.yaml". The engine's content system adapts to this interface; a folder
// on disk serves tools, tests and the desktop build.
#include <string>
#include <string_view>

namespace Engine {
class Value;
}  // namespace Engine

namespace Pebblefen::Data {

class IDataFileSource {
public:
    virtual ~IDataFileSource() = default;
    virtual bool Exists(const std::string& path) const = 0;
    // The file's text. Throws Engine::DataError naming the path when it is missing or unreadable.
    virtual std::string ReadText(const std::string& path) const = 0;
    // The file parsed as YAML, its marks naming `path`: by default its text, parsed here.
    virtual Engine::Value ReadTree(const std::string& path) const;
};

class FolderDataFileSource final : public IDataFileSource {
public:
    explicit FolderDataFileSource(std::string root);

    bool Exists(const std::string& path) const override;
    std::string ReadText(const std::string& path) const override;
    const std::string& Root() const { return root_; }

    // Paths come partly from content and remote settings (variant addresses), so only plain
    // relative paths below the root are served: no absolute paths, no "." or ".." segments, no
    // backslashes, no empty segments. Anything else is treated as missing.
    static bool IsSafeRelativePath(std::string_view path);

private:
    std::string root_;
};

}  // namespace Pebblefen::Data

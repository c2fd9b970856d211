#pragma once
// The game's definition files as the definition loader reads them: each path ("Data/Yaml/
// TileConfig.yaml") is the catalog entry listed with that path, read through the content system,
// so downloaded content comes from the cache and a newer catalog is honoured. A path no entry
// lists is missing.
#include <memory>
#include <string>

#include "data/DataFileSource.h"
#include "platform/di/Deps.h"

namespace Engine {
class ContentSystem;
struct ContentEntry;
}  // namespace Engine

namespace Pebblefen::Startup {

class ContentDataFiles final : public Data::IDataFileSource {
public:
    using Deps = Di::Deps<Engine::ContentSystem>;
    explicit ContentDataFiles(std::shared_ptr<Engine::ContentSystem> content);

    bool Exists(const std::string& path) const override;
    // Engine::DataError naming the path when no entry lists it or its file can't be read.
    std::string ReadText(const std::string& path) const override;
    // The tree a preloaded data asset parsed from the same file, when it kept one; else parsed.
    Engine::Value ReadTree(const std::string& path) const override;

private:
    const Engine::ContentEntry* EntryWithPath(const std::string& path) const;

    std::shared_ptr<Engine::ContentSystem> content_;
};

}  // namespace Pebblefen::Startup

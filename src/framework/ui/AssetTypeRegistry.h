#pragma once
// The kinds of asset that can be preloaded, by name: the engine's own kinds ("TextAsset",
// "Sprite", "SpriteAtlas", "Template") and every data asset type the game registers. A data
// asset is a typed object read from a YAML or JSON file; its library registers it with one line
// next to its reader:
//
//   std::shared_ptr<ChapterConfig> ReadChapterConfig(const Engine::Value& doc);
//   PF_DATA_ASSET(ChapterConfig, "ChapterConfig", ReadChapterConfig);
//
// The reader throws Engine::DataError for content that does not fit. A name is registered once:
// a second registration of a taken name or C++ type is refused (the first stays).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/base/Value.h"

namespace Engine {
class ContentSystem;
struct ContentEntry;
}  // namespace Engine

namespace Pebblefen::Framework::Ui {

struct AssetType {
    using Loader = std::function<std::shared_ptr<void>(Engine::ContentSystem&, const Engine::ContentEntry&)>;
    using Accepts = std::function<bool(const Engine::ContentEntry&)>;

    std::string name;
    std::type_index type = std::type_index(typeid(void));
    // Whether a catalog entry holds an asset of this kind (labels preload only those).
    Accepts accepts;
    // Reads the entry's asset; throws on failure.
    Loader load;
};

class AssetTypeRegistry {
public:
    // The kinds every library registered while it was loaded (the engine's own included).
    static AssetTypeRegistry& Global();

    // False when the name or the C++ type is registered already.
    bool Add(AssetType type);

    template <class T>
    bool AddDataAsset(std::string name, std::shared_ptr<T> (*reader)(const Engine::Value&)) {
        return AddData(std::move(name), std::type_index(typeid(T)),
                       [reader](const Engine::Value& doc) -> std::shared_ptr<void> { return reader(doc); });
    }
    bool AddData(std::string name, std::type_index type,
                 std::function<std::shared_ptr<void>(const Engine::Value&)> reader);

    const AssetType* Find(std::string_view name) const;
    const AssetType* Find(std::type_index type) const;
    // Throws std::invalid_argument "Asset type 'X' is not registered".
    const AssetType& Get(std::string_view name) const;
    const AssetType& Get(std::type_index type) const;
    template <class T>
    const AssetType& Of() const {
        return Get(std::type_index(typeid(T)));
    }
    // The name of a registered C++ type; the type's own name when unregistered.
    std::string NameOf(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, AssetType, std::less<>> byName_;
    std::map<std::type_index, std::string> byType_;
};

// Frame lists of sprite atlases are named "<name>.atlas.yaml" (or .yml, .json); data assets
// are every other data file.
bool IsAtlasFile(const Engine::ContentEntry& entry);
bool IsDataAssetFile(const Engine::ContentEntry& entry);

}  // namespace Pebblefen::Framework::Ui

#define PF_ASSET_CONCAT_INNER(a, b) a##b
#define PF_ASSET_CONCAT(a, b) PF_ASSET_CONCAT_INNER(a, b)
#define PF_DATA_ASSET(Type, Name, Reader)                                                  \
    [[maybe_unused]] static const bool PF_ASSET_CONCAT(pfDataAssetRegistered_, __LINE__) = \
        ::Pebblefen::Framework::Ui::AssetTypeRegistry::Global().AddDataAsset<Type>(Name, Reader)

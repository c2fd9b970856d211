/*
 * Maps asset types to the functions that recognise and load them, under two keys: the name and the
 * C++ type. The type index holds only the name, so a lookup by type goes on through the lookup by
 * name. Find returns null for an unknown type, while Get throws. AddData wraps a plain reader of
 * parsed values into a full asset type and registers it through Add.
 */
#include "framework/ui/AssetTypeRegistry.h"

#include <stdexcept>
#include <utility>

#include "platform/base/TypeName.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentSystem.h"

namespace Pebblefen::Framework::Ui {

namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
    // The length test must come first: the subtraction is unsigned and would wrap around for a
    // text shorter than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Told apart by file name alone: "icons.atlas.json" is an atlas, "icons.json" is not.
bool IsAtlasFile(const Engine::ContentEntry& entry) {
    return entry.type == Engine::ContentType::Data &&
           (EndsWith(entry.path, ".atlas.yaml") || EndsWith(entry.path, ".atlas.yml") ||
            EndsWith(entry.path, ".atlas.json"));
}

// The exact counterpart of IsAtlasFile, so each Data entry belongs to one of the two and never to
// both.
bool IsDataAssetFile(const Engine::ContentEntry& entry) {
    return entry.type == Engine::ContentType::Data && !IsAtlasFile(entry);
}

AssetTypeRegistry& AssetTypeRegistry::Global() {
    // Built at the first call, so it can be used during static initialisation whatever the order
    // of the source files.
    static AssetTypeRegistry registry;
    return registry;
}

bool AssetTypeRegistry::Add(AssetType type) {
    if (type.name.empty() || !type.load) return false;
    // Both keys must be new. This is checked before either index is changed, so a refused type
    // leaves no trace and the earlier registration stands.
    if (byName_.count(type.name) != 0 || byType_.count(type.type) != 0) return false;
    byType_.emplace(type.type, type.name);
    // The key is copied first, so that it does not depend on the value moved in the same call.
    std::string name = type.name;
    byName_.emplace(std::move(name), std::move(type));
    return true;
}

bool AssetTypeRegistry::AddData(std::string name, std::type_index type,
                                std::function<std::shared_ptr<void>(const Engine::Value&)> reader) {
    AssetType t;
    t.name = std::move(name);
    t.type = type;
    t.accepts = &IsDataAssetFile;
    t.load = [reader = std::move(reader)](Engine::ContentSystem& content, const Engine::ContentEntry& entry) {
        Engine::Value doc = content.LoadValue(entry.address);
        // The reader runs while the document is still here, as the next call gives it away. If the
        // reader throws, nothing is kept and the error goes to the caller.
        std::shared_ptr<void> asset = reader(doc);
        // The definition loader reads the file again with everything else: it takes this parse.
        content.KeepParsed(entry.address, std::move(doc));
        return asset;
    };
    return Add(std::move(t));
}

const AssetType* AssetTypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const AssetType* AssetTypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : Find(it->second);
}

const AssetType& AssetTypeRegistry::Get(std::string_view name) const {
    if (auto* t = Find(name)) return *t;
    throw std::invalid_argument("Asset type '" + std::string(name) + "' is not registered");
}

const AssetType& AssetTypeRegistry::Get(std::type_index type) const {
    if (auto* t = Find(type)) return *t;
    throw std::invalid_argument("Asset type '" + Engine::ShortTypeName(type) + "' is not registered");
}

// Made for messages: an unregistered type gets its short C++ name instead of an error.
std::string AssetTypeRegistry::NameOf(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? Engine::ShortTypeName(type) : it->second;
}

std::vector<std::string> AssetTypeRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, type] : byName_) out.push_back(name);
    return out;
}

}  // namespace Pebblefen::Framework::Ui

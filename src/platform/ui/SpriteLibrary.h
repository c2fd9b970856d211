#pragma once
// Sprites by content address. A sprite not added by code is loaded from the PNG file the
// resolver names for its address (through the decode cache it is given, so a picture other
// loaders hold is not read again). Missing art logs one error line per address and draws as
// a magenta checker, so it is seen at once and the game goes on.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/DecodeCache.h"
#include "platform/ui/Sprite.h"

namespace Engine {

class SpriteLibrary {
public:
    // The file path for a content address; empty when there is none.
    using Resolver = std::function<std::string(const std::string& address)>;

    // `decoded` (may be null: the library keeps its own) must outlive the library.
    explicit SpriteLibrary(Resolver resolver = {}, DecodeCache* decoded = nullptr);
    void SetResolver(Resolver resolver) { resolver_ = std::move(resolver); }

    // The sprite at `address`, loading it on first use; the placeholder when it is missing.
    // Null only for an empty address.
    std::shared_ptr<Sprite> Get(const std::string& address);
    // Only what is loaded or added already (no loading, no error).
    std::shared_ptr<Sprite> Find(const std::string& address) const;
    // Atlas frames and pictures made at run time, under an address of their own.
    void Add(const std::string& address, std::shared_ptr<Sprite> sprite);
    void Remove(const std::string& address);
    // Whether `address` was asked for and is missing.
    bool IsMissing(const std::string& address) const { return missing_.count(address) != 0; }

    const std::shared_ptr<Sprite>& Placeholder();

private:
    Resolver resolver_;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
    DecodeCache ownDecoded_;
    DecodeCache& decoded_;
    std::unordered_set<std::string> missing_;
    std::shared_ptr<Sprite> placeholder_;
};

}  // namespace Engine

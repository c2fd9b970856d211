/*
 * Hands out shared sprites by address, from a map of loaded and added ones and a set of addresses
 * that failed. Get looks in the map, then among the failures, and only then asks the resolver and
 * the decode cache, so a failed address is not tried at each drawing. Add clears the failure,
 * letting a picture made later take the placeholder's place.
 */
#include "platform/ui/SpriteLibrary.h"

#include <vector>

#include "platform/base/Log.h"

namespace Engine {

SpriteLibrary::SpriteLibrary(Resolver resolver, DecodeCache* decoded)
    : resolver_(std::move(resolver)), decoded_(decoded ? *decoded : ownDecoded_) {}

// Made on first use, one world unit wide and high: 16 pixels at 16 per unit.
const std::shared_ptr<Sprite>& SpriteLibrary::Placeholder() {
    if (!placeholder_) {
        // 16 x 16, four magenta and black squares, drawn without smoothing.
        std::vector<std::uint32_t> px(16 * 16);
        // x / 8 and y / 8 are 0 or 1, and equal halves give magenta: (0, 0) is magenta, (8, 0)
        // black, (8, 8) magenta.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) px[y * 16 + x] = ((x / 8) ^ (y / 8)) ? 0x000000FFu : 0xFF00FFFFu;
        auto tex = Texture::FromPixels(16, 16, px, "MissingSprite");
        if (tex) tex->smooth = false;
        placeholder_ = Sprite::Create(tex, {0, 0, 16, 16}, {0.5f, 0.5f}, 16, {}, "MissingSprite");
        placeholder_->MarkPlaceholder();
    }
    return placeholder_;
}

std::shared_ptr<Sprite> SpriteLibrary::Get(const std::string& address) {
    if (address.empty()) return nullptr;
    // A destroyed sprite counts as not loaded, so its address is resolved again.
    if (auto it = sprites_.find(address); it != sprites_.end() && !it->second->IsDestroyed()) return it->second;
    if (missing_.count(address)) return Placeholder();

    std::string path = resolver_ ? resolver_(address) : std::string();
    std::string error = path.empty() ? "no such content address" : std::string();
    std::shared_ptr<Texture> texture;
    if (!path.empty()) texture = decoded_.Get<Texture>(path, [&] { return Texture::OpenPng(path, error); });
    if (!texture) {
        missing_.insert(address);
        Log::Error("[Sprites] Missing sprite '" + address + "': " + error);
        return Placeholder();
    }
    auto sprite = Sprite::Whole(texture);
    sprites_[address] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> SpriteLibrary::Find(const std::string& address) const {
    auto it = sprites_.find(address);
    return it == sprites_.end() || it->second->IsDestroyed() ? nullptr : it->second;
}

void SpriteLibrary::Add(const std::string& address, std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    // Without this IsMissing would go on reporting an address that now has a sprite.
    missing_.erase(address);
    sprites_[address] = std::move(sprite);
}

void SpriteLibrary::Remove(const std::string& address) { sprites_.erase(address); }

}  // namespace Engine

#pragma once
// Values one renderer hands its material on top of the shared ones: numbers, rectangles and
// pictures under property ids. Our sprite drawing reads these (SpriteShading.h):
//   "_Desaturate"                    0..1, how far the picture goes towards grey
//   "_UseDecal1", "_UseDecal2"       1 draws that decal over the picture, 0 leaves it off
//   "_DecalTexture1", "_DecalTexture2"  the decals' pictures, drawn over the sprite's rectangle
//   "_MainTex", "_AtlasPosition"     kept for the material (the sprite itself is drawn)
// An id is a hash of the name, the same in every run (no table to fill).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

class Sprite;

class MaterialPropertyBlock {
public:
    static constexpr std::uint32_t PropertyToID(std::string_view name) {
        std::uint32_t h = 2166136261u;
        for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
        return h;
    }

    void SetFloat(std::uint32_t id, float value);
    void SetVector(std::uint32_t id, Rect value);
    void SetTexture(std::uint32_t id, std::shared_ptr<Sprite> picture);
    float GetFloat(std::uint32_t id, float fallback = 0) const;
    Rect GetVector(std::uint32_t id) const;
    const std::shared_ptr<Sprite>& GetTexture(std::uint32_t id) const;
    bool Has(std::uint32_t id) const { return Find(id) != nullptr; }
    bool IsEmpty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::uint32_t id = 0;
        float number = 0;
        Rect vector;
        std::shared_ptr<Sprite> picture;
    };
    const Entry* Find(std::uint32_t id) const;
    Entry& At(std::uint32_t id);
    std::vector<Entry> entries_;
};

}  // namespace Engine

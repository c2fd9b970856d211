#pragma once
// A sprite atlas: one texture and the named sprites cut from it. On disk an atlas is a PNG and
// a frame list next to it, "<name>.atlas.yaml" (or .json):
//
//   texture: MergeTiles.png        # a file in the frame list's folder (no "..", not absolute)
//   pixelsPerUnit: 100             # optional, 100
//   frames:
//     Coffee_0: {rect: [0, 0, 64, 64]}                       # x, y, width, height from top-left
//     hat_red: {rect: [64, 0, 64, 64], pivot: [0.5, 0], border: [8, 8, 8, 8]}
//
// `pivot` is the sprite's origin as fractions with y up (default the centre); `border` its
// nine-slice edges in pixels: left, bottom, right, top (default none). A frame must lie inside
// the texture. Anything that does not fit throws Engine::DataError naming file, line and field.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"
#include "platform/engine/DecodeCache.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace Pebblefen::Framework::Ui {

class SpriteAtlas : public Engine::Object {
public:
    // Reads the frame list and its texture. With a cache, an atlas (and a texture) somebody still
    // holds is shared rather than read again.
    static std::shared_ptr<SpriteAtlas> Load(const std::filesystem::path& frameFile, std::string name,
                                             Engine::DecodeCache* cache = nullptr);
    // Cuts the frames of a parsed frame list out of `texture`.
    static std::shared_ptr<SpriteAtlas> FromFrames(const Engine::Value& frameList,
                                                   std::shared_ptr<Engine::Texture> texture, std::string name);

    const std::string& Name() const { return name_; }
    const std::shared_ptr<Engine::Texture>& GetTexture() const { return texture_; }
    // A new sprite of that frame each call (so destroying one leaves the atlas whole), or null.
    std::shared_ptr<Engine::Sprite> GetSprite(std::string_view spriteName) const;
    bool HasSprite(std::string_view spriteName) const { return frames_.count(spriteName) != 0; }
    std::size_t SpriteCount() const { return names_.size(); }
    // In the order of the frame list.
    const std::vector<std::string>& SpriteNames() const { return names_; }

private:
    static std::shared_ptr<SpriteAtlas> Read(const std::filesystem::path& frameFile, std::string name,
                                             Engine::DecodeCache* cache);

    std::string name_;
    std::shared_ptr<Engine::Texture> texture_;
    struct Frame {
        Engine::Rect rect;
        Engine::Vec2 pivot;
        Engine::SpriteBorder border;
    };
    float pixelsPerUnit_ = 100;
    std::map<std::string, Frame, std::less<>> frames_;
    std::vector<std::string> names_;
};

}  // namespace Pebblefen::Framework::Ui

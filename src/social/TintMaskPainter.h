#pragma once
// The tint mask painted on the CPU: our renderer has no shaders, so each sprite, mask and pair of
// colours is composited once into a picture of its own and kept while it is asked for.
//
// A sprite's pixel finds its mask pixel the way a shader's texture coordinate would: u in the
// sprite's texture maps to u × scale + offset in the mask's, scale = sprite texture size ÷ mask
// texture size, offset = (mask rectangle's left − sprite rectangle's left, its bottom − the
// sprite's bottom) ÷ mask texture size; so a mask in another atlas lines up pixel for pixel.
// The mask's red channel times its alpha is the tint's share m; a pixel is
// (1 − m) × sprite × skin + m × tint × shade, shade the sprite's brightness doubled (at most 1),
// so mid-tone cloth takes the tint as it is and its shadows stay darker. Alpha is the sprite's.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/di/Deps.h"
#include "ui/ICosmeticTintMask.h"

namespace Pebblefen::Social {

class TintMaskPainter final : public Ui::ICosmeticTintMask {
public:
    using Interfaces = Di::Interfaces<Ui::ICosmeticTintMask>;
    using Deps = Di::Deps<>;

    // The mask's texture coordinate scale and offset for a sprite; none without both textures.
    struct Mapping {
        float ScaleX = 1, ScaleY = 1, OffsetX = 0, OffsetY = 0;
    };
    static std::optional<Mapping> MaskMapping(const Engine::Sprite& sprite, const Engine::Sprite& mask);
    // One pixel (0xRRGGBBAA) of the sprite under one of the mask.
    static std::uint32_t Pixel(std::uint32_t sprite, std::uint32_t mask, Engine::Color tint, Engine::Color skin);

    std::shared_ptr<Engine::Sprite> Tinted(const std::shared_ptr<Engine::Sprite>& sprite,
                                           const std::shared_ptr<Engine::Sprite>& mask, Engine::Color tint,
                                           Engine::Color skin) override;

    // Pictures kept; past this many they are all let go and made again when asked.
    static constexpr std::size_t MaxKept = 64;
    std::size_t Kept() const { return kept_.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<Engine::Sprite>> kept_;
};

}  // namespace Pebblefen::Social

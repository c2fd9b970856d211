#pragma once
// Shows the world in grey while it is enabled: every sprite drawn in its scene (the world the
// cameras show, not the canvases over it) is swapped for a grey copy made once per picture, and
// the originals come back when it is disabled. Our renderer has no image effects on a camera, so
// the pictures themselves are redrawn; sprites that appear while it is on keep their colours.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class SpriteLibrary;
class SpriteRenderer;
}  // namespace Engine

namespace Pebblefen::Ui {

class DesaturatePixelsEffect final : public Engine::Component {
public:
    static constexpr const char* Suffix = "#Desaturated";
    // The grey of a pixel: its brightness in every channel, its own alpha.
    static std::uint32_t Desaturate(std::uint32_t rgba);

    void Construct(Di::Optional<Engine::SpriteLibrary> sprites) { sprites_ = sprites.Shared(); }
    void OnEnable() override;
    void OnDisable() override;
    std::size_t SwappedCount() const { return swapped_.size(); }

private:
    std::shared_ptr<Engine::SpriteLibrary> sprites_;
    std::vector<std::pair<Engine::Ref<Engine::SpriteRenderer>, std::string>> swapped_;  // with the original
};

}  // namespace Pebblefen::Ui

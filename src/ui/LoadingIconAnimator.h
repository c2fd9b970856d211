#pragma once
// Turns the game's loading icon while anything loads. One small texture and one sprite
// ("LoadingIconSpinner") stand for the loading icon everywhere (the item-sprite placeholders
// too): the game data's loading icon is that sprite from the start; its picture is replaced by
// the next frame of the game data's sprite sheet while atlas sprites or remote images are
// pending or a caller holds a spin, and stands still otherwise.
//
//   auto hold = animator.Spin();   // turns until the hold is dropped (or Release()d)
//
// The sheet's frames lie in a grid of LoadingSpinnerColumns columns, row by row from the top
// left; the frame shown is the whole part of (time loading x LoadingSpinnerFps) modulo
// LoadingSpinnerFrameCount. Without a usable sheet (missing, no columns or frames, a grid larger
// than the picture) the still icon stays in use for the whole run. After it has started it makes
// no texture or sprite: a frame change copies one frame's pixels into the one texture.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/GameData.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Texture.h"

namespace Pebblefen::Ui {

class AtlasAssetLoader;
class RemoteSpriteLoader;

class LoadingIconAnimator final : public Di::IInitializable, public Di::ITickable, public Di::IDisposable {
public:
    static constexpr const char* SpriteAddress = "LoadingIconSpinner";

    // Released once, when dropped or by Release.
    class [[nodiscard]] SpinHold {
    public:
        SpinHold() = default;
        SpinHold(SpinHold&& o) noexcept : counter_(std::move(o.counter_)) {}
        SpinHold& operator=(SpinHold&& o) noexcept;
        SpinHold(const SpinHold&) = delete;
        SpinHold& operator=(const SpinHold&) = delete;
        ~SpinHold() { Release(); }
        void Release();

    private:
        friend class LoadingIconAnimator;
        explicit SpinHold(std::weak_ptr<int> counter) : counter_(std::move(counter)) {}
        std::weak_ptr<int> counter_;
    };

    using Deps = Di::Deps<Data::GameData, Engine::SpriteLibrary, Engine::Runtime, Di::Optional<AtlasAssetLoader>,
                          Di::Optional<RemoteSpriteLoader>>;
    LoadingIconAnimator(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Engine::SpriteLibrary> sprites,
                        std::shared_ptr<Engine::Runtime> runtime, Di::Optional<AtlasAssetLoader> atlases = {},
                        Di::Optional<RemoteSpriteLoader> remote = {});
    ~LoadingIconAnimator() override;
    LoadingIconAnimator(const LoadingIconAnimator&) = delete;
    LoadingIconAnimator& operator=(const LoadingIconAnimator&) = delete;

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    SpinHold Spin();

    // Loads that keep it turning: pending atlas sprites and remote images, plus spin holds.
    int Pending() const;
    bool IsAnimated() const { return frameSprite_ != nullptr; }
    int CurrentFrame() const { return currentFrame_; }
    int FrameWidth() const { return frameWidth_; }
    int FrameHeight() const { return frameHeight_; }
    const std::shared_ptr<Engine::Sprite>& FrameSprite() const { return frameSprite_; }

private:
    void ShowFrame(int frame);

    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Engine::SpriteLibrary> sprites_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<AtlasAssetLoader> atlases_;
    std::shared_ptr<RemoteSpriteLoader> remote_;
    std::shared_ptr<Engine::Texture> sheet_;
    std::shared_ptr<Engine::Texture> frameTexture_;
    std::shared_ptr<Engine::Sprite> frameSprite_;
    std::vector<std::uint32_t> framePixels_;  // reused for every frame copy
    int columns_ = 0, frameCount_ = 0;
    float fps_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    int currentFrame_ = -1;
    double elapsed_ = 0;
    std::shared_ptr<int> spinHolds_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Ui

/*
 * Copies one frame at a time out of a sprite sheet into a single texture, so whatever shows the
 * registered sprite gets the new picture. Initialize has to build that sprite first: while
 * frameSprite_ is null the animation is off, and Tick and Dispose do nothing. Tick advances time
 * only while Pending is above zero, and spin holds feed that count through a shared integer.
 */
#include "ui/LoadingIconAnimator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/Log.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/RemoteSpriteLoader.h"

namespace Pebblefen::Ui {

LoadingIconAnimator::SpinHold& LoadingIconAnimator::SpinHold::operator=(SpinHold&& o) noexcept {
    if (this != &o) {
        // The hold already owned is given back before the other is taken over; on self-assignment
        // that would drop the very count being kept, hence the check.
        Release();
        counter_ = std::move(o.counter_);
    }
    return *this;
}

void LoadingIconAnimator::SpinHold::Release() {
    // The weak pointer lets a hold outlive the animator and its counter, and the reset makes a
    // second call do nothing.
    if (auto counter = counter_.lock()) --*counter;
    counter_.reset();
}

LoadingIconAnimator::LoadingIconAnimator(std::shared_ptr<Data::GameData> gameData,
                                         std::shared_ptr<Engine::SpriteLibrary> sprites,
                                         std::shared_ptr<Engine::Runtime> runtime,
                                         Di::Optional<AtlasAssetLoader> atlases,
                                         Di::Optional<RemoteSpriteLoader> remote)
    : gameData_(std::move(gameData)),
      sprites_(std::move(sprites)),
      runtime_(std::move(runtime)),
      atlases_(atlases.Shared()),
      remote_(remote.Shared()) {}

LoadingIconAnimator::~LoadingIconAnimator() { Dispose(); }

void LoadingIconAnimator::Initialize() {
    const std::string& sheetAddress = gameData_->LoadingSpinnerSheet;
    columns_ = gameData_->LoadingSpinnerColumns;
    frameCount_ = gameData_->LoadingSpinnerFrameCount;
    fps_ = gameData_->LoadingSpinnerFps;
    if (sheetAddress.empty() || columns_ < 1 || frameCount_ < 1) return;
    auto sheetSprite = sprites_->Get(sheetAddress);
    if (!sheetSprite || sheetSprite->IsPlaceholder() || !sheetSprite->GetTexture()) return;
    sheet_ = sheetSprite->GetTexture();
    // Rounded up so that a part-filled last row counts: 10 frames in 4 columns give (10 + 3) / 4 =
    // 3 rows. The check above keeps both divisors below at 1 or more.
    const int rows = (frameCount_ + columns_ - 1) / columns_;
    frameWidth_ = sheet_->Width() / columns_;
    frameHeight_ = sheet_->Height() / rows;
    if (frameWidth_ < 1 || frameHeight_ < 1) {
        Engine::Log::Warning("[LoadingIconAnimator] The sheet '" + sheetAddress + "' is smaller than its " +
                             std::to_string(columns_) + " x " + std::to_string(rows) +
                             " grid; using the static loading icon");
        sheet_.reset();
        return;
    }
    framePixels_.assign(static_cast<std::size_t>(frameWidth_) * static_cast<std::size_t>(frameHeight_), 0);
    frameTexture_ = Engine::Texture::FromPixels(frameWidth_, frameHeight_, framePixels_, SpriteAddress);
    if (!frameTexture_) {
        sheet_.reset();
        return;
    }
    frameTexture_->smooth = sheet_->smooth;
    // Shown at the still icon's size when there is one.
    float pixelsPerUnit = 100;
    if (const auto still = sprites_->Find(gameData_->StaticLoadingIconSprite())) {
        const Engine::Vec2 size = still->Size();
        const float larger = std::max(size.x, size.y);
        // A 128 x 64 still icon at 100 pixels per unit and a frame 64 wide give 100 x 64 / 128 =
        // 50, so both are 1.28 units wide.
        if (larger > 0) pixelsPerUnit = still->PixelsPerUnit() * static_cast<float>(frameWidth_) / larger;
    }
    frameSprite_ =
        Engine::Sprite::Create(frameTexture_, {0, 0, static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)},
                               {0.5f, 0.5f}, pixelsPerUnit, {}, SpriteAddress);
    // Drawn before the sprite is registered, as the texture holds only zeros until then.
    ShowFrame(0);
    sprites_->Add(SpriteAddress, frameSprite_);
    gameData_->SetAnimatedLoadingIcon(SpriteAddress);
}

void LoadingIconAnimator::ShowFrame(int frame) {
    currentFrame_ = frame;
    // With 4 columns, frame 6 is column 2, row 1.
    const int column = frame % columns_, row = frame / columns_;
    const int x0 = frameWidth_ * column, y0 = frameHeight_ * row;  // pixels count from the top left
    for (int y = 0; y < frameHeight_; ++y)
        for (int x = 0; x < frameWidth_; ++x)
            framePixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(frameWidth_) +
                         static_cast<std::size_t>(x)] = sheet_->PixelAt(x0 + x, y0 + y);
    frameTexture_->Update(framePixels_);
}

int LoadingIconAnimator::Pending() const {
    return (atlases_ ? atlases_->PendingSpriteLoads() : 0) + (remote_ ? remote_->PendingLoads() : 0) + *spinHolds_;
}

void LoadingIconAnimator::Tick() {
    if (!frameSprite_ || Pending() == 0) return;
    elapsed_ += runtime_->GetTime().unscaledDeltaTime;
    // At 10 frames a second and 8 frames, 1.25 seconds give floor(12.5) = 12, then 12 % 8 = frame
    // 4. Idle time is not added, so the next load goes on from the frame that stood still.
    const int frame = static_cast<int>(std::floor(elapsed_ * fps_)) % frameCount_;
    if (frame != currentFrame_) ShowFrame(frame);
}

LoadingIconAnimator::SpinHold LoadingIconAnimator::Spin() {
    ++*spinHolds_;
    return SpinHold(spinHolds_);
}

void LoadingIconAnimator::Dispose() {
    if (!frameSprite_) return;
    // The name is withdrawn from the game data and the library before the sprite is destroyed, so
    // it cannot lead to a dead one. The destructor calls this again, which the null check above
    // makes harmless.
    gameData_->SetAnimatedLoadingIcon({});
    sprites_->Remove(SpriteAddress);
    frameSprite_->Destroy();
    frameTexture_->Destroy();
    frameSprite_.reset();
    frameTexture_.reset();
    sheet_.reset();
}

}  // namespace Pebblefen::Ui

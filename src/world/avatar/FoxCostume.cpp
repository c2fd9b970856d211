/*
 * Dresses the fox by building the atlas addresses of a costume's twenty frames and showing or
 * hiding the body. Start picks the costume from the player record, and EnableCostume resolves its
 * label to a library, fills the frame table and passes to Show whether the pictures exist.
 * FrameFor then serves addresses from that table without building strings.
 */
#include "world/avatar/FoxCostume.h"

#include "data/NpcData.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/UiSystem.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(FoxCostume, "FoxCostume", .Field("Body", &FoxCostume::Body));

void FoxCostume::Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                           std::shared_ptr<Data::CostumeData> costumes, Di::Optional<Engine::UiSystem> ui) {
    playerState_ = std::move(playerState);
    costumes_ = std::move(costumes);
    ui_ = std::move(ui);
}

void FoxCostume::Start() {
    const std::string& active = playerState_ ? playerState_->Data().ActiveCostume : std::string();
    if (active.empty())
        DisableCostume();
    else
        EnableCostume(active);
}

std::string FoxCostume::Frame(std::string_view facing, std::string_view pose) const {
    if (library_.empty()) return {};
    std::string address = kAtlas;
    address.append("/").append(library_).append("_").append(facing).append("_").append(pose);
    return address;
}

const std::string& FoxCostume::FrameFor(int facing, int pose) const {
    // Facing wraps into 0..3, so 4 reads as 0 and -1 as 3, while a pose outside 0..4 falls back to
    // idle. The reference points into the table, whose text changes with the costume.
    return frames_[static_cast<std::size_t>(facing & 3)][static_cast<std::size_t>(pose < 0 || pose > 4 ? 0 : pose)];
}

bool FoxCostume::HasFrame(const std::string& address) const {
    return ui_ && !address.empty() && ui_->Sprites().Find(address) != nullptr;
}

void FoxCostume::Show(bool shown) {
    drawn_ = shown;
    auto* body = Body.Get();
    if (!body) return;
    if (shown) {
        body->sprite = Frame("Down", "Idle");
    } else {
        body->sprite.clear();
    }
    body->SetEnabled(shown);
}

void FoxCostume::EnableCostume(const std::string& label) {
    const std::string* library = costumes_ ? costumes_->GetLibrary(label) : nullptr;
    if (!library) return;
    library_ = *library;
    static constexpr const char* kFacings[] = {"Down", "Up", "Left", "Right"};
    static constexpr const char* kPoses[] = {"Idle", "Walk0", "Walk1", "Walk2", "Walk3"};
    // Frame reads library_, so the table is filled after it is set. The order of both name lists
    // is what FrameFor's indices mean: frames_[2][3] is Left, Walk2.
    for (int f = 0; f < 4; ++f)
        for (int p = 0; p < 5; ++p) frames_[f][p] = Frame(kFacings[f], kPoses[p]);
    // The idle frame facing Down stands for the whole library; the other nineteen are not looked
    // up.
    const bool drawn = HasFrame(Frame("Down", "Idle"));
    if (!drawn && !loggedMissing_) {
        // Never cleared, so a second costume without pictures is not logged.
        loggedMissing_ = true;
        Engine::Log::Info("[FoxCostume] The fox's pictures for '" + library_ + "' are not in " + kAtlas +
                          "; the fox is not drawn");
    }
    Show(drawn);
}

void FoxCostume::DisableCostume() {
    library_.clear();
    for (auto& facing : frames_)
        for (auto& frame : facing) frame.clear();
    Show(false);
}

}  // namespace Pebblefen::World

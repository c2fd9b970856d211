#pragma once
// A paired video and gem button laid out by the remote layout of its type: Default keeps each
// button as it was made (its visibility and place among its siblings); any other layout shows the
// video button unless NoVideo and the gem button unless NoGems, and PrimaryVideo (PrimaryGems)
// moves the video (gem) button to the last place. The defaults are taken when the group first
// gets its settings; the layout is applied then and at every layout change.
//
//   RewardedButtonGroup: {Type: FreeStoreItem, VideoButton: btnWatchAd, GemButton: btnGems}
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "purchases/ads/RewardedButtonLayoutSettings.h"

namespace Engine {
class GameObject;
}

namespace Pebblefen::Purchases {

class RewardedButtonGroup final : public Engine::Component {
public:
    void Construct(Di::Optional<RewardedButtonLayoutSettings> settings);
    // Takes the defaults, applies the layout and follows its changes (tests, or a group made by hand).
    void Inject(std::shared_ptr<RewardedButtonLayoutSettings> settings);
    void Apply();
    void OnDestroy() override;

    // The type's name (RewardedButtonType) and the two buttons, by path under the group.
    std::string Type = "DoubleOffline";
    std::string VideoButton;
    std::string GemButton;

    bool DefaultsTaken() const { return defaultsTaken_; }

private:
    Engine::GameObject* Button(const std::string& path) const;

    std::shared_ptr<RewardedButtonLayoutSettings> settings_;
    std::uint64_t changed_ = 0;
    bool defaultsTaken_ = false;
    bool videoVisible_ = true, gemVisible_ = true;
    std::size_t videoIndex_ = 0, gemIndex_ = 1;
};

}  // namespace Pebblefen::Purchases

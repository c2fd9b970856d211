#pragma once
// The friend's thanks after their order was served: the screen dims, "You helped {name}!" and
// the friend's layered portrait (their avatar record, or the preset their id picks) pop up, then "They sent you a gift!" and the gift, which after a hold
// (3 s for a player's first five thanks, 1.5 s after) flies down to the bottom bar. The gift
// itself was granted with the order and waits at the head of the reward queue; the scene grants
// nothing. Each showing is counted in the player record ("PlayerFriendsServed" of the profile).
//
// Template ("Templates/SocialRewardEffect"): "Background" (the dimming, with a canvas group),
// "Parent" and in it "HelpedFriend", "Portrait" (with "Portrait/Image", the portrait's slot),
// "SendGift", "GiftIcon", "RecipientName".
#include <memory>
#include <string>
#include <vector>

#include "framework/data/ISaveManager.h"
#include "platform/base/Value.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class CanvasGroup;
class Image;
class Text;
class Tweener;
}  // namespace Engine
namespace Pebblefen::Data {
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Ui {
class IAvatarPortraits;
}  // namespace Pebblefen::Ui

namespace Pebblefen::Social {

class SocialRewardEffect final : public Engine::Component {
public:
    struct PlaySignal {
        Engine::Value Avatar;  // the friend's avatar record
        std::string PlayerId;
        std::string Name;
        std::string Portrait;  // the order's picture, shown where no layered portrait can be made
    };
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<PlayerRecord> player,
                   Di::Optional<Engine::Tweener> tweener, Di::Optional<Ui::IAvatarPortraits> portraits = {});

    Engine::Ref<Engine::GameObject> Background, Parent, HelpedFriend, Portrait, SendGift, GiftIcon;
    Engine::Ref<Engine::Image> PortraitImage;
    Engine::Ref<Engine::Text> RecipientName;

    void Start() override;
    void OnDestroy() override;
    void Play(const PlaySignal& signal);

    // The friend's portrait in the slot, hidden while it loads; the order's picture without one.
    void ShowFriend(const PlaySignal& signal);

    // The hold between the pop-up and the way out, by the count of thanks shown (this one included).
    static float HoldSeconds(int plays) { return plays < 6 ? 3.0f : 1.5f; }

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<Ui::IAvatarPortraits> portraits_;
    Engine::Vec2 originalGiftPos_{};
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Social

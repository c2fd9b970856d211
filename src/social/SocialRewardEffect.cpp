/*
 * Plays the thank-you scene as one batch of delayed tweens. Start records the gift's resting
 * place, hides the scene and subscribes to PlaySignal; each signal runs Play, which counts the
 * showing, fills in the friend, resets the parts and queues the way in and the way out together.
 * The count of showings picks the hold, and every delay on the way out is measured from it. Start
 * has to run before the first Play, because the gift's flight begins at the recorded place.
 */
#include "social/SocialRewardEffect.h"

#include "data/records/PlayerState.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/AvatarPortrait.h"
#include "ui/IAvatarPortraits.h"

namespace Pebblefen::Social {

PF_COMPONENT(SocialRewardEffect, "SocialRewardEffect",
             .Field("Background", &SocialRewardEffect::Background)
                 .Field("Parent", &SocialRewardEffect::Parent)
                 .Field("HelpedFriend", &SocialRewardEffect::HelpedFriend)
                 .Field("Portrait", &SocialRewardEffect::Portrait)
                 .Field("PortraitImage", &SocialRewardEffect::PortraitImage)
                 .Field("SendGift", &SocialRewardEffect::SendGift)
                 .Field("GiftIcon", &SocialRewardEffect::GiftIcon)
                 .Field("RecipientName", &SocialRewardEffect::RecipientName));

void SocialRewardEffect::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<PlayerRecord> player,
                                   Di::Optional<Engine::Tweener> tweener,
                                   Di::Optional<Ui::IAvatarPortraits> portraits) {
    signals_ = std::move(signals);
    player_ = std::move(player);
    tweener_ = std::move(tweener);
    portraits_ = std::move(portraits);
}

// Prefers the layered portrait; without a portrait source, an owning slot or an attached face, it
// shows the order's picture instead. An empty picture name keeps the sprite already there.
void SocialRewardEffect::ShowFriend(const PlaySignal& signal) {
    auto* image = PortraitImage.Get();
    if (!image) return;
    auto* slot = image->Owner();
    Ui::AvatarPortrait* face = portraits_ && slot ? portraits_->Attach(*slot, false) : nullptr;
    if (!face) {
        if (!signal.Portrait.empty()) image->sprite = signal.Portrait;
        image->color = Engine::Color::White();
        return;
    }
    // The slot's own picture gives way to the portrait.
    image->sprite.clear();
    // Only the alpha goes to zero: the image stays in place as the slot that holds the face.
    image->color = Engine::Color{1, 1, 1, 0};
    // Switched off around LoadAvatar, so the face is active again only after it has been given the
    // new friend.
    face->Owner()->SetActive(false);
    face->LoadAvatar(signal.PlayerId, Ui::AvatarFromRecord(signal.Avatar));
    face->Owner()->SetActive(true);
}

void SocialRewardEffect::Start() {
    // Read before any Play moves the gift; later showings return to this point.
    if (auto* gift = GiftIcon.Get()) originalGiftPos_ = gift->GetTransform().anchoredPosition;
    if (auto* background = Background.Get()) background->SetActive(false);
    if (auto* parent = Parent.Get()) parent->SetActive(false);
    if (signals_ && signals_->IsDeclared<PlaySignal>())
        subscriptions_.push_back(signals_->Subscribe<PlaySignal>([this](const PlaySignal& s) { Play(s); }, *this));
}

void SocialRewardEffect::OnDestroy() { subscriptions_.clear(); }

void SocialRewardEffect::Play(const PlaySignal& signal) {
    int plays = 1;
    if (player_) {
        // Counted and saved before the parts are checked, so a showing that stops at a missing
        // part still counts. Without a player record the count is 1, which gives the long hold.
        plays = ++player_->Data().SocialAnimationPlays;
        player_->ForceSave();
    }
    auto* background = Background.Get();
    auto* parent = Parent.Get();
    if (!background || !parent || !HelpedFriend.Get() || !Portrait.Get() || !SendGift.Get() || !GiftIcon.Get()) {
        Engine::Log::Error("[SocialRewardEffect] A part of the friend's thanks is missing; nothing plays");
        return;
    }
    ShowFriend(signal);
    if (auto* name = RecipientName.Get()) name->text = signal.Name;
    auto* group = background->GetComponent<Engine::CanvasGroup>();
    background->SetActive(true);
    parent->SetActive(true);
    for (auto* part : {HelpedFriend.Get(), Portrait.Get(), SendGift.Get(), GiftIcon.Get()})
        part->GetTransform().localScale = {0, 0};
    // An earlier showing left the gift 900 units lower, so it goes back before the pop-up.
    GiftIcon.Get()->GetTransform().anchoredPosition = originalGiftPos_;
    // The fifth showing holds 3 s, the sixth 1.5 s.
    const float hold = HoldSeconds(plays);
    if (!tweener_) return;
    using Engine::Ease;
    if (group) {
        group->alpha = 0;
        tweener_->To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, 0.5);
    }
    // In: the caption, then the portrait and the second caption, then the gift.
    tweener_->ScaleLocal(*HelpedFriend.Get(), {1, 1}, 1).SetEase(Ease::OutElastic);
    tweener_->ScaleLocal(*Portrait.Get(), {1, 1}, 1).SetEase(Ease::OutElastic).SetDelay(0.2);
    tweener_->ScaleLocal(*SendGift.Get(), {1, 1}, 1).SetEase(Ease::OutElastic).SetDelay(0.2);
    tweener_->ScaleLocal(*GiftIcon.Get(), {1, 1}, 1).SetEase(Ease::OutElastic).SetDelay(0.4);
    // Out after the hold: the captions and the portrait shrink, the gift drops to the bottom bar.
    tweener_->ScaleLocal(*HelpedFriend.Get(), {0, 0}, 1).SetEase(Ease::OutExpo).SetDelay(hold);
    // Even the short hold of 1.5 s starts after the last pop-up has ended at 1.4 s (0.4 delay +
    // 1), so a part's way in and way out do not overlap within one showing.
    tweener_->ScaleLocal(*Portrait.Get(), {0, 0}, 1).SetEase(Ease::OutExpo).SetDelay(hold + 0.2);
    tweener_->ScaleLocal(*SendGift.Get(), {0, 0}, 1).SetEase(Ease::OutExpo).SetDelay(hold + 0.2);
    auto* gift = GiftIcon.Get();
    // A gift resting at y = 200 ends at y = -700.
    const Engine::Vec2 bottom{originalGiftPos_.x, originalGiftPos_.y - 900};
    tweener_
        ->To([gift] { return gift->GetTransform().anchoredPosition; },
             [gift](Engine::Vec2 p) { gift->GetTransform().anchoredPosition = p; }, bottom, 0.6)
        .SetDelay(hold + 0.6);
    tweener_->ScaleLocal(*gift, {0, 0}, 0.6).SetDelay(hold + 0.6);
    Engine::Ref<Engine::GameObject> dim = Background;
    if (group)
        tweener_->To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, 0.5)
            .SetDelay(hold + 0.4);
    // An empty tween used as a timer. With a 3 s hold the dimming has faded by 3.9 s and the
    // shrinking and the gift's flight end at 4.2 s, when this starts; the background is switched
    // off just after. It is looked up again then and skipped if null.
    tweener_->To([] { return 0.0f; }, [](float) {}, 1.0f, 0.01).SetDelay(hold + 1.2).OnComplete([dim] {
        if (auto* object = dim.Get()) object->SetActive(false);
    });
}

}  // namespace Pebblefen::Social

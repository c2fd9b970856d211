/*
 * Shows a toast whenever its signal fires. Construct subscribes and hides the object, ShowToast
 * writes the signal's values into the template fields and starts the motion, and Finish hides the
 * object again when the motion calls back. A template field that is not set is skipped, so the
 * rest of the toast still appears.
 */
#include "producers/effects/MergeToastMessage.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Producers {

PF_INJECTABLE_COMPONENT(MergeToastMessage, "MergeToastMessage",
                        .Field("IconImage", &MergeToastMessage::IconImage)
                            .Field("ProfileImage", &MergeToastMessage::ProfileImage)
                            .Field("ProfileBackground", &MergeToastMessage::ProfileBackground)
                            .Field("Tint", &MergeToastMessage::Tint)
                            .Field("MessageText", &MergeToastMessage::MessageText)
                            .Field("CanvasGroup", &MergeToastMessage::CanvasGroup)
                            .Field("ProfileGroup", &MergeToastMessage::ProfileGroup));

void MergeToastMessage::Construct(std::shared_ptr<Di::SignalBus> signalBus, std::shared_ptr<Engine::Tweener> tweener) {
    signalBus_ = std::move(signalBus);
    tweener_ = std::move(tweener);
    // The handler captures this, so the subscription is kept in a member and OnDestroy drops it;
    // otherwise a later signal could reach a destroyed component.
    subscription_ = signalBus_->Subscribe<Signal>([this](const Signal& s) { ShowToast(s); }, *this);
    if (auto* object = Owner()) object->SetActive(false);
}

void MergeToastMessage::OnDestroy() {
    subscription_ = {};
    motion_.Kill();
}

void MergeToastMessage::ShowToast(const Signal& signal) {
    auto* object = Owner();
    if (!object) return;
    // Begin comes before SetActive(true) below, so if it ends a running toast through Finish, that
    // hiding cannot undo the new one.
    motion_.Begin(*object, CanvasGroup.Get(), [this] { Finish(); });
    if (auto* tint = Tint.Get()) tint->color = signal.Tint;
    if (auto* icon = IconImage.Get()) icon->sprite = signal.Icon;
    if (auto* profile = ProfileImage.Get()) profile->sprite = signal.ProfileForeground;
    if (auto* background = ProfileBackground.Get()) background->sprite = signal.ProfileBackground;
    if (auto* text = MessageText.Get()) text->text = signal.Message;
    // The foreground alone decides: a signal with only ProfileBackground set hides the group.
    if (auto* group = ProfileGroup.Get()) group->SetActive(!signal.ProfileForeground.empty());
    object->SetActive(true);
    motion_.Play(tweener_.get(), *object, CanvasGroup, signal.Duration, [this] { Finish(); });
}

void MergeToastMessage::Finish() {
    if (auto* object = Owner()) object->SetActive(false);
    motion_.Ended();
}

}  // namespace Pebblefen::Producers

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
    subscription_ = signalBus_->Subscribe<Signal>([this](const Signal& s) { ShowToast(s); }, *this);
    if (auto* object = Owner()) object->SetActive(false);
}

void MergeToastMessage::OnDestroy() {
    subscription_ = {};
    if (seq_) seq_->Kill();
}

void MergeToastMessage::ShowToast(const Signal& signal) {
    auto* object = Owner();
    if (!object) return;
    if (inProgress_) {
        if (seq_) seq_->Kill();
        seq_.reset();
        Finish();
    }
    inProgress_ = true;
    if (auto* tint = Tint.Get()) tint->color = signal.Tint;
    if (auto* group = CanvasGroup.Get()) group->alpha = 1;
    object->GetTransform().localScale = {0, 0};
    if (auto* icon = IconImage.Get()) icon->sprite = signal.Icon;
    if (auto* profile = ProfileImage.Get()) profile->sprite = signal.ProfileForeground;
    if (auto* background = ProfileBackground.Get()) background->sprite = signal.ProfileBackground;
    if (auto* text = MessageText.Get()) text->text = signal.Message;
    if (auto* group = ProfileGroup.Get()) group->SetActive(!signal.ProfileForeground.empty());
    object->SetActive(true);
    if (!tweener_) return;
    auto seq = tweener_->CreateSequence(*object);
    seq.Append(tweener_->ScaleLocal(*object, {1, 1}, 1.0).SetEase(Engine::Ease::OutElastic));
    seq.AppendInterval(signal.Duration);
    Engine::Ref<Engine::CanvasGroup> group = CanvasGroup;
    seq.Append(tweener_->To([group] { return group ? group->alpha : 0.0f; },
                            [group](float v) {
                                if (auto* g = group.Get()) g->alpha = v;
                            },
                            0.0f, 1.0));
    seq.AppendCallback([this] { Finish(); });
    seq_ = seq;
}

void MergeToastMessage::Finish() {
    if (auto* object = Owner()) object->SetActive(false);
    inProgress_ = false;
}

}  // namespace Pebblefen::Producers

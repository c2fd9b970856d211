#include "producers/EnergyBoostToast.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/CanvasGroup.h"

namespace Pebblefen::Producers {

// Injected by its binding (the producers' install) when the game scene starts.
PF_COMPONENT(EnergyBoostToast, "EnergyBoostToast",
             .Field("CanvasGroup", &EnergyBoostToast::CanvasGroup).Field("Toasts", &EnergyBoostToast::Toasts));

void EnergyBoostToast::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Tweener> tweener) {
    signals_ = std::move(signals);
    tweener_ = std::move(tweener);
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { ShowToast(s); }, *this);
    if (auto* object = Owner()) object->SetActive(false);
}

void EnergyBoostToast::OnDestroy() {
    subscription_ = {};
    if (seq_) seq_->Kill();
}

void EnergyBoostToast::ShowToast(const Signal& signal) {
    if (signal.Level < 0 || signal.Level >= static_cast<int>(Toasts.size())) {
        Engine::Log::Error("No toast configured for multiplier level " + std::to_string(signal.Level));
        return;
    }
    auto* object = Owner();
    if (!object) return;
    if (inProgress_) {
        if (seq_) seq_->Kill();
        seq_.reset();
        Finish();
    }
    inProgress_ = true;
    if (auto* group = CanvasGroup.Get()) group->alpha = 1;
    object->GetTransform().localScale = {0, 0};
    for (std::size_t i = 0; i < Toasts.size(); ++i)
        if (auto* toast = Toasts[i].Get()) toast->SetActive(static_cast<int>(i) == signal.Level);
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

void EnergyBoostToast::Finish() {
    if (auto* object = Owner()) object->SetActive(false);
    for (auto& toast : Toasts)
        if (auto* t = toast.Get()) t->SetActive(false);
    inProgress_ = false;
}

std::optional<int> EnergyBoostToast::Showing() const {
    auto* object = Owner();
    if (!object || !object->ActiveSelf()) return std::nullopt;
    for (std::size_t i = 0; i < Toasts.size(); ++i)
        if (auto* toast = Toasts[i].Get(); toast && toast->ActiveSelf()) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace Pebblefen::Producers

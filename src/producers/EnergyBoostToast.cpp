/*
 * Shows one entry of a toast for each boost signal and hides it again when its motion ends.
 * Construct subscribes ShowToast to the signal; ShowToast starts the motion, and Finish is the
 * shared end step that returns the object and its entries to hidden.
 */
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
    // Dropping the subscription first means no new signal can start a motion on an object being
    // destroyed.
    subscription_ = {};
    motion_.Kill();
}

void EnergyBoostToast::ShowToast(const Signal& signal) {
    // Valid levels are the indexes of Toasts: with three entries, 0 to 2. A bad level returns
    // before Begin, so a running toast is left alone.
    if (signal.Level < 0 || signal.Level >= static_cast<int>(Toasts.size())) {
        Engine::Log::Error("No toast configured for multiplier level " + std::to_string(signal.Level));
        return;
    }
    auto* object = Owner();
    if (!object) return;
    // Comes before the entry is switched on, because Finish hides every entry and would blank the
    // new toast if it ran later.
    motion_.Begin(*object, CanvasGroup.Get(), [this] { Finish(); });
    for (std::size_t i = 0; i < Toasts.size(); ++i)
        if (auto* toast = Toasts[i].Get()) toast->SetActive(static_cast<int>(i) == signal.Level);
    object->SetActive(true);
    motion_.Play(tweener_.get(), *object, CanvasGroup, signal.Duration, [this] { Finish(); });
}

void EnergyBoostToast::Finish() {
    if (auto* object = Owner()) object->SetActive(false);
    for (auto& toast : Toasts)
        if (auto* t = toast.Get()) t->SetActive(false);
    motion_.Ended();
}

std::optional<int> EnergyBoostToast::Showing() const {
    auto* object = Owner();
    // Entries count only while the toast object itself is active.
    if (!object || !object->ActiveSelf()) return std::nullopt;
    for (std::size_t i = 0; i < Toasts.size(); ++i)
        if (auto* toast = Toasts[i].Get(); toast && toast->ActiveSelf()) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace Pebblefen::Producers

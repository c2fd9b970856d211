#pragma once
// The toast that announces a new energy boost level: the level's entry grows in with an elastic
// ease (1 s), stays `Duration` seconds and fades out (1 s). A newer toast cancels the one running.
// A level without an entry logs "No toast configured for multiplier level {0}" and shows nothing.
//
// Template fields: "CanvasGroup" (faded), "Toasts" (one object per level, index = level). The
// object starts hidden.
#include <memory>
#include <optional>
#include <vector>

#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "producers/ToastMotion.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class CanvasGroup;
class Tweener;
}  // namespace Engine

namespace Pebblefen::Producers {

class EnergyBoostToast : public Engine::Component {
public:
    struct Signal {
        int Level = 0;
        float Duration = 1;
    };

    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    std::vector<Engine::Ref<Engine::GameObject>> Toasts;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Tweener> tweener);
    void OnDestroy() override;

    void ShowToast(const Signal& signal);
    bool InProgress() const { return motion_.InProgress(); }
    // The level whose entry shows, or none.
    std::optional<int> Showing() const;

private:
    void Finish();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Engine::Tweener> tweener_;
    Di::Subscription subscription_;
    ToastMotion motion_;
};

}  // namespace Pebblefen::Producers

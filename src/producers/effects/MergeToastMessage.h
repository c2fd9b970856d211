#pragma once
// A short toast over the board: an icon, an optional profile picture and a message. It grows in
// with an elastic ease (1 s), stays `Duration` seconds at full alpha, fades out (1 s) and hides.
// A newer toast replaces the running one at once. Nothing needs to listen: firing the signal
// while no toast exists is not an error.
//
// Template fields: "IconImage", "ProfileImage", "ProfileBackground" (Image), "MessageText"
// (Text), "CanvasGroup", "ProfileGroup" (the object around the profile picture), "Tint" (the
// toast's own Image).
#include <memory>
#include <optional>
#include <string>

#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "producers/ToastMotion.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class CanvasGroup;
class Image;
class Text;
class Tweener;
}  // namespace Engine

namespace Pebblefen::Producers {

class MergeToastMessage : public Engine::Component {
public:
    struct Signal {
        std::string Icon;
        std::string ProfileForeground;
        std::string ProfileBackground;
        std::string Message;
        float Duration = 2;
        Engine::Color Tint{1, 1, 1, 1};
    };

    Engine::Ref<Engine::Image> IconImage, ProfileImage, ProfileBackground, Tint;
    Engine::Ref<Engine::Text> MessageText;
    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    Engine::Ref<Engine::GameObject> ProfileGroup;

    void Construct(std::shared_ptr<Di::SignalBus> signalBus, std::shared_ptr<Engine::Tweener> tweener);
    void OnDestroy() override;
    void ShowToast(const Signal& signal);
    bool InProgress() const { return motion_.InProgress(); }

private:
    void Finish();

    std::shared_ptr<Di::SignalBus> signalBus_;
    std::shared_ptr<Engine::Tweener> tweener_;
    Di::Subscription subscription_;
    ToastMotion motion_;
};

}  // namespace Pebblefen::Producers

#pragma once
// The event windows' information pictures, served by the tutorial's own screens: an info button
// shows the picture at its address through the show-screen action, on the canvas of the scene
// the windows live in, and does not wait for it. The picture closes itself on a tap (its
// TutorialScreen). A picture that cannot be made is logged and nothing shows; the window stays
// usable. Bound in the interface scene, where the event windows are.
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "rewards/IInfoScreens.h"
#include "tutorial/engine/Actions.h"

namespace Di {
class Container;
}
namespace Engine {
class Runtime;
}

namespace Pebblefen::Tutorial {

class TutorialInfoScreens final : public Rewards::IInfoScreens {
public:
    using Interfaces = Di::Interfaces<Rewards::IInfoScreens>;
    // Bound FromMethod: the pictures' components are injected through the container it lives in.
    static std::shared_ptr<TutorialInfoScreens> Create(Di::Container& container);
    TutorialInfoScreens(Di::Container& container, std::shared_ptr<Engine::Runtime> runtime);

    void ShowScreen(const std::string& address, int sortingOrder) override;

private:
    Async::Task<void> Show(Actions::ActionPtr action, std::string address);

    Actions actions_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Tutorial

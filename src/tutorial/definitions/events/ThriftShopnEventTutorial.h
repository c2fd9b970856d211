#pragma once
// The thrift shop's introduction: started as the shared template's (the idle board screen with
// its button, or its view already open, which skips the first step), the first picture closed,
// then three pictures together until the last one is closed. The second and third exist once
// per shop currency: their addresses end in the remote "ThriftShopCurrency", read when the
// phase is built. Only a known currency's name is used there (any other text could name some
// other template), and only one whose pictures ship; anything else logs and falls back to the
// thrift points, so a changed setting never leaves the tutorial without its pictures.
#include <memory>
#include <string>
#include <string_view>

#include "platform/di/Deps.h"
#include "tutorial/definitions/events/EventTutorialSteps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Engine {
class ContentSystem;
}
namespace Pebblefen::Core {
class IServerSettings;
}

namespace Pebblefen::Tutorial::Definition {

class ThriftShopnEventTutorial final : public TutorialDefinition {
public:
    static constexpr const char* kDefaultCurrency = "ThriftShopPoints";

    using Deps = Di::Deps<Triggers, Find, Actions, Di::Optional<Framework::Ui::IViewDisplayManager>,
                          Core::IServerSettings, Di::Optional<Engine::ContentSystem>>;
    // Without the content system (a test's world) every known currency counts as shipped.
    ThriftShopnEventTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                             std::shared_ptr<Actions> actions,
                             std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                             std::shared_ptr<Core::IServerSettings> serverSettings,
                             Di::Optional<Engine::ContentSystem> content = {});

    std::string EventName() const { return "ThriftShopEvent"; }
    // The currency part of the pictures' addresses: the setting when it is the exact name of a
    // currency (letters, digits and underscores only), else the thrift points.
    static std::string ScreenCurrency(std::string_view setting);

protected:
    TutorialPhase Build() override;

private:
    EventTutorialSteps steps_;
    std::shared_ptr<Core::IServerSettings> serverSettings_;
    std::shared_ptr<Engine::ContentSystem> content_;
};

}  // namespace Pebblefen::Tutorial::Definition

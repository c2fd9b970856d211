#pragma once
// Makes layered portraits for the views that hold a slot for one: a copy of the template
// "SocialPortraitLarge" sized to the slot.
#include <memory>

#include "platform/di/Deps.h"
#include "ui/IAvatarPortraits.h"

namespace Pebblefen::Framework::Ui {
class ViewInstantiator;
}

namespace Pebblefen::Social {

class AvatarPortraits final : public Ui::IAvatarPortraits {
public:
    static constexpr const char* TemplateAddress = "SocialPortraitLarge";
    using Interfaces = Di::Interfaces<Ui::IAvatarPortraits>;
    using Deps = Di::Deps<Framework::Ui::ViewInstantiator>;
    explicit AvatarPortraits(std::shared_ptr<Framework::Ui::ViewInstantiator> instantiator)
        : instantiator_(std::move(instantiator)) {}

    Ui::AvatarPortrait* Attach(Engine::GameObject& slot, bool showOwnAvatar) override;

private:
    std::shared_ptr<Framework::Ui::ViewInstantiator> instantiator_;
};

}  // namespace Pebblefen::Social

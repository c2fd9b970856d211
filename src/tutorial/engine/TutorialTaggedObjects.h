#pragma once
// The tag registry: which scene object carries each tutorial tag, for the tutorials' finders, the
// hints and the dialogs' "complete task". Objects register through their TutorialTag component
// (by its two signals, from any scene under the preload scene) and unregister when they are
// destroyed. Entries are handles that know when their object is gone: a lookup never gives a
// destroyed object. One instance, in the preload scene's container, emptied when it starts.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/GameObject.h"
#include "tasks/ITaggedObjects.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Tutorial {

class TutorialTaggedObjects : public Di::IInitializable, public Tasks::ITaggedObjects {
public:
    using Interfaces = Di::Interfaces<Tasks::ITaggedObjects>;
    using Deps = Di::Deps<Di::SignalBus>;
    explicit TutorialTaggedObjects(std::shared_ptr<Di::SignalBus> signals);

    void Initialize() override;
    // Logs "Tutorial Tag Registered {tag}"; the later registration of a name replaces the earlier.
    void RegisterTag(const std::string& tag, Engine::Ref<Engine::GameObject> object);
    void UnregisterTag(const std::string& tag, const Engine::Ref<Engine::GameObject>& onlyIf = {});
    // The live object of that tag; null when there is none or it has been destroyed.
    Engine::GameObject* FindWithTag(std::string_view tag) const override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::map<std::string, Engine::Ref<Engine::GameObject>, std::less<>> taggedObjects_;
    Di::Subscription registered_;
    Di::Subscription unregistered_;
};

}  // namespace Pebblefen::Tutorial

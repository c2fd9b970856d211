/*
 * Copies a template through the runtime's scene manager and injects the copy from the container
 * given at construction; a container without a runtime leads to Di::ResolveError.
 */
#include "framework/ui/ViewInstantiator.h"

#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Framework::Ui {

std::shared_ptr<ViewInstantiator> ViewInstantiator::Create(Di::Container& container) {
    return std::make_shared<ViewInstantiator>(container);
}

Engine::GameObject& ViewInstantiator::Instantiate(const std::string& address, Engine::GameObject& parent,
                                                  bool inactive) {
    auto* runtime = container_.GetRuntime();
    if (!runtime)
        throw Di::ResolveError("The copy of '" + address + "' needs an engine runtime; " + container_.Name() +
                               " has none");
    return runtime->Scenes().Instantiate(address, &parent, [&](Engine::GameObject& copy) {
        // Switching off comes before injection, so the copy is already inactive when its
        // components get their services.
        if (inactive) copy.SetActive(false);
        container_.InjectTree(copy);
    });
}

}  // namespace Pebblefen::Framework::Ui

#pragma once
#include <memory>
#include <string>

#include "platform/di/Container.h"
#include "platform/di/Errors.h"
#include "platform/engine/Component.h"

namespace Pebblefen::Board {

// The scene's component of type T, injected when its binding is first asked for. The board's
// scene components are not injected by the scene pass: the scenes that hold them still load
// in a game without the board installed, where the components then stay inert.
template <class T>
Di::BindingBuilder<T> BindSceneComponent(Di::Container& c) {
    auto binding = c.BindInterfacesAndSelfTo<T>();
    binding.FromMethod([](Di::Container& owner) -> std::shared_ptr<T> {
        for (auto& component :
             owner.SceneComponents([](Engine::Component& x) { return dynamic_cast<T*>(&x) != nullptr; })) {
            auto found = std::dynamic_pointer_cast<T>(component);
            owner.Inject(*found);
            return found;
        }
        throw Di::ResolveError("no " + Engine::TypeName<T>() + " component in the scene of " + owner.Name());
    });
    return binding;
}

}  // namespace Pebblefen::Board

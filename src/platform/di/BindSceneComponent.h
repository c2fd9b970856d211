#pragma once
// A scene component bound under its interfaces and itself, found and injected when its binding
// is first asked for:
//
//   Di::BindSceneComponent<TopBarView>(container).AsSingle().NonLazy();
//
// Unlike .FromComponentInScene(), which leaves the injection to the scene pass (components
// registered with PF_INJECTABLE_COMPONENT), the component is injected here through its own
// Construct. A subsystem whose components are plain PF_COMPONENTs binds them this way, so that
// the scenes holding them still load in a game without that subsystem installed, where the
// components then stay inert. A scene without the component fails the request, naming the type
// and the container.
#include <memory>
#include <string>

#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/Errors.h"
#include "platform/engine/Component.h"

namespace Di {

template <class T>
BindingBuilder<T> BindSceneComponent(Container& c) {
    auto binding = c.BindInterfacesAndSelfTo<T>();
    binding.FromMethod([](Container& owner) -> std::shared_ptr<T> {
        for (auto& component :
             owner.SceneComponents([](Engine::Component& x) { return dynamic_cast<T*>(&x) != nullptr; })) {
            auto found = std::dynamic_pointer_cast<T>(component);
            owner.Inject(*found);
            return found;
        }
        throw ResolveError("no " + Engine::TypeName<T>() + " component in the scene of " + owner.Name());
    });
    return binding;
}

}  // namespace Di

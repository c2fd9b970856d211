#pragma once
// Makes view copies from templates inside the scene of a container, injected by it, so item
// views of lists get their services like every other view.
//
// Binding (the user-interface scene's container):
//   Container.Bind<ViewInstantiator>().FromMethod(&ViewInstantiator::Create);
#include <memory>
#include <string>

namespace Di {
class Container;
}
namespace Engine {
class GameObject;
}

namespace Pebblefen::Framework::Ui {

class ViewInstantiator {
public:
    explicit ViewInstantiator(Di::Container& container) : container_(container) {}
    static std::shared_ptr<ViewInstantiator> Create(Di::Container& container);

    // A copy of the template at `address` under `parent`, injected; switched off when
    // `inactive`, before any of its hooks run.
    Engine::GameObject& Instantiate(const std::string& address, Engine::GameObject& parent, bool inactive);

private:
    Di::Container& container_;
};

}  // namespace Pebblefen::Framework::Ui

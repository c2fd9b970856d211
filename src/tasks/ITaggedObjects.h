#pragma once
// Scene objects found by their tutorial tag (the name a TutorialTag gives them), as the dialogs'
// "complete task" needs them. The tutorial's tag registry serves it; it never gives an object
// that has been destroyed.
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Pebblefen::Tasks {

class ITaggedObjects {
public:
    virtual ~ITaggedObjects() = default;
    // The live object registered under `tag`, or null.
    virtual Engine::GameObject* FindWithTag(std::string_view tag) const = 0;
};

}  // namespace Pebblefen::Tasks

#pragma once
// A scene object looked up when it is needed; null when there is none (or it is gone).
namespace Engine {
class GameObject;
}

namespace Pebblefen::Tutorial {

class ObjectFinder {
public:
    virtual ~ObjectFinder() = default;
    virtual Engine::GameObject* GetObject() = 0;
};

}  // namespace Pebblefen::Tutorial

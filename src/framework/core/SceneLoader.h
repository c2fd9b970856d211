#pragma once
// A scene component that replaces the open scenes with `sceneToLoad` when it starts (a scene
// whose only job is to hand over to another). An empty name logs an error and loads nothing.
#include <string>

#include "platform/engine/Component.h"

class SceneLoader : public Engine::Component {
public:
    std::string sceneToLoad;

    void Start() override;
};

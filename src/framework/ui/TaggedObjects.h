#pragma once
// Scene objects found by tag ("Canvas", "DeclarativeUiRoot"), across every loaded scene.
#include <string_view>

namespace Engine {
class GameObject;
class SceneManager;
}  // namespace Engine

namespace Pebblefen::Framework::Ui {

// The first object carrying `tag`, inactive ones included, in scene load order and depth-first
// within a scene; null when there is none.
Engine::GameObject* FindTaggedObject(const Engine::SceneManager& scenes, std::string_view tag);

}  // namespace Pebblefen::Framework::Ui

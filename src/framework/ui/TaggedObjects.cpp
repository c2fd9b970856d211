/*
 * Searches the root objects of each loaded scene for a tag and stops at the first match.
 */
#include "framework/ui/TaggedObjects.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace Pebblefen::Framework::Ui {

Engine::GameObject* FindTaggedObject(const Engine::SceneManager& scenes, std::string_view tag) {
    const Engine::GameObject* found = nullptr;
    for (auto* scene : scenes.LoadedScenes()) {
        for (auto& root : scene->Roots()) {
            root->Visit(
                [&](const Engine::GameObject& o) {
                    if (o.tag == tag) found = &o;
                    // Returns true only while nothing is found, so the walk can end at the first
                    // match.
                    return found == nullptr;
                },
                true);
            if (found) return const_cast<Engine::GameObject*>(found);
        }
    }
    return nullptr;
}

}  // namespace Pebblefen::Framework::Ui

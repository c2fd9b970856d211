#pragma once
// Helpers for views that rebuild a list of scene objects: clear the old items, hang new ones.
//
//   SceneUtil::ClearChildren(*content);
//   for (const auto& entry : entries) SceneUtil::PopulateList<FeedEntryView>(*content, makeEntry).Show(entry);
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/GameObject.h"

namespace Pebblefen::Framework::Core {

class SceneUtil {
public:
    // Destroys every direct child of `object` at once (their hooks run now, not at the end of
    // the frame), in sibling order. Children of an object outside any scene are let go.
    static void ClearChildren(Engine::GameObject& object);

    // Makes one list item with `factory` (returning T& or T*, T a component or a scene object),
    // moves it under `parent` keeping where it stands in the world, and sets its local scale to
    // 1, so it takes the parent's scale. Throws std::invalid_argument when the factory gives
    // nothing or a component without an object.
    template <class T, class Factory>
    static T& PopulateList(Engine::GameObject& parent, Factory&& factory) {
        T& item = Deref<T>(std::forward<Factory>(factory)());
        if constexpr (std::is_base_of_v<Engine::GameObject, T>) {
            AttachListItem(item, parent);
        } else {
            Engine::GameObject* owner = item.Owner();
            if (!owner) Fail();
            AttachListItem(*owner, parent);
        }
        return item;
    }

    // Under `parent`, same world position and rotation, local scale 1.
    static void AttachListItem(Engine::GameObject& item, Engine::GameObject& parent);

private:
    template <class T, class R>
    static T& Deref(R&& made) {
        if constexpr (std::is_pointer_v<std::remove_cvref_t<R>>) {
            if (!made) Fail();
            return *made;
        } else if constexpr (requires { made.get(); }) {
            if (!made) Fail();
            return *made;
        } else {
            return made;
        }
    }
    [[noreturn]] static void Fail();
};

}  // namespace Pebblefen::Framework::Core

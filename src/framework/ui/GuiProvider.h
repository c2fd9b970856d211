#pragma once
// Declarative views by their class: a view registers itself and others look it up by type.
#include <map>
#include <typeindex>

#include "framework/ui/DeclarativeView.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Framework::Ui {

class GuiProvider {
public:
    template <class T>
    void Register(T& view) {
        guiLookup[std::type_index(typeid(T))] = view.template SelfRef<DeclarativeView>();
    }
    // The view registered for T; null when none is (or it was destroyed).
    template <class T>
    T* Get() const {
        auto it = guiLookup.find(std::type_index(typeid(T)));
        return it == guiLookup.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
    }

    std::map<std::type_index, Engine::Ref<DeclarativeView>> guiLookup;
};

}  // namespace Pebblefen::Framework::Ui

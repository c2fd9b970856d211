/*
 * Throws for a required field that is unset, naming the view by its runtime class, so a check
 * through the base reference still reports the derived view.
 */
#include "framework/ui/RequiredViewField.h"

#include <stdexcept>
#include <string>

#include "platform/base/TypeName.h"
#include "platform/engine/GameObject.h"

namespace Pebblefen::Framework::Ui {

void RequiredViewField::Check(const Engine::Component& view, std::string_view field, bool isSet) {
    if (isSet) return;
    auto* owner = view.Owner();
    throw std::runtime_error(Engine::ShortTypeName(typeid(view)) + " '" + (owner ? owner->Name() : std::string()) +
                             "': required field '" + std::string(field) + "' is not set");
}

}  // namespace Pebblefen::Framework::Ui

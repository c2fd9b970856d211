#include "framework/ui/ViewChildren.h"

#include <stdexcept>

#include "platform/base/TypeName.h"

namespace Pebblefen::Framework::Ui {

namespace {
// A view sits on its template's root object, so that object's name names the template.
std::string TemplateName(const Engine::Component& view) {
    auto* owner = view.Owner();
    return owner ? owner->Name() : std::string("?");
}
}  // namespace

void FailMissingPart(const Engine::Component& view, std::string_view what) {
    throw std::runtime_error("Template '" + TemplateName(view) + "' of view " + Engine::ShortTypeName(typeid(view)) +
                             " has no " + std::string(what));
}

Engine::GameObject& RequireChild(const Engine::Component& view, std::string_view path) {
    auto* owner = view.Owner();
    auto* child = owner ? owner->Find(path) : nullptr;
    if (!child) FailMissingPart(view, "child '" + std::string(path) + "'");
    return *child;
}

}  // namespace Pebblefen::Framework::Ui

#pragma once
// Views bind to the children of their template by name. A child the view needs and the
// template lacks is a load error naming the template and the view class:
//   "Template 'pnlQuestionPopup' of view QuestionPopupView has no child 'Window/btnYes'"
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Tesk::Core::Views {

// The descendant of the view's object at `path`; throws std::runtime_error when it is missing.
Engine::GameObject& RequireChild(const Engine::Component& view, std::string_view path);
// The error for a missing part (a child, or a component on it).
[[noreturn]] void FailMissingPart(const Engine::Component& view, std::string_view what);

template <class C>
C& RequireChildComponent(const Engine::Component& view, std::string_view path) {
    auto& child = RequireChild(view, path);
    auto* c = child.GetComponent<C>();
    if (!c) FailMissingPart(view, "a component on child '" + std::string(path) + "' of the needed type");
    return *c;
}

}  // namespace Tesk::Core::Views

#pragma once
// Views bind to the children of their template by name. A child the view needs and the
// template lacks is a load error naming the template and the view class:
//   "Template 'pnlQuestionPopup' of view QuestionPopupView has no child 'Window/btnYes'"
// Views that fill optional parts of a template look them up leniently instead (Child,
// ChildComponent, SetText, ShowChild): a path that names nothing gives null and sets nothing.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Framework::Ui {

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

// The descendant of the view's object at `path`, or null.
inline Engine::GameObject* Child(Engine::Component& view, const std::string& path) {
    return view.Owner() ? view.Owner()->Find(path) : nullptr;
}

template <class T>
T* ChildComponent(Engine::Component& view, const std::string& path) {
    auto* o = Child(view, path);
    return o ? o->GetComponent<T>() : nullptr;
}

inline void SetText(Engine::Component& view, const std::string& path, const std::string& text) {
    if (auto* t = ChildComponent<Engine::Text>(view, path)) t->text = text;
}

inline void ShowChild(Engine::Component& view, const std::string& path, bool active) {
    if (auto* o = Child(view, path)) o->SetActive(active);
}

}  // namespace Pebblefen::Framework::Ui

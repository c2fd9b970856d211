#pragma once
// An observable field of a declarative view (a check box's state, a button's disabled flag):
// the layout listens to it, and the view's code writes it. Writing the value it holds tells
// nobody.
//
//   ViewField<bool> IsButtonDisabled{true};
//   IsButtonDisabled.Changed().AddListener([ok](bool disabled) { ok->interactable = !disabled; }, Lifetime());
#include <utility>

#include "platform/ui/UiEvent.h"

namespace Pebblefen::Framework::Ui {

template <class T>
class ViewField {
public:
    ViewField() = default;
    explicit ViewField(T value) : value_(std::move(value)) {}

    const T& Get() const { return value_; }
    void Set(T value) {
        if (value_ == value) return;
        value_ = std::move(value);
        changed_.Invoke(value_);
    }
    Engine::UiEvent<T>& Changed() { return changed_; }

private:
    T value_{};
    Engine::UiEvent<T> changed_;
};

}  // namespace Pebblefen::Framework::Ui

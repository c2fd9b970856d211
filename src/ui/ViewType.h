#pragma once
// A view class as the view signals name it: its C++ type, its short name (the class name
// without namespaces, also the default address of its template and the key of its single
// instance), whether it is one of the older declarative views or a canvas view, and how to find
// a component of that class (subclasses included) on a scene object.
//
//   Signals.Fire(SignalView::ShowViewSignal{.ViewToShow = ViewType::Of<MessageView>(), .Data = message});
//
// A view class that is preloaded by name registers itself (PF_SIGNAL_VIEW in SignalView.h), so
// the loader can name views of features it does not link against.
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/engine/GameObject.h"

namespace Pebblefen::Ui {

// Which set-up a view needs when it is made from its template; inherited by subclasses. A view
// class declares `static constexpr DynamicViewType DynamicView = DynamicViewType::Canvas;` to
// skip the declarative layout set-up.
struct DynamicViewAttribute {
    enum class DynamicViewType { Declarative = 0, Canvas = 1 };
};
using DynamicViewType = DynamicViewAttribute::DynamicViewType;

class ViewType {
public:
    using Finder = Engine::Component* (*)(const Engine::GameObject&);

    ViewType() = default;

    template <class T>
    static ViewType Of() {
        ViewType t;
        t.type_ = std::type_index(typeid(T));
        t.name_ = ShortName(t.type_);
        t.kind_ = KindOf<T>();
        t.find_ = &FindComponent<T>;
        return t;
    }
    // A registered view class by its short name; an empty type when none is registered.
    static ViewType Named(std::string_view name);
    // False (the first stays) when the name is taken.
    static bool Register(const ViewType& type);
    // Puts `type` under its name whoever holds it, and gives the one it replaced (empty for
    // none): a test's stand-in for a view the linked libraries also register, which ever came
    // first. Replacing with the one given back restores the registry.
    static ViewType Replace(const ViewType& type);
    // Takes the name out (a stand-in that held it alone).
    static void Unregister(std::string_view name);
    // The class name without namespaces: "Pebblefen::Shop::ShopViewNew" -> "ShopViewNew".
    static std::string ShortName(std::type_index type);

    bool IsEmpty() const { return find_ == nullptr; }
    std::type_index Type() const { return type_; }
    const std::string& Name() const { return name_; }
    DynamicViewType Kind() const { return kind_; }
    // The first component of this class (or a subclass) on the object; null when none.
    Engine::Component* FindOn(const Engine::GameObject& object) const { return find_ ? find_(object) : nullptr; }
    // Whether `type` is exactly this class.
    bool IsExactly(std::type_index type) const { return type == type_; }

    bool operator==(const ViewType& o) const { return type_ == o.type_; }

private:
    template <class T>
    static DynamicViewType KindOf() {
        if constexpr (requires { T::DynamicView; })
            return T::DynamicView;
        else
            return DynamicViewType::Declarative;
    }
    template <class T>
    static Engine::Component* FindComponent(const Engine::GameObject& object) {
        return object.GetComponent<T>();
    }

    std::type_index type_ = std::type_index(typeid(void));
    std::string name_;
    DynamicViewType kind_ = DynamicViewType::Declarative;
    Finder find_ = nullptr;
};

}  // namespace Pebblefen::Ui

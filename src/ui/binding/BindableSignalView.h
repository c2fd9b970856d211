#pragma once
// The base of the canvas views: a signal view whose state lives in BindableProperty and
// BindableList fields of its own and reaches the scene through its binding context. The
// concrete view makes every binding in SetupBindings, which runs once, when the view first
// becomes active (before its first frame); all of them are undone, and the rows its list
// bindings made destroyed, when the view is destroyed.
//
//   class RewardHistoryView : public BindableSignalView {
//       BindableProperty<std::string> Title{"History"};
//       BindableList<std::shared_ptr<RewardRecord>> Rows;
//       void SetupBindings() override {
//           BindText(Title, titleText);
//           BindList<std::shared_ptr<RewardRecord>, RewardRow>(Rows, rowsContainer);
//       }
//       void SetData(const std::any& data) override { Rows.Replace(...); }
//   };
//
// SetData may run before the view starts; what it writes waits in the fields and shows the
// moment the bindings are made. Hiding the view leaves its bindings alone, so a hidden view
// stays current. A view that overrides Start or OnDestroy calls the base's.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/SignalView.h"
#include "ui/binding/BindingContext.h"

namespace Pebblefen::Ui {

class BindableSignalView : public SignalView {
public:
    static constexpr DynamicViewType DynamicView = DynamicViewType::Canvas;

    void Construct(std::shared_ptr<BindingContext> ctx, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener);

    void Start() override;
    void OnDestroy() override;

protected:
    virtual void SetupBindings() = 0;
    // Undoes every binding and destroys the rows the list bindings made (fixed pools stay).
    void DisposeBindings();

    template <class T>
    void Bind(BindableProperty<T>& property, std::type_identity_t<std::function<void(const T&)>> onChanged) {
        Ctx().Bind<T>(property, std::move(onChanged));
    }
    void BindText(BindableProperty<std::string>& property, Engine::Text* text) { Ctx().BindText(property, text); }
    void BindActive(BindableProperty<bool>& property, Engine::GameObject* target) {
        Ctx().BindActive(property, target);
    }
    void BindSprite(BindableProperty<std::shared_ptr<Engine::Sprite>>& property, Engine::Image* image) {
        Ctx().BindSprite(property, image);
    }
    void BindInteractable(BindableProperty<bool>& property, Engine::Selectable* control) {
        Ctx().BindInteractable(property, control);
    }
    template <class TData, class TView>
    void BindList(BindableList<TData>& list, Engine::GameObject* container) {
        Ctx().BindList<TData, TView>(list, container);
    }
    template <class TData>
    void BindList(BindableList<TData>& list, Engine::GameObject* container,
                  std::type_identity_t<BindingContext::ItemBinder<TData>> bindItem) {
        Ctx().BindList<TData>(list, container, std::move(bindItem));
    }
    template <class TData, class TView>
    void BindList(BindableList<TData>& list, Engine::GameObject* container, Engine::GameObject* itemTemplate) {
        Ctx().BindList<TData, TView>(list, container, itemTemplate);
    }
    template <class TData>
    void BindList(BindableList<TData>& list, Engine::GameObject* container, Engine::GameObject* itemTemplate,
                  std::type_identity_t<BindingContext::ItemBinder<TData>> bindItem) {
        Ctx().BindList<TData>(list, container, itemTemplate, std::move(bindItem));
    }
    template <class TData, class TView>
    void BindList(BindableList<TData>& list, Engine::GameObject* container,
                  std::type_identity_t<BindingContext::TemplateSelector<TData>> templateSelector) {
        Ctx().BindList<TData, TView>(list, container, std::move(templateSelector));
    }
    template <class TData>
    void BindList(BindableList<TData>& list, Engine::GameObject* container,
                  std::type_identity_t<BindingContext::TemplateSelector<TData>> templateSelector,
                  std::type_identity_t<BindingContext::ItemBinder<TData>> bindItem) {
        Ctx().BindList<TData>(list, container, std::move(templateSelector), std::move(bindItem));
    }
    template <class TData, class TView>
    void BindFixedList(BindableList<TData>& list, const std::vector<Engine::GameObject*>& pool) {
        Ctx().BindFixedList<TData, TView>(list, pool);
    }
    template <class TData>
    void BindFixedList(BindableList<TData>& list, const std::vector<Engine::GameObject*>& pool,
                       std::type_identity_t<BindingContext::ItemBinder<TData>> bindItem) {
        Ctx().BindFixedList<TData>(list, pool, std::move(bindItem));
    }

    // The view's context; a view that was never injected gets an empty one (and an error line),
    // whose template lists cannot make rows.
    BindingContext& Ctx();

private:
    std::shared_ptr<BindingContext> ctx_;
};

}  // namespace Pebblefen::Ui

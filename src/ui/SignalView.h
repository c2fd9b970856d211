#pragma once
// The base of every view that features open by signal. A feature never holds a view: it fires
//
//   Signals.Fire(SignalView::ShowViewSignal{.ViewToShow = ViewType::Of<MessageView>(), .Data = message});
//
// and DynamicViewPresenter finds or makes the one instance of that view and hands it the
// signal. The view takes the signal's priority, joins the display queue and receives the data
// in SetData; a signal with RefreshDataOnly only passes new data to a view that is open.
// HideViewSignal takes the view off the screen (it stays queued when it was not on top);
// CloseViewSignal also drops it from the queue.
//
// A concrete view implements SetData and registers with PF_SIGNAL_VIEW (below), which also
// accepts the base's template fields "DisableOverlay" and "supportsPromo". A view that needs
// services of its own declares a Construct taking them followed by the base's, and passes
// those on to SignalView::Construct.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/AbstractQueuedView.h"
#include "framework/ui/ISharedOverlayView.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/di/Deps.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/PointerEvents.h"
#include "ui/ViewType.h"

namespace Engine {
class CanvasGroup;
class Tweener;
}  // namespace Engine

namespace Pebblefen::Ui {

class DynamicViewPresenter;

class SignalView : public Framework::Ui::AbstractQueuedView,
                   public Engine::IBeginDragHandler,
                   public Engine::IEndDragHandler {
public:
    struct ShowViewSignal {
        ViewType ViewToShow;
        // The template's address; when set it is also the cache key, so one class can have
        // several templates.
        std::string PrefabName;
        std::any Data;
        bool RefreshDataOnly = false;
        bool OverlayClickClosesView = true;
        int Priority = 0;

        const std::string& Key() const { return PrefabName.empty() ? ViewToShow.Name() : PrefabName; }
    };
    struct HideViewSignal {
        ViewType ViewToHide;
        std::string PrefabName;
        const std::string& Key() const { return PrefabName.empty() ? ViewToHide.Name() : PrefabName; }
    };
    struct CloseViewSignal {
        ViewType ViewToClose;
        std::string PrefabName;
        const std::string& Key() const { return PrefabName.empty() ? ViewToClose.Name() : PrefabName; }
    };

    static constexpr DynamicViewType DynamicView = DynamicViewType::Declarative;
    static constexpr double OverlayFadeSeconds = 0.3;
    static constexpr const char* PopupsLayer = "Popups";

    void Construct(std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    // Queues the view and, unless DisableOverlay, switches the overlay on (when not blocked).
    void Show() override;
    // Does nothing unless the view's exact class is the signal's ViewToShow.
    void Show(const ShowViewSignal& signal);
    // Fades the overlay out, then hides the view and runs `onComplete`.
    void FadeOverlayAndHide(std::function<void()> onComplete = {});

    bool IsDragging() const { return isDragging_; }
    // The RefreshDataOnly flag of the signal that delivered the current data.
    bool RefreshOnly() const { return refreshOnly_; }

    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;

    // The view wants no dim overlay behind it.
    bool DisableOverlay = false;
    bool WantsOverlay() const override { return !DisableOverlay; }

protected:
    // Registers the view under its class name, so the loader shows a view placed in the scene
    // without loading another.
    void Initialize() override;
    virtual void SetData(const std::any& data) = 0;

    Framework::Ui::ISharedOverlayView* OverlayView() const { return overlayView_.get(); }

private:
    Engine::CanvasGroup* OverlayGroup() const;
    void DrawCanvasesOnPopups();

    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView_;
    std::shared_ptr<DynamicViewPresenter> viewPresenter_;
    Di::Optional<Engine::Tweener> tweener_;
    bool isDragging_ = false;
    bool refreshOnly_ = false;
};

}  // namespace Pebblefen::Ui

// Registers a concrete signal view as a component (with the base's template fields) and as a
// view class the loader can name:
//   PF_SIGNAL_VIEW(MessageView, "MessageView", .Field("Title", &MessageView::Title));
#define PF_SIGNAL_VIEW(Type, Name, ...)                                                                                \
    PF_INJECTABLE_COMPONENT(Type, Name,                                                                                \
                            .Field("DisableOverlay", static_cast<bool Type::*>(&Type::DisableOverlay))                 \
                                .Field("supportsPromo", static_cast<bool Type::*>(&Type::supportsPromo)) __VA_ARGS__); \
    [[maybe_unused]] static const bool PF_CONCAT(pfSignalViewRegistered_, __LINE__) =                                  \
        ::Pebblefen::Ui::ViewType::Register(::Pebblefen::Ui::ViewType::Of<Type>())

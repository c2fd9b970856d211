#pragma once
// The one loader of the signal views. It keeps one instance of every view key (the template
// address when a signal names one, else the class name), makes it on first use from the view
// template under "Templates/Views/", preloads the views needed soon, and hands every show,
// hide and close signal to its view.
//
// Start-up: show signals that arrive before the welcome-back gift view has been preloaded wait
// and are then shown in arrival order. However that preload ends (done, skipped or failed),
// the loader stops deferring, and each waiting signal is shown on its own: one that fails is
// logged and the others still come. A hide or close signal does not cancel a show that is
// still waiting: the view is shown when the waiting signals are replayed.
//
// A key is new, loading (with the show signal to carry out when it has loaded, if any) or
// loaded; a later show signal replaces the one waiting for a load, and a hide or close signal
// drops it. A template that cannot be made leaves the key new, so the next signal tries again.
//
// Binding (one instance, created when the user-interface container starts):
//   Container.BindInterfacesAndSelfTo<DynamicViewPresenter>().FromMethod(&DynamicViewPresenter::Create).NonLazy();
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/IAssetLoads.h"
#include "framework/ui/ISharedOverlayView.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/SignalBus.h"
#include "platform/di/Subscription.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "ui/ICollectionResolver.h"
#include "ui/IEventSchedule.h"
#include "ui/SignalView.h"
#include "ui/ViewType.h"

namespace Di {
class Container;
}

namespace Pebblefen::Ui {

class DynamicViewPresenter final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* TemplateFolder = "Templates/Views/";
    static constexpr const char* RegionPath = "PebblefenMvp/UserInterface/Region";
    static constexpr const char* CriticalView = "WelcomeBackGiftView";
    // The object layer named "Canvas".
    static constexpr int CanvasLayer = 5;
    static constexpr int PreloadMemoryMb = 5120;

    DynamicViewPresenter(std::shared_ptr<Di::SignalBus> signalBus,
                         std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                         std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                         std::shared_ptr<Framework::Ui::IAssetLoads> loads, std::shared_ptr<Engine::Runtime> runtime,
                         Di::Optional<Engine::DeviceInfo> device, Di::Optional<IEventSchedule> eventSchedule,
                         Di::Optional<ICollectionResolver> collectionResolver, Di::Container& container);
    ~DynamicViewPresenter() override;
    // The presenter with its dependencies from `container`, through which it also injects the
    // views it makes: the signal bus, the overlay, the display manager, the asset loads and the
    // runtime, and, when bound, the device facts, the event schedule and the collection resolver.
    static std::shared_ptr<DynamicViewPresenter> Create(Di::Container& container);

    // Subscribes the three view signals and starts the start-up preloading.
    void Initialize() override;
    void Dispose() override;

    // Ends when the view is loaded or skipped. `address` empty: the class name. A name that
    // no view class registered is skipped with a warning.
    Async::Task<void> PreloadView(std::string viewName, std::string address = {});
    // Registers a view object under a key, unless the key is taken.
    void AddPreloadedView(const std::string& key, Engine::GameObject& view);

    // Views are preloaded on every device but Android ones with 5120 MB of memory or less.
    static bool PreloadAllowed(std::string_view platform, int systemMemoryMb);
    // The part of an event identifier before its first "__".
    static std::string EventPrefix(std::string_view eventId);

    bool IsLoaded(const std::string& key) const;
    bool IsLoading(const std::string& key) const;
    bool CriticalPreloadsDone() const { return criticalPreloadsDone_; }
    std::size_t DeferredCount() const { return deferredSignals_.size(); }

private:
    using ShowViewSignal = SignalView::ShowViewSignal;

    void ShowViewWithSignal(const ShowViewSignal& signal);
    void HideView(const SignalView::HideViewSignal& signal);
    void CloseView(const SignalView::CloseViewSignal& signal);
    SignalView* LoadedView(const std::string& key, const ViewType& type);

    Async::Task<void> Preload();
    Async::Task<void> PreloadEvents();
    Async::Task<void> ShowView(ShowViewSignal signal);
    Async::Task<void> LoadView(ViewType type, std::string address, std::string key,
                               std::optional<ShowViewSignal> signal);
    Async::Task<Engine::Ref<Engine::GameObject>> CreateViewInstance(ViewType type, std::string address);
    bool PreloadAllowed() const;
    void Start(Async::Task<void> task, std::string name);

    std::shared_ptr<Di::SignalBus> signalBus_;
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView_;
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager_;
    std::shared_ptr<Framework::Ui::IAssetLoads> loads_;
    std::shared_ptr<Engine::Runtime> runtime_;
    Di::Optional<Engine::DeviceInfo> device_;
    Di::Optional<IEventSchedule> eventSchedule_;
    Di::Optional<ICollectionResolver> collectionResolver_;
    Di::Container& container_;

    std::map<std::string, Engine::Ref<Engine::GameObject>> loadedViews_;
    std::map<std::string, std::optional<ShowViewSignal>> loadingViews_;
    bool criticalPreloadsDone_ = false;
    std::vector<ShowViewSignal> deferredSignals_;
    std::vector<Di::Subscription> subscriptions_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Ui

/*
 * Creates views on demand from templates, keeps them for reuse, and shows, hides or closes them as
 * signals ask. Work runs as scheduler tasks tied to alive_. ShowView either shows a cached view or
 * hands over to LoadView, which creates and caches one and then calls ShowView again for the
 * signal still waiting. loadingViews_ joins the two: an entry means a load is running, and its
 * optional signal is what to show when the load ends. Signals that arrive before the critical
 * preload is over wait in deferredSignals_.
 */
#include "ui/DynamicViewPresenter.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/ui/AssetTypeRegistry.h"
#include "framework/ui/DeclarativeLayoutRoot.h"
#include "framework/ui/DeclarativeView.h"
#include "framework/ui/TaggedObjects.h"
#include "framework/ui/TemplateAsset.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/Container.h"

namespace Pebblefen::Ui {

namespace {

// The views of running events worth preloading: a row is kept when its event word occurs in
// the name of any active event.
struct EventView {
    const char* view;
    // Matched as a part of the name, so one event word can select several rows; "Collection"
    // selects three.
    const char* eventWord;
};
constexpr EventView kEventViews[] = {
    {"EndgameEventView", "EndgameEvent"},
    {"CollectionsListView", "Collection"},
    {"CollectionOpenCrystalBallView", "Collection"},
    {"CollectionFinalRewardView", "Collection"},
    {"CardPackEventView", "CardPackEvent"},
};
// Preloaded after the critical view, one after the other.
constexpr const char* kLaterViews[] = {"ShopViewNew", "SettingsView", "TaskRequirementView"};
constexpr const char* kAfterEventViews = "TipJarRewardTrackTileEventView";

// Turns a stored exception into log text; a null pointer gives an empty string.
std::string Describe(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
    return {};
}

}  // namespace

DynamicViewPresenter::DynamicViewPresenter(
    std::shared_ptr<Di::SignalBus> signalBus, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
    std::shared_ptr<Framework::Ui::IAssetLoads> loads, std::shared_ptr<Engine::Runtime> runtime,
    Di::Optional<Engine::DeviceInfo> device, Di::Optional<IEventSchedule> eventSchedule,
    Di::Optional<ICollectionResolver> collectionResolver, Di::Container& container)
    : signalBus_(std::move(signalBus)),
      overlayView_(std::move(overlayView)),
      viewDisplayManager_(std::move(viewDisplayManager)),
      loads_(std::move(loads)),
      runtime_(std::move(runtime)),
      device_(std::move(device)),
      eventSchedule_(std::move(eventSchedule)),
      collectionResolver_(std::move(collectionResolver)),
      container_(container) {}

DynamicViewPresenter::~DynamicViewPresenter() = default;

std::shared_ptr<DynamicViewPresenter> DynamicViewPresenter::Create(Di::Container& c) {
    Di::Container::RequesterScope requester(c, typeid(DynamicViewPresenter));
    // Braces: the dependencies resolve in the order they are listed.
    return std::shared_ptr<DynamicViewPresenter>(new DynamicViewPresenter{
        c.Resolve<Di::SignalBus>(), c.Resolve<Framework::Ui::ISharedOverlayView>(),
        c.Resolve<Framework::Ui::IViewDisplayManager>(), c.Resolve<Framework::Ui::IAssetLoads>(),
        c.Resolve<Engine::Runtime>(), Di::Optional<Engine::DeviceInfo>(c.TryResolve<Engine::DeviceInfo>()),
        Di::Optional<IEventSchedule>(c.TryResolve<IEventSchedule>()),
        Di::Optional<ICollectionResolver>(c.TryResolve<ICollectionResolver>()), c});
}

void DynamicViewPresenter::Initialize() {
    // Subscribed before the preload starts, so a signal that arrives during it is kept and not
    // missed. The handlers capture this object, and Dispose drops them.
    subscriptions_.push_back(
        signalBus_->Subscribe<ShowViewSignal>([this](const ShowViewSignal& s) { ShowViewWithSignal(s); }));
    subscriptions_.push_back(signalBus_->Subscribe<SignalView::HideViewSignal>(
        [this](const SignalView::HideViewSignal& s) { HideView(s); }));
    subscriptions_.push_back(signalBus_->Subscribe<SignalView::CloseViewSignal>(
        [this](const SignalView::CloseViewSignal& s) { CloseView(s); }));
    Start(Preload(), "DynamicViewPresenter.Preload");
}

void DynamicViewPresenter::Dispose() {
    subscriptions_.clear();
    alive_.reset();  // running loads and preloads are dropped at their next step
}

void DynamicViewPresenter::Start(Async::Task<void> task, std::string name) {
    // After Dispose there is no lifetime to tie a task to, so nothing new starts.
    if (!alive_) return;
    runtime_->Scheduler().Start(std::move(task), Async::Lifetime(alive_), std::move(name));
}

bool DynamicViewPresenter::PreloadAllowed(std::string_view platform, int systemMemoryMb) {
    // Only Android has a memory limit, and a device with exactly PreloadMemoryMb is still refused.
    return platform != "Android" || systemMemoryMb > PreloadMemoryMb;
}

bool DynamicViewPresenter::PreloadAllowed() const {
    // Without device information preloading is allowed.
    return !device_ || PreloadAllowed(device_->Platform(), device_->SystemMemorySize());
}

std::string DynamicViewPresenter::EventPrefix(std::string_view eventId) {
    // Keeps what stands before the first "__": "CardPackEvent__7" gives "CardPackEvent". Without a
    // "__" the whole id is kept, as find then returns npos.
    return std::string(eventId.substr(0, eventId.find("__")));
}

bool DynamicViewPresenter::IsLoaded(const std::string& key) const {
    auto it = loadedViews_.find(key);
    // The entry may outlive its object; a destroyed view counts as not loaded.
    return it != loadedViews_.end() && it->second;
}

bool DynamicViewPresenter::IsLoading(const std::string& key) const { return loadingViews_.count(key) != 0; }

void DynamicViewPresenter::AddPreloadedView(const std::string& key, Engine::GameObject& view) {
    auto& slot = loadedViews_[key];
    // A live instance already under this key stays; only an empty or dead entry is filled.
    if (!slot) slot = view.SelfRef();
}

// ---- Start-up ---------------------------------------------------------------------------------

Async::Task<void> DynamicViewPresenter::Preload() {
    try {
        // Where preloading is not allowed this returns at once, so the waiting signals are
        // released without delay.
        co_await PreloadView(CriticalView);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, std::string("Preloading ") + CriticalView);
    }
    // Whatever became of that preload, show signals are no longer held back.
    criticalPreloadsDone_ = true;
    // The flag is already set, so signals that arrive during the loop start on their own and do
    // not join this list. Moving the list out keeps it unchanged while the loop is suspended.
    auto deferred = std::move(deferredSignals_);
    deferredSignals_.clear();
    for (auto& signal : deferred) {
        // One view that fails is logged and the remaining signals are still shown, in the order
        // they came.
        std::exception_ptr failure;
        try {
            co_await ShowView(signal);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) Engine::Log::Error("Showing the deferred view " + signal.Key() + " failed: " + Describe(failure));
    }

    if (!PreloadAllowed()) co_return;
    // A task of its own: it may wait long for an event to become active, and the views below
    // should not wait with it.
    Start(PreloadEvents(), "DynamicViewPresenter.PreloadEvents");
    // Only the views this game has: the shop and the settings come later.
    for (const char* view : kLaterViews)
        if (!ViewType::Named(view).IsEmpty()) co_await PreloadView(view);
}

Async::Task<void> DynamicViewPresenter::PreloadEvents() {
    // Without a schedule there are no events to wait for, and the last view of this method is
    // skipped too.
    if (!eventSchedule_) co_return;
    auto schedule = eventSchedule_.Shared();
    // The condition holds its own shared pointer, so the schedule lives as long as the wait does.
    auto anyActive = [schedule] { return !schedule->ActiveEventIds().empty(); };
    co_await runtime_->Scheduler().WaitUntil(anyActive);

    std::vector<std::string> names;
    // The active events are read once, after the wait; an event that starts later adds no preload
    // here.
    for (auto& id : schedule->ActiveEventIds()) names.push_back(EventPrefix(id));
    for (const auto& row : kEventViews) {
        bool running = false;
        for (auto& name : names) running = running || name.find(row.eventWord) != std::string::npos;
        if (!running) continue;
        std::string view = row.view, address;
        // The resolver names the list view in use now, which can have another class and its own
        // template address.
        if (view == "CollectionsListView" && collectionResolver_) {
            auto listView = collectionResolver_->CurrentListView();
            view = listView.viewName;
            address = listView.address;
        }
        if (!ViewType::Named(view).IsEmpty()) co_await PreloadView(view, address);
    }
    if (!ViewType::Named(kAfterEventViews).IsEmpty()) co_await PreloadView(kAfterEventViews);
}

Async::Task<void> DynamicViewPresenter::PreloadView(std::string viewName, std::string address) {
    if (!PreloadAllowed()) co_return;
    ViewType type = ViewType::Named(viewName);
    if (type.IsEmpty()) {
        Engine::Log::Warning("Not preloading " + viewName + ": no view class of that name is registered");
        co_return;
    }
    // The address comes first, so two templates of one view class are cached as separate views.
    std::string key = address.empty() ? viewName : address;
    // A second load of the same key would create a second instance.
    if (IsLoaded(key) || IsLoading(key)) co_return;
    // No signal is passed, so the view stays hidden unless a show signal arrives while it loads.
    co_await LoadView(type, address, key, std::nullopt);
    Engine::Log::Info("Preloaded View " + key);
}

// ---- Signals ----------------------------------------------------------------------------------

void DynamicViewPresenter::ShowViewWithSignal(const ShowViewSignal& signal) {
    if (!criticalPreloadsDone_) {
        deferredSignals_.push_back(signal);
        return;
    }
    Start(ShowView(signal), "ShowView " + signal.Key());
}

SignalView* DynamicViewPresenter::LoadedView(const std::string& key, const ViewType& type) {
    auto it = loadedViews_.find(key);
    if (it == loadedViews_.end() || !it->second) return nullptr;
    // Null also when the component is missing or is not a SignalView, so callers need a single
    // test.
    return dynamic_cast<SignalView*>(type.FindOn(*it->second));
}

void DynamicViewPresenter::HideView(const SignalView::HideViewSignal& signal) {
    const std::string& key = signal.Key();
    // Only the waiting signal is dropped, not the entry: the load goes on and the view is cached
    // without being shown. A later show signal can fill the entry again.
    if (auto it = loadingViews_.find(key); it != loadingViews_.end()) it->second.reset();
    if (auto* view = LoadedView(key, signal.ViewToHide)) view->Hide();
}

void DynamicViewPresenter::CloseView(const SignalView::CloseViewSignal& signal) {
    const std::string& key = signal.Key();
    // As with hiding, a close during the load cancels the showing and not the load.
    if (auto it = loadingViews_.find(key); it != loadingViews_.end()) it->second.reset();
    if (auto* view = LoadedView(key, signal.ViewToClose)) view->Close();
}

// ---- Loading ----------------------------------------------------------------------------------

Async::Task<void> DynamicViewPresenter::ShowView(ShowViewSignal signal) {
    // A copy, because the signal may be moved from below while the key is still needed.
    std::string key = signal.Key();
    if (auto it = loadingViews_.find(key); it != loadingViews_.end()) {
        it->second = std::move(signal);  // the newer signal is the one shown when the load ends
        co_return;
    }
    auto loaded = loadedViews_.find(key);
    // An instance whose object was destroyed is made again rather than used.
    if (loaded != loadedViews_.end() && !loaded->second) {
        loadedViews_.erase(loaded);
        loaded = loadedViews_.end();
    }
    if (loaded == loadedViews_.end()) {
        overlayView_->SetActive(true);
        overlayView_->ShowSpinner();
        // The failure is kept until the spinner and overlay are put back, then thrown on, so both
        // outcomes clean up the same way.
        std::exception_ptr failure;
        try {
            // Returns after LoadView has also shown the waiting signal, so the test for displayed
            // views below already takes the new view into account.
            co_await LoadView(signal.ViewToShow, signal.PrefabName, key, signal);
        } catch (...) {
            failure = std::current_exception();
        }
        overlayView_->HideSpinner();
        if (viewDisplayManager_->NothingDisplayed()) overlayView_->SetActive(false);
        if (failure) std::rethrow_exception(failure);
        // LoadView has done the showing; going on would show the view a second time.
        co_return;
    }
    Engine::GameObject& object = *loaded->second;
    // The key can match while the signal asks for another class, so the component is looked up
    // again on the cached object.
    auto* view = dynamic_cast<SignalView*>(signal.ViewToShow.FindOn(object));
    if (!view) {
        Engine::Log::Error("Cached view '" + key + "' (" + object.Name() + ") has no component of type " +
                           signal.ViewToShow.Name());
        co_return;
    }
    object.layer = CanvasLayer;
    view->Show(signal);
}

Async::Task<void> DynamicViewPresenter::LoadView(ViewType type, std::string address, std::string key,
                                                 std::optional<ShowViewSignal> signal) {
    // Entered before the first suspension, so a request made meanwhile finds the load running and
    // does not start another.
    loadingViews_[key] = std::move(signal);
    Engine::Ref<Engine::GameObject> view;
    std::exception_ptr failure;
    try {
        view = co_await CreateViewInstance(type, address);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Removing the entry lets a later signal try again; a signal that was waiting on this load
        // goes with it.
        loadingViews_.erase(key);
        std::rethrow_exception(failure);
    }
    // Cached before the signal is handled, because ShowView searches the cache and would otherwise
    // load the view again.
    if (view) AddPreloadedView(key, *view);
    std::optional<ShowViewSignal> pending;
    // Looked up again since signals may have changed the entry during the load. If A started it
    // and B came later, only B is shown; if a hide followed B, nothing is.
    if (auto it = loadingViews_.find(key); it != loadingViews_.end()) {
        pending = std::move(it->second);
        // Must go before ShowView runs, which would take the entry for a running load, store the
        // signal there and return without showing anything.
        loadingViews_.erase(it);
    }
    if (pending) co_await ShowView(std::move(*pending));
}

Async::Task<Engine::Ref<Engine::GameObject>> DynamicViewPresenter::CreateViewInstance(ViewType type,
                                                                                      std::string address) {
    auto& scenes = runtime_->Scenes();
    auto* uiRoot = Framework::Ui::FindTaggedObject(scenes, "DeclarativeUiRoot");
    // The scene is checked before the load, so a missing root or region fails without loading the
    // template.
    if (!uiRoot) throw std::runtime_error("No scene object is tagged DeclarativeUiRoot");
    auto* region = uiRoot->Find(RegionPath);
    if (!region) throw std::runtime_error("The DeclarativeUiRoot object has no child " + std::string(RegionPath));
    // The region can be destroyed while the template loads, so a reference is kept and tested
    // again after the wait.
    Engine::Ref<Engine::GameObject> parent = region->SelfRef();

    // Without an address the class name picks the template.
    std::string templateAddress = TemplateFolder + (address.empty() ? type.Name() : address);
    auto load =
        loads_->Load(templateAddress, Framework::Ui::AssetTypeRegistry::Global().Of<Framework::Ui::TemplateAsset>());
    auto loaded = [load] { return load.IsDone(); };
    co_await runtime_->Scheduler().WaitUntil(loaded);
    if (load.Failed()) {
        // The original exception is preferred, as it keeps its type and message; otherwise one is
        // built from the error text.
        if (auto error = load.Exception()) std::rethrow_exception(error);
        throw std::runtime_error("Loading the view template " + templateAddress + " failed: " + load.ErrorMessage());
    }
    auto asset = load.ResultAs<Framework::Ui::TemplateAsset>();
    if (!asset) throw std::runtime_error("The view template " + templateAddress + " is not a template");
    if (!parent) throw std::runtime_error("The view region went away while " + templateAddress + " loaded");

    // The callback injects the new tree, so its components receive their dependencies from this
    // presenter's container.
    Engine::GameObject& instance = scenes.InstantiateData(
        asset->document, parent.Get(), [this](Engine::GameObject& copy) { container_.InjectTree(copy); });
    Engine::Ref<Engine::GameObject> created = instance.SelfRef();
    // Each failure after this point must call this before it throws, or the unfinished instance
    // would stay under the region. The reference is tested because the object may already be gone.
    auto discard = [&] {
        if (created) runtime_->Destroy(*created);
    };
    auto* view = dynamic_cast<SignalView*>(type.FindOn(instance));
    if (!view) {
        std::string problem = "View " + instance.Name() + " does not have a component of type " + type.Name();
        Engine::Log::Error(problem);
        Engine::Log::Error("View " + instance.Name() + " does not have a component of type SignalView");
        discard();
        throw std::runtime_error(problem);
    }
    if (type.Kind() == DynamicViewType::Declarative) {
        // The layout parent and layout root are set first; InitializeTree runs last, on a tree
        // that already knows both.
        view->SetLayoutParent(parent->GetComponent<Framework::Ui::DeclarativeView>());
        auto* layoutRoot = parent->GetComponentInParent<Framework::Ui::DeclarativeLayoutRoot>();
        if (!layoutRoot) {
            discard();
            throw std::runtime_error("No layout root found in hierarchy");
        }
        Framework::Ui::DeclarativeView::AssignLayoutRoot(instance, layoutRoot);
        Framework::Ui::DeclarativeView::InitializeTree(instance);
    }
    Engine::GameObject& viewObject = *view->Owner();
    viewObject.layer = CanvasLayer;
    // Handed back switched off, so a preloaded view is not seen until ShowView calls Show on it.
    viewObject.SetActive(false);
    co_return viewObject.SelfRef();
}

}  // namespace Pebblefen::Ui

/*
 * Keeps the state of the ad loading overlay and mirrors it onto a scene object. The show and hide
 * signals and the close button change the flags, and Apply then copies them to the object if there
 * is one. Each Show starts a delayed task that makes the close button available.
 */
#include "purchases/ads/AdLoadingView.h"

#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"

namespace Pebblefen::Purchases {

namespace {

// fn is held by value and lives through the wait; scheduler is only a reference and must outlive
// it.
Async::Task<void> After(Async::Scheduler& scheduler, double seconds, std::function<void()> fn) {
    co_await scheduler.Delay(seconds);
    fn();
}

}  // namespace

AdLoadingView::AdLoadingView(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                             Di::Optional<Engine::Runtime> runtime)
    : signals_(std::move(signals)), scheduler_(std::move(scheduler)), runtime_(runtime.Shared()) {
    show_ = signals_->Subscribe<ShowSignal>([this](const ShowSignal&) { Show(); });
    hide_ = signals_->Subscribe<HideSignal>([this](const HideSignal&) { Hide(); });
}

// The object is kept across scene loads, so no scene change removes it and it is destroyed here.
AdLoadingView::~AdLoadingView() {
    if (view_ && runtime_) runtime_->Destroy(*view_);
}

void AdLoadingView::Show() {
    active_ = true;
    closeAvailable_ = false;
    // Replacing the token ends the delay of an earlier show. With a second Show at 6 seconds the
    // button appears at 16, not 10.
    showing_ = std::make_shared<int>(0);
    scheduler_->Start(After(*scheduler_, CloseDelaySeconds,
                            [this] {
                                closeAvailable_ = true;
                                Apply();
                            }),
                      showing_, "ad overlay close button");
    // The object is built once and reused. If building throws, view_ goes back to null, so Apply
    // skips it and the next Show tries again.
    if (runtime_ && !view_) {
        try {
            view_ = &runtime_->Scenes().Instantiate(Template, nullptr);
            runtime_->Scenes().DontDestroyOnLoad(*view_);
            if (auto* close = view_->Find("Card/btnClose"))
                if (auto* button = close->GetComponent<Engine::Button>())
                    button->onClick.AddListener([this] { Close(); });
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("[Ads] The loading overlay could not be built: ") + e.what());
            view_ = nullptr;
        }
    }
    Apply();
}

void AdLoadingView::Hide() {
    active_ = false;
    showing_.reset();
    Apply();
}

// The overlay is hidden before OnClose is raised, so listeners already see it inactive and a
// second press does nothing.
void AdLoadingView::Close() {
    if (!active_ || !closeAvailable_) return;
    if (runtime_) runtime_->SetTimeScale(1.0);
    Hide();
    OnClose.Raise("AdLoadingView.OnClose");
}

void AdLoadingView::Apply() {
    if (!view_) return;
    view_->SetActive(active_);
    if (auto* close = view_->Find("Card/btnClose")) close->SetActive(closeAvailable_);
}

}  // namespace Pebblefen::Purchases

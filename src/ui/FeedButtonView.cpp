/*
 * Keeps a news button's visibility and tint in step with the feed. The update signal and Start
 * both lead to Refresh, which reads the unlock setting and whether news has come; Tap checks the
 * news again before it queues the window.
 */
#include "ui/FeedButtonView.h"

#include "framework/data/CoreSettings.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/FeedView.h"
#include "ui/NewsFeedState.h"

namespace Pebblefen::Ui {

PF_INJECTABLE_COMPONENT(FeedButtonView, "FeedButtonView");

void FeedButtonView::Construct(Di::Optional<FeedView> feedView, Di::Optional<NewsFeedState> newsFeedState,
                               Di::Optional<CoreSettingsSave> coreSettings, std::shared_ptr<Di::SignalBus> signals) {
    feedView_ = feedView.Shared();
    newsFeedState_ = newsFeedState.Shared();
    coreSettings_ = coreSettings.Shared();
    // The subscription is made only where the signal is declared; elsewhere the button depends on
    // NewsFeedState alone.
    if (signals && signals->IsDeclared<FeedView::UpdateSignal>())
        update_ = signals->Subscribe<FeedView::UpdateSignal>(
            [this] {
                // Set before Refresh, which reads it through IsNewsAvailable to choose the tint.
                heardUpdate_ = true;
                Refresh();
            },
            *this);
}

void FeedButtonView::Start() {
    if (auto* button = GetComponent<Engine::Button>()) button->onClick.AddListener([this] { Tap(); }, Lifetime());
    Refresh();
}

bool FeedButtonView::IsFeedEnabled() const { return coreSettings_ && coreSettings_->Data().IsFeedEnabled; }

// Either source is enough: a button constructed after the signal was fired has not heard it and
// relies on the shared state.
bool FeedButtonView::IsNewsAvailable() const { return heardUpdate_ || (newsFeedState_ && newsFeedState_->IsFetched()); }

void FeedButtonView::Refresh() {
    auto* owner = Owner();
    if (!owner) return;
    // No window to open, no button: without the feed's views it stays hidden.
    owner->SetActive(feedView_ && IsFeedEnabled());
    if (auto* image = GetComponent<Engine::Image>())
        image->color = IsNewsAvailable() ? Engine::Color::White() : DisabledTint;
}

void FeedButtonView::Tap() {
    if (!feedView_ || !IsNewsAvailable()) return;
    feedView_->QueueForDisplay();
}

}  // namespace Pebblefen::Ui

/*
 * Stores a row's link and opens it on a tap, logging a warning when there is no opener or it
 * reports failure.
 */
#include "ui/FeedTappableItem.h"

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/Button.h"

namespace Pebblefen::Ui {

PF_INJECTABLE_COMPONENT(FeedTappableItem, "FeedTappableItem", .Field("tapButton", &FeedTappableItem::tapButton));

void FeedTappableItem::SetTapUrl(const std::string& url) {
    tapUrl_ = url;
    auto* button = tapButton.Get();
    if (!button) return;
    button->interactable = !url.empty();
    // Cleared first so that setting a link again does not stack listeners and open it twice per
    // tap.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { ButtonTap(); }, Lifetime());
}

void FeedTappableItem::ButtonTap() {
    if (tapUrl_.empty()) return;
    if (!urlOpener_ || !urlOpener_->Open(tapUrl_)) Engine::Log::Warning("[Feed] Could not open " + tapUrl_);
}

}  // namespace Pebblefen::Ui

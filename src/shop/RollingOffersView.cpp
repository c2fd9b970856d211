/*
 * Shows a window of the running chain and plays the unlock of its first pack. SetData takes the
 * chain from the signal but the progress from the offer record, builds the items and arms a
 * countdown, which Update then runs down until it opens the first pack and records that the unlock
 * was seen. AddItems fills the same panels from sample data held by the view. The items keep raw
 * pointers to their entries, so the chain or the preview must stay in place while they are shown.
 */
#include "shop/RollingOffersView.h"

#include <algorithm>
#include <string>

#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ISharedOverlayView.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "shop/OfferSaveData.h"
#include "shop/RollingOffers.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Shop {

// Stops at the chain's end: with 5 entries and unlockIndex 3 it returns entries 3 and 4, and an
// index of 5 gives an empty list. Index holds the position in the window, 0 to 2, and not the
// position in the chain.
std::vector<RollingOffersView::RollingOfferItem> RollingOffersView::ShownItems(const Data::RollingOfferData& offer,
                                                                               int unlockIndex, bool unlockShown,
                                                                               const IOfferPurchases& purchases) {
    std::vector<RollingOfferItem> out;
    for (int i = 0; i < 3; ++i) {
        const int index = unlockIndex + i;
        if (index < 0 || index >= static_cast<int>(offer.Entries.size())) break;
        const auto& entry = offer.Entries[static_cast<std::size_t>(index)];
        out.push_back({&entry, PriceText(entry, purchases), i == 0 ? !unlockShown : true, i});
    }
    return out;
}

void RollingOffersView::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for a wrong type instead of throwing; the view then
    // keeps what it showed before.
    const auto* viewData = std::any_cast<RollingOfferViewData>(&data);
    if (!viewData || !viewData->OfferData) {
        Engine::Log::Error("RollingOffersView was given no RollingOfferViewData");
        return;
    }
    currentOffer_ = viewData->OfferData;
    startDate_ = viewData->StartDate;
    SetTitle(currentOffer_->Title);
    auto& record = offers_->Data();
    const int index = record.RollingOfferUnlockIndex;
    // A new unlock index keeps the first pack locked until its unlock has played.
    const bool shown = record.RollingOfferUnlockAnimationShown.contains(index);
    // 0.6 s of waiting plus 0.5 s of shrinking; -1 tells Update that nothing is pending.
    unlockIn_ = shown ? -1 : UnlockDelaySeconds + UnlockSeconds;
    items_ = ShownItems(*currentOffer_, index, shown, *purchases_);
    // Goes over the panels and not the items, so that near the chain's end the surplus panels are
    // handed a null entry instead of keeping an old pack.
    for (int i = 0; i < PanelCount; ++i) {
        const RollingOfferItem* item =
            i < static_cast<int>(items_.size()) ? &items_[static_cast<std::size_t>(i)] : nullptr;
        const Data::IPackContents* entry = item ? item->Entry : nullptr;
        SetPanel(i, entry, item ? item->Price : std::string(), item && item->IsLocked, [this, entry, i] {
            // The later packs get a handler too, but it does nothing for them. With an empty chain
            // the first panel's entry is null, which BuyOffer ignores.
            if (i != 0) return;
            if (auto* signals = Signals()) signals->Fire(RollingOffers::BuySignal{entry});
        });
    }
}

void RollingOffersView::AddItems() {
    preview_ = Data::RollingOfferData{};
    preview_.Title = PreviewTitle;
    const Data::CurrencyPackItem lines[] = {
        {"Coins", "", "", 100, ""}, {"Energy", "", "", 50, ""}, {"Gems", "", "", 10, ""}};
    for (int i = 0; i < PanelCount; ++i) {
        Data::RollingOfferEntryData entry;
        entry.Identifier = "Preview" + std::to_string(i);
        // Panel i gets i + 1 lines, from one line up to three. The array has three samples, so a
        // larger PanelCount would need more of them.
        for (int line = 0; line <= i; ++line) entry.CurrencyItems.push_back(lines[line]);
        preview_.Entries.push_back(std::move(entry));
    }
    // Without a chain EndTime reports no end, and with nothing pending Update returns before it
    // could touch the offer record.
    currentOffer_ = nullptr;
    unlockIn_ = -1;
    SetTitle(preview_.Title);
    items_.clear();
    // A second loop, because items_ stores addresses of entries: taking them while
    // preview_.Entries still grew could leave them dangling. The prices come out as the free text,
    // $1.99 and $2.99.
    for (int i = 0; i < PanelCount; ++i) {
        const auto& entry = preview_.Entries[static_cast<std::size_t>(i)];
        items_.push_back({&entry, i == 0 ? FreeText : "$" + std::to_string(i) + ".99", i != 0, i});
        SetPanel(i, &entry, items_.back().Price, items_.back().IsLocked, [] {});
    }
}

void RollingOffersView::Update() {
    OfferFamilyView::Update();
    if (unlockIn_ < 0 || items_.empty()) return;
    unlockIn_ -= GetRuntime().GetTime().deltaTime;
    if (auto* lock = At("Window/Panels/Panel0/0_Lock")) {
        // The clamp holds the lock at full size during the delay, when the quotient is above 1.
        // With 0.25 s left the value is 0.5 and the scale 0.9; at the end it is 0.8.
        const float left = static_cast<float>(std::clamp(unlockIn_ / UnlockSeconds, 0.0, 1.0));
        lock->GetTransform().localScale = {0.8f + 0.2f * left, 0.8f + 0.2f * left};
    }
    if (unlockIn_ > 0) return;
    unlockIn_ = -1;
    items_.front().IsLocked = false;
    if (auto* lock = At("Window/Panels/Panel0/0_Lock")) {
        lock->SetActive(false);
        // The scale is restored so that the lock has its full size when the panel next shows a
        // locked pack.
        lock->GetTransform().localScale = {1, 1};
    }
    if (auto* buy = At("Window/Panels/Panel0/btnBuy"))
        if (auto* b = buy->GetComponent<Engine::Button>()) b->interactable = true;
    auto& record = offers_->Data();
    // Recorded only after the unlock has played. If the popup goes away earlier, the next SetData
    // finds the index missing and starts the full countdown again.
    record.RollingOfferUnlockAnimationShown.insert(record.RollingOfferUnlockIndex);
    offers_->ForceSave();
}

// Counts from the saved start date, and goes through seconds as a double before the cast to the
// clock's unit: 24 hours give 86400 s. A view without a chain, such as the preview, has no end
// time.
std::optional<Engine::UtcTime> RollingOffersView::EndTime() const {
    if (!currentOffer_ || !offers_) return std::nullopt;
    return Engine::UtcTime(offers_->Data().RollingOfferStartDate) +
           std::chrono::duration_cast<Engine::UtcTime::duration>(
               std::chrono::duration<double>(static_cast<double>(currentOffer_->DurationInHours) * 3600.0));
}

std::string RollingOffersView::TimerText(Framework::Core::TimeSpan left) const {
    return EndsInText + OfferFamilyView::TimerText(left);
}

PF_SIGNAL_VIEW(RollingOffersView, "RollingOffersView");

}  // namespace Pebblefen::Shop

/*
 * Draws the thrift shop screen from a copy of the shop's view data and sends the player's taps
 * back through the callbacks in it. SetData stores that copy, then fills the slots, header and
 * restock timer; a tick refreshes just the header and timer. SetupSlots therefore has to run again
 * whenever the stock's state changes, as it does after a keep toggle or a purchase. A tap on a
 * slot leaves its index in selected_, which the purchase and its starting point on screen read
 * later.
 */
#include "events/ThriftShopEventView.h"

#include "core/ILocalizedTextProvider.h"
#include "data/DataLoader.h"
#include "data/records/PlayerState.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/HtmlColor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/CosmeticRewardItemView.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardItemView.h"
#include "rewards/RewardVfx.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Events {

using View = ThriftShopEventView;

PF_SIGNAL_VIEW(ThriftShopEventView, "ThriftShopEventView",
               PF_COSMETIC_EVENT_VIEW_FIELDS(View)
                   .Field("Slots", &View::Slots)
                   .Field("CurrencySlot", &View::CurrencySlot)
                   .Field("RefreshTimeRemaining", &View::RefreshTimeRemaining));

const char* View::RarityColor(Data::CosmeticRarity rarity) {
    switch (rarity) {
        case Data::CosmeticRarity::Common: return "#B0BEC5";
        case Data::CosmeticRarity::Uncommon: return "#81C784";
        case Data::CosmeticRarity::Rare: return "#64B5F6";
        case Data::CosmeticRarity::Epic: return "#BA68C8";
        case Data::CosmeticRarity::Legendary: return "#FFB74D";
    }
    // Reached by a value outside the listed rarities, such as one cast from an integer; it gets
    // the Common grey.
    return "#B0BEC5";
}

void View::SetData(const std::any& data) {
    const auto* given = std::any_cast<ThriftShopEventViewData>(&data);
    // The pointer form of any_cast gives null for a payload of another type, so the throw comes
    // before anything on the screen has changed.
    if (!given) throw std::bad_any_cast();
    // Stored before the calls below, because the currency, the end date and the slots are all read
    // from data_.
    data_ = std::make_shared<ThriftShopEventViewData>(*given);
    EnsureSocialProfile();
    if (auto* t = Title.Get()) t->text = Text(data_->ActiveEventData.TitleLabel);
    if (auto* d = Detail.Get()) d->SetActive(false);
    if (auto* f = Flash.Get()) f->SetActive(false);
    // The shop's own balance only for its own points; an ordinary currency shows in the HUD.
    if (auto* c = CurrencySlot.Get()) c->SetActive(data_->Currency == Data::CurrencyType::ThriftShopPoints);
    ClearSelection();
    LoadAvatar();
    SetupSlots();
    UpdateHeader();
    UpdateRefreshTime();
}

void View::OnTick() {
    UpdateHeader();
    UpdateRefreshTime();
}

void View::UpdateRefreshTime() {
    auto* t = RefreshTimeRemaining.Get();
    if (!t || !data_) return;
    std::string text = Text("ThriftShopEvent_REFRESH_TIMER");
    const std::string left = TimeLeftText(data_->NextRefreshTime);
    // With "5h" left, "New stock in {0}" becomes "New stock in 5h"; a text without the placeholder
    // gets a space and the time at its end.
    const auto at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, left);
    else
        text += " " + left;
    t->text = text;
}

void View::SetupSlots() {
    auto* parent = Slots.Get();
    if (!parent || !data_ || !data_->SlotAt) return;
    const auto& children = parent->Children();
    // The counts must match exactly: with 5 children for 6 slots nothing is redrawn, and the
    // earlier content and listeners stay.
    if (static_cast<int>(children.size()) != data_->SlotCount) {
        Engine::Log::Error("Error setting up thrift shop slots");
        return;
    }
    const auto life = Lifetime();
    for (int i = 0; i < data_->SlotCount; ++i) {
        auto& slot = *children[static_cast<std::size_t>(i)];
        const auto shown = data_->SlotAt(i);
        if (!shown.IsValid) continue;  // keeps what it showed
        Engine::Color frame;
        // The frame keeps its colour when the image is absent or the colour string does not parse.
        if (auto* image = ImageAt(slot, "Frame"); image && Engine::TryParseHtmlColor(RarityColor(shown.Rarity), frame))
            image->color = frame;
        ShowSprite(ImageAt(slot, "Icon"), LookOf(shown.Reward));
        if (auto* t = TextAt(slot, "Cost")) t->text = std::to_string(shown.Cost);
        if (auto* t = TextAt(slot, "Name"))
            t->text = shown.Reward.IsCosmetic() ? Text(shown.Reward.Value + "_NAME") : RewardText(shown.Reward);
        if (auto* b = slot.Find("Bought")) b->SetActive(shown.IsPurchased);
        if (auto* keep = slot.Find("Keep")) {
            keep->SetActive(!shown.IsPurchased);
            if (auto* check = keep->Find("Check")) check->SetActive(shown.IsSaved);
            if (auto* button = keep->GetComponent<Engine::Button>()) {
                // This method runs again after each toggle; without the removal a second pass
                // would leave two listeners, and one tap would flip the flag twice.
                button->onClick.RemoveAllListeners();
                button->onClick.AddListener([this, i] { ToggleKeep(i); }, life);
            }
        }
        if (auto* button = slot.GetComponent<Engine::Button>()) {
            button->onClick.RemoveAllListeners();
            // A bought slot ends up with no listener, so tapping it does nothing.
            if (!shown.IsPurchased) button->onClick.AddListener([this, i] { ClickSlot(i); }, life);
        }
    }
}

void View::ClickSlot(int slot) {
    if (!data_ || !data_->SlotAt) return;
    // Asked afresh, since the stock may have changed after the slot was drawn. A refused tap
    // leaves the earlier selection in place.
    const auto shown = data_->SlotAt(slot);
    if (!shown.IsValid || shown.IsPurchased) return;
    selected_ = slot;
    ShowDetail(shown.Reward, shown.Cost);
}

void View::ToggleKeep(int slot) {
    if (!data_ || !data_->SlotAt || !data_->SetKept) return;
    const auto shown = data_->SlotAt(slot);
    if (!shown.IsValid || shown.IsPurchased) return;
    // The new flag is the opposite of the state just read, not of the check mark on screen; the
    // redraw then shows what was stored.
    data_->SetKept(slot, !shown.IsSaved);
    SetupSlots();
}

std::optional<Engine::Vec2> View::PurchaseOrigin() const {
    auto* parent = Slots.Get();
    if (!parent || selected_ < 0 || selected_ >= static_cast<int>(parent->Children().size())) return std::nullopt;
    auto& slot = *parent->Children()[static_cast<std::size_t>(selected_)];
    auto* icon = slot.Find("Icon");
    // A slot without an "Icon" child gives its own position instead.
    return PointOf(icon ? icon : &slot);
}

CosmeticEventRewards::Purchase View::PurchaseSelected() {
    // selected_ starts at -1, so a purchase before any tap is answered here and never reaches the
    // shop.
    if (!data_ || !data_->Buy || selected_ < 0) return {CosmeticEventRewards::Outcome::NoSuchItem};
    return data_->Buy(selected_);
}

}  // namespace Pebblefen::Events

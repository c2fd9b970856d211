/*
 * Runs the window where decorations are bought with the player's currencies. SetData rebuilds
 * Items from the catalog and the player's unlocked set, brings the balances up to date and draws;
 * a Buy click leads to UnlockItem, which fires a signal and then reads the player record to learn
 * whether the purchase went through. Items and Currencies hold what is to be shown, and Draw
 * copies them into the window's fixed slots, so a change to either is visible only after a Draw.
 */
#include "world/decorations/DecorationShopView.h"

#include <algorithm>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/CurrencyData.h"
#include "data/DecorationCatalog.h"
#include "data/records/PlayerState.h"
#include "framework/core/INumberFormatter.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ISharedOverlayView.h"
#include "framework/ui/ViewChildren.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::World {

using Framework::Ui::RequireChild;
using Framework::Ui::RequireChildComponent;

namespace {
// Slots count from 0, so ItemPath(2) is "Window/Items/Item2". The layout's child names have to
// match.
std::string ItemPath(int i) { return "Window/Items/Item" + std::to_string(i); }
}  // namespace

void DecorationShopView::Construct(
    std::shared_ptr<Data::DecorationCatalog> catalog, std::shared_ptr<Data::CurrencyData> currencyData,
    std::shared_ptr<PlayerRecord> playerState, std::shared_ptr<Framework::Core::INumberFormatter> numberFormatter,
    Di::Optional<Core::ISendAnalyticsCommand> analytics, Di::Optional<Rewards::IShops> shops,
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener) {
    catalog_ = std::move(catalog);
    currencyData_ = std::move(currencyData);
    playerState_ = std::move(playerState);
    formatter_ = std::move(numberFormatter);
    analytics_ = analytics.Shared();
    shops_ = shops.Shared();
    // Copied, not moved, because the base class is handed the same pointer below.
    signals_ = signals;
    // Reads the catalog, currency data, player record and formatter, so it has to come after they
    // are assigned.
    BuildCurrencies();
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void DecorationShopView::Initialize() {
    WindowTitle = "Decorations";
    // Each listener holds a slot number, not a decoration. UnlockItem looks up the item at click
    // time, so the listeners stay right when BuildCatalog refills Items.
    for (int i = 0; i < ItemSlots; ++i)
        RequireChildComponent<Engine::Button>(*this, ItemPath(i) + "/Buy")
            .onClick.AddListener([this, i] { UnlockItem(i); }, Lifetime());
    Ui::DefaultWindowView::Initialize();
}

// A currency the player has no entry for counts as 0.
double DecorationShopView::Balance(Data::CurrencyType currency) const {
    const auto& balances = playerState_->Data().Currencies;
    auto it = balances.find(currency);
    return it == balances.end() ? 0.0 : it->second;
}

std::string DecorationShopView::IconOf(Data::CurrencyType currency) const {
    const auto* entry = currencyData_ ? currencyData_->Find(currency) : nullptr;
    return entry ? entry->Icon : std::string();
}

// The second argument changes at 1000: a balance of 999 passes 0, one of 1000 or 1500 passes 2.
std::string DecorationShopView::BalanceText(const Framework::Core::INumberFormatter& formatter, double balance) {
    return formatter.ToKmb(balance, balance < 1000 ? 0 : 2);
}

// Fixes the bars and their order; later updates replace only the values. The Id is the currency's
// text form, which UpdateCurrencies parses back and Draw uses as the bar's child name.
void DecorationShopView::BuildCurrencies() {
    Currencies.clear();
    for (auto currency : catalog_->ActiveCurrencies)
        Currencies.push_back({Data::ToString(currency), IconOf(currency), formatter_->ToKmb(Balance(currency), 2)});
}

void DecorationShopView::UpdateCurrencies() {
    for (auto& item : Currencies) {
        Data::CurrencyType currency{};
        // An Id that does not parse keeps the text it had.
        if (!Data::TryParse(item.Id, currency)) continue;
        item.Value = BalanceText(*formatter_, Balance(currency));
    }
    // Redraws the item slots as well as the balances, so callers that changed Items before this
    // need no Draw of their own.
    Draw();
}

// Returns pointers into catalog.Decorations, which are good only while that list is not changed.
// Owned holds decoration names.
std::vector<const Data::DecorationData*> DecorationShopView::Offered(const Data::DecorationCatalog& catalog,
                                                                     const std::set<std::string>& owned) {
    std::vector<const Data::DecorationData*> out;
    for (const auto& d : catalog.Decorations) out.push_back(&d);
    // Amounts are compared only within one category and currency: costs of 50 and 20 come out as
    // 20, 50, and a cost of 5 in a later currency follows both. Full ties keep the catalog's
    // order.
    std::stable_sort(out.begin(), out.end(), [](const Data::DecorationData* a, const Data::DecorationData* b) {
        if (a->Category != b->Category) return a->Category < b->Category;
        if (a->PurchaseCost.currency != b->PurchaseCost.currency)
            return a->PurchaseCost.currency < b->PurchaseCost.currency;
        return a->PurchaseCost.qtyNeeded < b->PurchaseCost.qtyNeeded;
    });
    // A hidden decoration is still listed once the player owns it.
    std::erase_if(out, [&](const Data::DecorationData* d) { return d->HideInCatalog && !owned.count(d->Name); });
    return out;
}

// Ownership is copied into each item here, so an unlock made afterwards shows only when UnlockItem
// updates that item or the list is built again.
void DecorationShopView::BuildCatalog() {
    Items.clear();
    const auto& owned = playerState_->Data().DecorationsUnlocked;
    for (const auto* d : Offered(*catalog_, owned))
        Items.push_back({d->PreviewSprite, IconOf(d->PurchaseCost.currency), std::to_string(d->PurchaseCost.qtyNeeded),
                         owned.count(d->Name) > 0, d});
}

void DecorationShopView::SetData(const std::any&) {
    if (analytics_) analytics_->Invoke(Core::PebblefenEvents::DecorationAction, {{"Type", "Shop"}});
    // Must come before UpdateCurrencies, whose Draw already shows the new items.
    BuildCatalog();
    UpdateCurrencies();
    Refresh();
}

void DecorationShopView::UnlockItem(int index) {
    // A slot can have a button but no item when the list is shorter than the slots.
    if (index < 0 || index >= static_cast<int>(Items.size())) return;
    auto& item = Items[static_cast<std::size_t>(index)];
    if (!item.Data) return;
    // The view takes no payment itself. Ownership is read on the next line, so whoever handles the
    // signal has to finish the unlock before Fire returns.
    signals_->Fire(UnlockDecorationSignal{item.Data});
    item.IsOwned = playerState_->Data().DecorationsUnlocked.count(item.Data->Name) > 0;
    playerState_->ForceSave();
    // Still not owned means the purchase was refused. The gem shop is opened if there is one, and
    // no unlock is reported to analytics.
    if (!item.IsOwned) {
        if (shops_) shops_->OpenShop(Rewards::IShops::GemShop, GemShopReason);
        Draw();
        return;
    }
    // The purchase changed both the balance and the owned mark; this one call shows both.
    UpdateCurrencies();
    if (analytics_)
        analytics_->Invoke(Core::PebblefenEvents::DecorationAction,
                           {{"Type", "Unlock"},
                            {"Reason", "Purchase"},
                            {"DecorationId", item.Data->Name},
                            {"CurrencyType", Data::ToString(item.Data->PurchaseCost.currency)},
                            {"CurrencyValue", std::to_string(item.Data->PurchaseCost.qtyNeeded)}});
}

void DecorationShopView::CloseButton() { Close(); }

// Does nothing while the view has no object or its layout lacks the item list, so it can be called
// before the window is there.
void DecorationShopView::Draw() {
    if (!Owner() || !Owner()->Find("Window/Items")) return;
    for (const auto& c : Currencies) {
        auto* bar = Owner()->Find("Window/CurrencyBar/" + c.Id);
        // A currency without a bar in the layout is skipped, but a bar that exists needs both its
        // Label and Icon children.
        if (!bar) continue;
        RequireChildComponent<Engine::Text>(*this, "Window/CurrencyBar/" + c.Id + "/Label").text = c.Value;
        RequireChildComponent<Engine::Image>(*this, "Window/CurrencyBar/" + c.Id + "/Icon").sprite = c.Icon;
    }
    for (int i = 0; i < ItemSlots; ++i) {
        auto& slot = RequireChild(*this, ItemPath(i));
        const bool shown = i < static_cast<int>(Items.size());
        slot.SetActive(shown);
        // Stops before Items is read past its end. With three items, slots 0 to 2 are filled and
        // the rest are switched off.
        if (!shown) continue;
        const auto& item = Items[static_cast<std::size_t>(i)];
        RequireChildComponent<Engine::Image>(*this, ItemPath(i) + "/Icon").sprite = item.Icon;
        RequireChildComponent<Engine::Image>(*this, ItemPath(i) + "/CurrencyIcon").sprite = item.CurrencyIcon;
        RequireChildComponent<Engine::Text>(*this, ItemPath(i) + "/Cost").text = item.CurrencyCost;
        // Owned and Buy are set to opposite states, so a slot shows one or the other and an owned
        // decoration offers no Buy button.
        RequireChild(*this, ItemPath(i) + "/Owned").SetActive(item.IsOwned);
        RequireChild(*this, ItemPath(i) + "/Buy").SetActive(!item.IsOwned);
    }
}

PF_SIGNAL_VIEW(DecorationShopView, "DecorationShopView", .Base<Ui::DefaultWindowView>());

}  // namespace Pebblefen::World

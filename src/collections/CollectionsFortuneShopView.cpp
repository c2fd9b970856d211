/*
 * Shows what the player can buy with duplicates and fires a signal when an entry is bought.
 * SetData turns the incoming entries into Rewards through Entries, and Refresh paints them onto
 * Rows, the two lists being matched by index. Construct fills in placeholder entries, so Start can
 * paint before any data has come. A purchase deducts nothing here; new values come in through
 * SetData.
 */
#include "collections/CollectionsFortuneShopView.h"

#include "collections/CollectionsViewSignals.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ContentEndView.h"
#include "rewards/RewardInfo.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Collections {

using View = CollectionsFortuneShopView;

PF_SIGNAL_VIEW(CollectionsFortuneShopView, "CollectionsFortuneShopView",
               .Field("DuplicatesLabel", &View::DuplicatesLabel)
                   .Field("CloseButton", &View::CloseButton)
                   .Field("Rows", &View::Rows));

namespace {

// Before data arrives: three entries of 50 energy for 100.
std::vector<View::RewardEntry> DefaultEntries() {
    Data::RewardData energy;
    energy.Type = Data::RewardType::Currency;
    energy.Currency = Data::CurrencyType::Energy;
    energy.Value = "50";
    energy.Quantity = 1;
    // None is disabled, which agrees with the initial DuplicatesValue of 250, as 250 is not below
    // 100.
    return {{100, {"50", energy}, false}, {100, {"50", energy}, false}, {100, {"50", energy}, false}};
}

}  // namespace

std::vector<View::RewardEntry> View::Entries(int duplicatesValue, const std::vector<FortuneShopEntry>& rewards,
                                             const Rewards::RewardInfo* rewardInfo) {
    std::vector<RewardEntry> entries;
    // An entry is disabled only when the duplicates are worth strictly less than its cost: at a
    // cost of 100, a value of 100 can buy it and 99 cannot. Without reward info the amount falls
    // back to the reward's raw Value text.
    for (const auto& entry : rewards)
        entries.push_back({entry.Cost,
                           {rewardInfo ? rewardInfo->GetRewardAmount(entry.Reward) : entry.Reward.Value, entry.Reward},
                           duplicatesValue < entry.Cost});
    return entries;
}

void View::Construct(Di::Optional<Rewards::RewardInfo> rewardInfo,
                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                     Di::Optional<Engine::Tweener> tweener) {
    rewardInfo_ = std::move(rewardInfo);
    // This replaces whatever Rewards held, so data has to be set after Construct. SetData also
    // relies on rewardInfo_ being stored by then to format the amounts.
    Rewards = DefaultEntries();
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void View::Start() {
    // The click handlers keep a Ref and resolve it on each click, so a click that arrives when the
    // view is gone does nothing.
    Engine::Ref<View> self = SelfRef<View>();
    Rewards::ContentEndView::AddClickHandler(CloseButton.Get(), [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->CloseShop();
    });
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        auto* row = Rows[i].Get();
        if (!row) continue;
        // The handler captures the row's index, not its entry, because SetData replaces Rewards: a
        // click then buys what the row shows now. The bounds check covers rows that have no entry.
        Rewards::ContentEndView::AddClickHandler(row->Find("BuyButton"), [self, i](Engine::PointerEventData&) {
            auto* view = self.Get();
            if (view && i < view->Rewards.size()) view->PurchaseItem(view->Rewards[i]);
        });
    }
    Refresh();
    Ui::SignalView::Start();
}

void View::SetData(const std::any& data) {
    const auto* d = std::any_cast<CollectionsFortuneShopViewData>(&data);
    // Data of another type leaves the view as it was.
    if (!d) return;
    DuplicatesValue = d->DuplicatesValue;
    Rewards = Entries(d->DuplicatesValue, d->Rewards, rewardInfo_.get());
    Refresh();
}

void View::Refresh() {
    if (auto* label = DuplicatesLabel.Get()) label->text = std::to_string(DuplicatesValue);
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        auto* row = Rows[i].Get();
        if (!row) continue;
        // Rows without an entry are hidden: with three rows and two entries, the row at index 2
        // goes off. Entries beyond the last row are not shown.
        row->SetActive(i < Rewards.size());
        if (i >= Rewards.size()) continue;
        const auto& entry = Rewards[i];
        // A row may lack any of these children or components; what is missing is skipped. Without
        // reward info the icon keeps the sprite it had.
        if (auto* icon = row->Find("Icon"))
            if (auto* image = icon->GetComponent<Engine::Image>(); image && rewardInfo_) {
                const auto& reward = entry.Reward.Reward;
                image->sprite = reward.IsTile() ? rewardInfo_->GetRewardSpriteOrPlaceholder(reward, nullptr)
                                                : rewardInfo_->GetImmediateRewardSprite(reward);
            }
        if (auto* amount = row->Find("Amount"))
            if (auto* text = amount->GetComponent<Engine::Text>()) text->text = entry.Reward.RewardAmount;
        if (auto* cost = row->Find("BuyButton/Cost"))
            if (auto* text = cost->GetComponent<Engine::Text>()) text->text = std::to_string(entry.Cost);
        if (auto* disabled = row->Find("BuyButton/Disabled")) disabled->SetActive(entry.IsDisabled);
    }
}

void View::PurchaseItem(const RewardEntry& entry) {
    // Refresh only shows the disabled face and the click handler stays attached, so the refusal
    // has to happen here.
    if (entry.IsDisabled) {
        Engine::Log::Warning("[FortuneShop] An entry costing " + std::to_string(entry.Cost) +
                             " is more than the duplicates are worth (" + std::to_string(DuplicatesValue) + ")");
        return;
    }
    Signals()->Fire(BuyFortuneShopItemSignal{.Cost = entry.Cost, .Reward = entry.Reward.Reward});
}

}  // namespace Pebblefen::Collections

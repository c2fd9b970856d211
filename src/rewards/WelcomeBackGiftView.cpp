/*
 * Shows two rows of gifts and pays them when the view closes. SetData chooses the rows, fills
 * their slots and, given a claim key, opens or finds the ledger row at once; Close then presents
 * that row, or grants a new set when none is held. open_ links the two: SetData raises it and
 * Close lowers it, so a repeated Close only reaches the base class. Construct must run first,
 * because SetData uses the catalog and reward info without checks.
 */
#include "rewards/WelcomeBackGiftView.h"

#include <algorithm>

#include "data/StickerBookData.h"
#include "data/records/CollectionState.h"
#include "framework/core/Guid.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSet.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Rewards {

using View = WelcomeBackGiftView;
PF_SIGNAL_VIEW(WelcomeBackGiftView, "WelcomeBackGiftView",
               .Field("Row1Parent", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::Row1Parent))
                   .Field("Row2Parent", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::Row2Parent))
                   .Field("ContinueButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::ContinueButton))
                   .Field("SlotSpacing", static_cast<float View::*>(&View::SlotSpacing)));

void WelcomeBackGiftView::Construct(std::shared_ptr<Data::WelcomeBackGiftCatalog> catalog,
                                    std::shared_ptr<RewardLedger> ledger, std::shared_ptr<RewardInfo> rewardInfo,
                                    std::shared_ptr<Framework::Data::ISaveManager<Data::CollectionState>> collections,
                                    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                                    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                    std::shared_ptr<Di::SignalBus> signals,
                                    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                                    std::shared_ptr<Engine::Tweener> tweener) {
    catalog_ = std::move(catalog);
    ledger_ = std::move(ledger);
    rewardInfo_ = std::move(rewardInfo);
    collections_ = std::move(collections);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void WelcomeBackGiftView::Initialize() {
    // Calls the virtual Close, so the button pays the gift on the same path as other closes
    // through it.
    if (auto* button = ContinueButton.Get()) button->onClick.AddListener([this] { Close(); }, Lifetime());
    Ui::SignalView::Initialize();
}

std::vector<Data::RewardData> WelcomeBackGiftView::FirstRow(const Data::WelcomeBackGiftCatalog& catalog, bool active) {
    return catalog.FirstRow(active);
}
std::vector<Data::RewardData> WelcomeBackGiftView::SecondRow(const Data::WelcomeBackGiftCatalog& catalog, bool active) {
    return catalog.SecondRow(active);
}

void WelcomeBackGiftView::SetData(const std::any& data) {
    Engine::Log::Info("WelcomeBackGiftView::SetData");
    // Missing collection state counts as no active event.
    const bool eventActive = collections_ && collections_->Data().ActiveEventInstance.has_value();
    const auto first = FirstRow(*catalog_, eventActive);
    const auto second = SecondRow(*catalog_, eventActive);
    // Both rows are joined for the grant, whether or not each reward finds a slot on the screen.
    rewards_ = first;
    rewards_.insert(rewards_.end(), second.begin(), second.end());
    BuildItems(Row1Items, Row1Parent.Get(), first);
    BuildItems(Row2Items, Row2Parent.Get(), second);
    open_ = true;

    // Forgets the row of an earlier showing; otherwise a showing without a claim key would present
    // that old row on close.
    rowId_.reset();
    // The pointer form of any_cast gives null for empty or different data instead of throwing. The
    // view then stays open without a ledger row.
    const auto* absence = std::any_cast<Absence>(&data);
    if (!absence || absence->ClaimKey.empty()) return;
    RewardSet set;
    set.Rewards = rewards_;
    set.Reason = Reason;
    // This id is new on each showing; HoldGift recognises a repeat by the claim key, not by it.
    set.TransactionId = Framework::Core::Guid::NewGuid().ToString();
    rowId_ = HoldGift(*ledger_, absence->ClaimKey, set);
    if (!rowId_) {
        Engine::Log::Info("[WelcomeBackGiftView] the gift for " + absence->ClaimKey + " was granted before");
        // Lowered so that a later Close pays nothing for a claim already granted. The base Close
        // is called directly because the grant step does not apply here.
        open_ = false;
        Ui::SignalView::Close();
    }
}

std::optional<std::string> WelcomeBackGiftView::HoldGift(RewardLedger& ledger, const std::string& claimKey,
                                                         const RewardSet& set) {
    // A row still pending is reused and the set passed now is ignored. A row that is no longer
    // pending gives none, which tells SetData to close.
    if (auto held = ledger.FindClaimRow(claimKey)) {
        if (ledger.IsPending(*held)) return held;
        return std::nullopt;
    }
    return ledger.OpenClaim(set, {claimKey});
}

// Fills one row in two passes: an item for each reward, then the slots by index. Slots beyond the
// rewards are hidden. With a null parent there are no slots, but the items are still built.
void WelcomeBackGiftView::BuildItems(std::vector<ItemData>& items, Engine::GameObject* parent,
                                     const std::vector<Data::RewardData>& rewards) {
    items.clear();
    std::vector<Engine::GameObject*> slots;
    if (parent)
        for (const auto& child : parent->Children()) slots.push_back(child.get());
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        ItemData item{.Amount = rewardInfo_->GetRewardAmount(rewards[i])};
        Engine::Ref<Engine::Image> icon;
        if (i < slots.size())
            if (auto* child = slots[i]->Find("Icon"))
                if (auto* image = child->GetComponent<Engine::Image>()) icon = image->SelfRef<Engine::Image>();
        // The callback holds a Ref and resolves it when it runs, so a sprite that arrives after
        // this method has returned still finds out whether the image exists.
        item.Icon = rewardInfo_->GetRewardSpriteOrPlaceholder(rewards[i], [icon](const std::string& sprite) {
            if (auto* image = icon.Get(); image && !sprite.empty()) image->sprite = sprite;
        });
        items.push_back(item);
    }
    // Only visible slots count for centring: at a spacing of 220, three stand at -220, 0 and 220,
    // two at -110 and 110.
    const std::size_t shown = std::min(items.size(), slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i]->SetActive(i < items.size());
        // Past this check there is at least one item and one slot, so shown - 1 below cannot wrap
        // around.
        if (i >= items.size()) continue;
        // The row's slots stand centred, SlotSpacing apart.
        slots[i]->GetTransform().anchoredPosition.x =
            (static_cast<float>(i) - static_cast<float>(shown - 1) / 2) * SlotSpacing;
        if (auto* child = slots[i]->Find("Icon"))
            if (auto* image = child->GetComponent<Engine::Image>()) image->sprite = items[i].Icon;
        if (auto* child = slots[i]->Find("AmountText"))
            if (auto* text = child->GetComponent<Engine::Text>()) text->text = items[i].Amount;
    }
    if (items.size() > slots.size())
        Engine::Log::Warning("[WelcomeBackGiftView] " + std::to_string(items.size() - slots.size()) +
                             " rewards of a row have no slot; they are granted all the same");
}

void WelcomeBackGiftView::GrantRewards() {
    if (rowId_) {
        // Copied out because the reset destroys the stored string before PresentOpened reads it.
        const std::string row = *rowId_;
        rowId_.reset();
        ledger_->PresentOpened(row);
        return;
    }
    RewardSet set;
    set.Rewards = rewards_;
    set.Reason = Reason;
    set.TransactionId = Framework::Core::Guid::NewGuid().ToString();
    ledger_->Grant(set);
}

void WelcomeBackGiftView::Close() {
    if (open_) {
        // Lowered before the grant, so a Close reached again while granting does not pay twice.
        open_ = false;
        GrantRewards();
    }
    Ui::SignalView::Close();
}

}  // namespace Pebblefen::Rewards

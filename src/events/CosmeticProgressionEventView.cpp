/*
 * Draws the levels as rows of item slots and turns taps into a selection that the shared base
 * screen can buy. SetData stores the event's view data, and the other methods work from that copy,
 * calling back into the event to buy and to read the saved flags. Rebuild names rows and slots by
 * position, and the purchase animations find their starting points through those names. A purchase
 * uses the selection left by ClickItem, and AfterPurchase then redraws the rows.
 */
#include "events/CosmeticProgressionEventView.h"

#include "core/ILocalizedTextProvider.h"
#include "data/DataLoader.h"
#include "data/records/PlayerState.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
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

using View = CosmeticProgressionEventView;

// Binds template field names to members, so a renamed string must be changed in the templates too.
PF_SIGNAL_VIEW(CosmeticProgressionEventView, "CosmeticProgressionEventView",
               PF_COSMETIC_EVENT_VIEW_FIELDS(View)
                   .Field("Levels", &View::Levels)
                   .Field("LevelRow", &View::LevelRow)
                   .Field("ItemSlot", &View::ItemSlot)
                   .Field("RowHeight", &View::RowHeight));

namespace {

// Walks a local value of the child list, so that destroying a child does not disturb the loop.
void DestroyChildren(Engine::GameObject& parent) {
    const auto children = parent.Children();
    for (const auto& child : children)
        if (auto* scene = child->GetScene()) scene->GetRuntime().Destroy(*child);
}

}  // namespace

// The pointer form of any_cast gives null for another type, which is turned into an exception
// before the stored data is touched. The data is stored first because the title, the rows and the
// end date are read from it.
void View::SetData(const std::any& data) {
    const auto* given = std::any_cast<CosmeticProgressionEventViewData>(&data);
    if (!given) throw std::bad_any_cast();
    data_ = *given;
    EnsureSocialProfile();
    if (auto* t = Title.Get()) t->text = Text(data_->ActiveEventData.TitleLabel);
    if (auto* d = Detail.Get()) d->SetActive(false);
    if (auto* f = Flash.Get()) f->SetActive(false);
    ClearSelection();
    LoadAvatar();
    Rebuild();
    UpdateHeader();
}

// Throws the rows away and builds them again, so lock, bought and listener states follow from one
// reading of the saved flags. Does nothing without a rows' parent or data.
void View::Rebuild() {
    auto* parent = Levels.Get();
    if (!parent || !data_) return;
    DestroyChildren(*parent);
    const CosmeticProgressionEventState state = data_->State ? data_->State() : CosmeticProgressionEventState{};
    const auto& levels = data_->ActiveEventData.Levels;
    // Starts true so that the first level is never locked. With level 0 complete and levels 1 and
    // 2 unfinished, level 1 is open and level 2 is locked.
    bool previousComplete = true;
    const auto life = Lifetime();
    for (int k = 0; k < static_cast<int>(levels.size()); ++k) {
        const auto& level = levels[static_cast<std::size_t>(k)];
        const bool locked = !previousComplete;
        const bool complete = state.IsAllBought(k);
        previousComplete = complete;
        auto& row = GetRuntime().Scenes().Instantiate(LevelRow, parent);
        // PurchaseOrigin and AfterPurchase look rows up by this name, which counts from 0, while
        // the title shown to the player counts from 1.
        row.SetName("Level" + std::to_string(k));
        if (auto* t = TextAt(row, "Title")) {
            std::string title = Text("CosmeticProgressionEvent_LEVEL_TITLE");
            const auto at = title.find("{0}");
            if (at != std::string::npos) title.replace(at, 3, std::to_string(k + 1));
            t->text = title;
        }
        if (auto* t = TextAt(row, "Rewards")) {
            std::string text = Text("CosmeticProgressionEvent_LEVEL_REWARDS");
            for (std::size_t r = 0; r < level.LevelRewards.size(); ++r)
                text += (r ? ", " : " ") + RewardText(level.LevelRewards[r]);
            t->text = text;
        }
        if (auto* lock = row.Find("Lock")) lock->SetActive(locked);
        if (auto* done = row.Find("Done")) done->SetActive(complete);
        auto* items = row.Find("Items");
        // A row template without an item holder still shows its title, rewards and marks.
        if (!items) continue;
        for (int i = 0; i < static_cast<int>(level.Items.size()); ++i) {
            const auto& item = level.Items[static_cast<std::size_t>(i)];
            auto& slot = GetRuntime().Scenes().Instantiate(ItemSlot, items);
            slot.SetName("Item" + std::to_string(i));
            const bool bought = state.IsBought(k, i);
            ShowSprite(ImageAt(slot, "Icon"), LookOf(item.Item));
            if (auto* t = TextAt(slot, "Cost")) t->text = std::to_string(item.Cost);
            if (auto* b = slot.Find("Bought")) b->SetActive(bought);
            if (auto* button = slot.GetComponent<Engine::Button>()) {
                // Listeners are cleared first, so a locked or bought slot ends up with none and a
                // tap on it does nothing.
                button->onClick.RemoveAllListeners();
                if (!locked && !bought) button->onClick.AddListener([this, k, i] { ClickItem(k, i); }, life);
            }
        }
    }
    // Sizes the parent to hold all rows: three levels at the default height of 300 make 900.
    parent->GetTransform().sizeDelta.y = RowHeight * static_cast<float>(levels.size());
}

// Both positions are checked before the selection changes, so a bad call leaves the earlier
// selection in place.
void View::ClickItem(int level, int index) {
    if (!data_) return;
    const auto& levels = data_->ActiveEventData.Levels;
    if (level < 0 || level >= static_cast<int>(levels.size())) return;
    const auto& items = levels[static_cast<std::size_t>(level)].Items;
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    selectedLevel_ = level;
    selectedIndex_ = index;
    const auto& item = items[static_cast<std::size_t>(index)];
    ShowDetail(item.Item, item.Cost);
}

// Builds a path such as Level1/Items/Item2/Icon from the selection; it must match the names given
// in Rebuild and the children of the templates.
std::optional<Engine::Vec2> View::PurchaseOrigin() const {
    auto* parent = Levels.Get();
    if (!parent) return std::nullopt;
    return PointOf(parent->Find("Level" + std::to_string(selectedLevel_) + "/Items/Item" +
                                std::to_string(selectedIndex_) + "/Icon"));
}

void View::AfterPurchase(const CosmeticEventRewards::Purchase& bought) {
    // The level's rewards, paid with the purchase, fly from its row as it stands before the
    // rows are built again (new rows take their places at the next layout).
    auto* parent = Levels.Get();
    auto* row = parent ? parent->Find("Level" + std::to_string(selectedLevel_)) : nullptr;
    auto* from = row ? row->Find("Rewards") : nullptr;
    // Falls back to the row itself when it has no rewards text. The point must be taken here,
    // since Rebuild destroys this row.
    const auto start = PointOf(from ? from : row);
    Rebuild();
    // A purchase that leaves the level unfinished needs only the redraw above.
    if (!bought.LevelCompleted || !data_) return;
    const auto& levels = data_->ActiveEventData.Levels;
    if (selectedLevel_ < 0 || selectedLevel_ >= static_cast<int>(levels.size())) return;
    std::vector<Flight> flights;
    // The rewards share one starting point and are animated as a single batch.
    for (const auto& reward : levels[static_cast<std::size_t>(selectedLevel_)].LevelRewards)
        flights.push_back({reward, start});
    AnimateRewards(flights, LevelRewardsDelaySeconds);
}

// The selected level starts at -1, which means nothing has been tapped yet and is answered like an
// unknown item, without calling the event.
CosmeticEventRewards::Purchase View::PurchaseSelected() {
    if (!data_ || !data_->Buy || selectedLevel_ < 0) return {CosmeticEventRewards::Outcome::NoSuchItem};
    return data_->Buy(selectedLevel_, selectedIndex_);
}

}  // namespace Pebblefen::Events

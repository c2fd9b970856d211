/*
 * Fills the window of a random reward box from the data it is opened with. SetData checks and
 * keeps the data, then Rebuild copies it into the public fields, asks for tile sprites and calls
 * Refresh, which writes the fields to the widgets. Sprites may arrive later through callbacks that
 * change one field and refresh again. The counter shown_ and the weak lifetime pointer decide
 * whether such an answer still counts. Until data comes, Initialize fills the window with default
 * content.
 */
#include "rewards/RandomRewardsView.h"

#include "core/ILocalizedTextProvider.h"
#include "data/GameData.h"
#include "framework/ui/ViewChildren.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Rewards {

PF_SIGNAL_VIEW(RandomRewardsView, "RandomRewardsView");

namespace {

using Framework::Ui::ChildComponent;

}  // namespace

void RandomRewardsView::Construct(Di::Optional<Core::ILocalizedTextProvider> texts,
                                  Di::Optional<Data::GameData> gameData,
                                  std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                                  std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                  std::shared_ptr<Di::SignalBus> signals,
                                  std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                                  Di::Optional<Engine::Tweener> tweener) {
    texts_ = std::move(texts);
    gameData_ = std::move(gameData);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

// Without a text provider the key itself is shown.
std::string RandomRewardsView::Text(const std::string& key) const { return texts_ ? texts_->GetLocalString(key) : key; }

void RandomRewardsView::Initialize() {
    Ui::SignalView::Initialize();
    // The listener is tied to the view's Lifetime() because it captures this.
    if (auto* close = Framework::Ui::ChildComponent<Engine::Button>(*this, "Window/btnClose"))
        closeListener_ = close->onClick.AddListener([this] { CloseButton(); }, Lifetime());
    SetDefaultValues();
}

void RandomRewardsView::CloseButton() { Close(); }

void RandomRewardsView::SetData(const std::any& any) {
    // Set before the data is checked, so it holds for a rejected payload too.
    SetViewClosedOnOverlayClick(false);
    // The pointer form of any_cast gives null instead of throwing, and it matches
    // RandomRewardsData exactly. Anything else is logged and leaves the window's content as it
    // was.
    const auto* data = std::any_cast<RandomRewardsData>(&any);
    if (!data) {
        Engine::Log::Error("RandomRewardsView was given no RandomRewardsData");
        return;
    }
    currentData_ = *data;
    Rebuild(*currentData_);
}

void RandomRewardsView::Rebuild(const RandomRewardsData& data) {
    // Raised before any sprite is asked for, so the callbacks below carry this number. If Rebuild
    // 1 asks for a sprite and Rebuild 2 runs before it arrives, the callback holds 1 while shown_
    // is 2 and the sprite is dropped.
    const int shown = ++shown_;
    Title = data.Title;
    Description = Text(DescriptionKey);
    std::weak_ptr<void> alive = Lifetime();
    if (data.IconTileType == Data::TileType::None) {
        Icon = data.Icon;
    } else if (gameData_) {
        // The returned sprite is shown by the Refresh at the end of Rebuild; the callback replaces
        // it when the tile's own sprite comes.
        Icon = gameData_->GetMergeTileOrPlaceholder(data.IconTileType, data.IconTileLevel,
                                                    [this, alive, shown](const std::string& sprite) {
                                                        // The lifetime must be tested first: once it has
                                                        // expired, this may be gone and shown_ can't be
                                                        // read.
                                                        if (alive.expired() || shown_ != shown) return;
                                                        Icon = sprite;
                                                        Refresh();
                                                    });
    }
    // Rewards is filled before the sprites are requested, because their callbacks write into it by
    // index.
    Rewards = GetRewardList(data.RandomRewards);
    LoadTileRewardSprites(Rewards);
    Refresh();
}

std::vector<RandomRewardItemView::RandomRewardItem> RandomRewardsView::GetRewardList(
    const std::vector<RandomRewardsData::Item>& items) {
    std::vector<RandomRewardItemView::RandomRewardItem> rows;
    rows.reserve(items.size());
    for (const auto& item : items) {
        // Tiles and decorations are drawn at 1.25, every other type at 0.75, so a currency row
        // gets {0.75, 0.75, 0.75}.
        const bool big = item.RewardType == Data::RewardType::Tile || item.RewardType == Data::RewardType::Decoration;
        const float scale = big ? 1.25f : 0.75f;
        // The values follow the declaration order of RandomRewardItem's fields; reordering that
        // struct means changing this line too.
        rows.push_back({item.Icon, {scale, scale, scale}, item.Range, item.RewardData, item.Items});
    }
    return rows;
}

// Pass Rewards itself: the first sprites go into the given rows, but the late ones go to Rewards
// at the same index.
void RandomRewardsView::LoadTileRewardSprites(std::vector<RandomRewardItemView::RandomRewardItem>& rows) {
    if (!gameData_) return;
    std::weak_ptr<void> alive = Lifetime();
    // Read without raising it, so these requests share the number of the Rebuild that made the
    // rows.
    const int shown = shown_;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& row = rows[i];
        // Currency rows and rows without items keep the icon that came with the data.
        if (row.Items.empty() || row.Items.front().Type == Data::TileType::None) continue;
        const auto& first = row.Items.front();
        row.RewardSprite = gameData_->GetMergeTileOrPlaceholder(
            first.Type, first.Level, [this, alive, shown, i](const std::string& sprite) {
                // Only while this window still shows the rows that asked.
                if (alive.expired() || shown_ != shown || i >= Rewards.size()) return;
                Rewards[i].RewardSprite = sprite;
                Refresh();
            });
    }
}

// Overwrites the title, description, icon and rows, so it must run before SetData and not after
// it.
void RandomRewardsView::SetDefaultValues() {
    Title = "Random Reward Box";
    Description = "Open up this item for a chance at these great rewards!";
    Icon = "Atlas/Icons/Gems";
    Data::RewardData coins;
    coins.Type = Data::RewardType::Currency;
    coins.Currency = Data::CurrencyType::Coins;
    coins.Value = "50";
    // The four sample rows have no items, so a tap on them does nothing.
    Rewards.assign(
        4, RandomRewardItemView::RandomRewardItem{"Atlas/Icons/Coins", {0.75f, 0.75f, 0.75f}, "50-250", coins, {}});
    Refresh();
}

// Copies the fields to the widgets and skips any child that is missing. It redraws everything, so
// it can be called again for each late sprite.
void RandomRewardsView::Refresh() {
    if (auto* t = Framework::Ui::ChildComponent<Engine::Text>(*this, "Window/Title")) t->text = Title;
    if (auto* t = Framework::Ui::ChildComponent<Engine::Text>(*this, "Window/Description")) t->text = Description;
    if (auto* i = Framework::Ui::ChildComponent<Engine::Image>(*this, "Window/Icon")) i->sprite = Icon;
    auto* owner = Owner();
    if (!owner) return;
    for (int i = 0; i < Rows; ++i) {
        auto* row = owner->Find("Window/Rows/Row" + std::to_string(i));
        if (!row) continue;
        // With 4 rewards, Row0 to Row3 are switched on and Row4 and Row5 off; rewards from the
        // seventh on have no row and are not shown.
        const bool used = i < static_cast<int>(Rewards.size());
        row->SetActive(used);
        if (auto* view = row->GetComponent<RandomRewardItemView>(); view && used) view->SetItem(Rewards[i]);
    }
}

}  // namespace Pebblefen::Rewards

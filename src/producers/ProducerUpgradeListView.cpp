/*
 * Lists the producers that have both art and tile levels, and opens the detail view for the one
 * clicked. SetData keeps a copy of the payload and calls Draw, which rebuilds Items from the art
 * list, the tile chains and the player state, then fills a fixed set of rows from it. A row's
 * button knows only its index, which ShowDetail looks up in Items, so row i must keep standing for
 * item i. A refresh signal runs Draw again, which picks up new levels through the player pointer
 * in the stored payload.
 */
#include "producers/ProducerUpgradeListView.h"

#include <string>

#include "core/ILocalizedTextProvider.h"
#include "data/GameData.h"
#include "data/records/PlayerState.h"
#include "framework/ui/ViewChildren.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "producers/IRequirementProvider.h"
#include "producers/ProducerUpgradeCommands.h"
#include "producers/ProducerUpgradeDetailView.h"
#include "rewards/CurrencyTracker.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Producers {

using Framework::Ui::RequireChild;
using Framework::Ui::RequireChildComponent;

namespace {
std::string RowPath(int index) { return "Window/Rows/Row" + std::to_string(index); }
}  // namespace

void ProducerUpgradeListView::Construct(
    std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Rewards::CurrencyTracker> wallet,
    std::shared_ptr<Di::SignalBus> signals, Di::Optional<Core::ILocalizedTextProvider> texts,
    Di::Optional<IRequirementProvider> requirements, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener) {
    gameData_ = std::move(gameData);
    wallet_ = std::move(wallet);
    // Copied, not moved, because the same pointer is handed to the base at the end of this method.
    signals_ = signals;
    texts_ = std::move(texts);
    requirements_ = std::move(requirements);
    // The producer type in the signal is not looked at; the whole list is redrawn.
    refresh_ = signals_->Subscribe<ProducerUpgradeCommands::RefreshProducerLevels>(
        [this](const ProducerUpgradeCommands::RefreshProducerLevels&) { Draw(); }, *this);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void ProducerUpgradeListView::Initialize() {
    WindowTitle = "Producers";
    // Listeners are added for all rows, including those a later draw hides. The index is captured
    // by value, so each button keeps its own, and which item it means is decided at the click.
    for (int i = 0; i < RowCount; ++i)
        Framework::Ui::RequireChildComponent<Engine::Button>(*this, RowPath(i) + "/Button")
            .onClick.AddListener([this, i] { ShowDetail(i); }, Lifetime());
    Ui::DefaultWindowView::Initialize();
}

void ProducerUpgradeListView::SetData(const std::any& data) {
    // A payload of another type is logged and dropped, which leaves the previous list in place.
    const auto* list = std::any_cast<ProducerUpgradeListData>(&data);
    if (!list) {
        Engine::Log::Error("ProducerUpgradeListView " + ViewName() + " was given no ProducerUpgradeListData");
        return;
    }
    data_ = *list;
    Draw();
}

void ProducerUpgradeListView::Draw() {
    // Cleared before the early return, so a draw that cannot go on leaves no items and a click on
    // a row then does nothing.
    Items.clear();
    if (!data_.PlayerState || !gameData_) return;
    const auto& player = *data_.PlayerState;
    // A fraction is cut off, not rounded: 12.9 would show as 12.
    GoldBalance = static_cast<int>(wallet_->GoldBalance());
    // A level is refused only when a provider exists, the level has producer data and the provider
    // turns its requirements down.
    auto accepts = [this](const Data::TileData& level) {
        return !requirements_ || !level.Producer || requirements_->Accepts(level.Producer->Requirements);
    };
    for (const auto& asset : gameData_->ProducerAssets) {
        const auto chain = data_.TileDefinitions.find(asset.ProducerId);
        // Art without a chain makes no item. An empty chain must be skipped too, because
        // levels.front() below needs at least one level.
        if (chain == data_.TileDefinitions.end() || chain->second.empty()) continue;
        const auto& levels = chain->second;
        const bool found = std::find(player.DiscoveredProducers.begin(), player.DiscoveredProducers.end(),
                                     asset.ProducerId) != player.DiscoveredProducers.end();
        // Being found is not enough: the first level's requirements must pass as well, so a
        // producer in the player's discovered list can still be shown as locked.
        const bool discovered = found && accepts(levels.front());
        const int u = player.GetUpgradeLevel(asset.ProducerId);
        // With 4 levels, u = 2 checks the requirements of index 3; at u = 3 the size test fails
        // first, so index 4 is not read.
        const bool next = u < static_cast<int>(levels.size()) - 1 && accepts(levels[static_cast<std::size_t>(u + 1)]);
        // The wallet plays no part in CanUpgrade here; the detail view checks the cost itself.
        // ProducerLevel is the stored level plus 1, the number shown to the player.
        Items.push_back({.Type = asset.ProducerId,
                         .WorldSprite = asset.WorldSprite,
                         .WorldSpriteScale = asset.WorldSpriteScale,
                         .MarkerSprite = asset.MarkerIconSprite,
                         .ProducerLevel = u + 1,
                         .CanUpgrade = discovered && next,
                         .IsDiscovered = discovered});
    }
    // The gold label is optional: a template without it, or with no text component on it, just
    // shows no balance.
    if (auto* gold = Framework::Ui::RequireChild(*this, "Window").Find("Gold"))
        if (auto* text = gold->GetComponent<Engine::Text>()) text->text = std::to_string(GoldBalance);
    // The number of rows is fixed. Rows past the last item are hidden, and items past RowCount
    // stay in Items without a row.
    for (int i = 0; i < RowCount; ++i) {
        auto& row = Framework::Ui::RequireChild(*this, RowPath(i));
        const bool shown = i < static_cast<int>(Items.size());
        row.SetActive(shown);
        if (!shown) continue;
        const auto& item = Items[static_cast<std::size_t>(i)];
        Framework::Ui::RequireChildComponent<Engine::Image>(*this, RowPath(i) + "/Icon").sprite = item.WorldSprite;
        std::string name = gameData_->ProducerAssets[static_cast<std::size_t>(i)].ProducerNameToken;
        if (texts_) name = texts_->GetLocalString(name);
        // An undiscovered producer keeps its row, but with its name masked and the lock shown.
        Framework::Ui::RequireChildComponent<Engine::Text>(*this, RowPath(i) + "/Name").text =
            item.IsDiscovered ? name : "???";
        Framework::Ui::RequireChildComponent<Engine::Text>(*this, RowPath(i) + "/Level").text =
            "Level " + std::to_string(item.ProducerLevel);
        Framework::Ui::RequireChild(*this, RowPath(i) + "/Lock").SetActive(!item.IsDiscovered);
    }
}

void ProducerUpgradeListView::ShowDetail(int index) {
    // The button's index is fixed while Items is rebuilt by each draw, so it is checked against
    // the current size.
    if (index >= 0 && index < static_cast<int>(Items.size())) ShowDetail(Items[static_cast<std::size_t>(index)]);
}

void ProducerUpgradeListView::ShowDetail(const ProducerUpgradeListItem& row) {
    // Draw does not disable the button of a locked row, so its click is turned away here.
    if (!row.IsDiscovered) return;
    Engine::Log::Info("Show Detail " + ToString(row.Type));
    // The detail view gets the CanUpgrade result of the last draw, but reads the level itself
    // through the shared player pointer.
    ProducerUpgradeDetailView::ProducerUpgradeDetailData detail{.TileType = row.Type,
                                                                .TileDefinition = data_.TileDefinitions[row.Type],
                                                                .PlayerState = data_.PlayerState,
                                                                .CanUpgrade = row.CanUpgrade,
                                                                .MarkerSprite = row.MarkerSprite};
    signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<ProducerUpgradeDetailView>(),
                                                  .Data = std::any(detail)});
}

PF_SIGNAL_VIEW(ProducerUpgradeListView, "ProducerUpgradeListView");

}  // namespace Pebblefen::Producers

/*
 * Shows one producer's next upgrade and sends the purchase request; it changes neither the wallet
 * nor the player state itself. SetData stores a copy of the payload and calls Draw, which works
 * out the public display fields first and then writes them to the child widgets. Upgrade fires the
 * purchase signal and then a show signal for this same view, so that it is drawn again. Draw and
 * Upgrade both read the level through the player state pointer in the payload, so that state must
 * outlive the view's use of it.
 */
#include "producers/ProducerUpgradeDetailView.h"

#include <algorithm>
#include <map>

#include "core/ILocalizedTextProvider.h"
#include "data/CurrencyData.h"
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
#include "rewards/CurrencyTracker.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Producers {

using Framework::Ui::RequireChild;
using Framework::Ui::RequireChildComponent;

void ProducerUpgradeDetailView::Construct(
    std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Data::CurrencyData> currencies,
    std::shared_ptr<Rewards::CurrencyTracker> wallet, Di::Optional<Core::ILocalizedTextProvider> texts,
    Di::Optional<IRequirementProvider> requirements, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener) {
    gameData_ = std::move(gameData);
    currencies_ = std::move(currencies);
    wallet_ = std::move(wallet);
    texts_ = std::move(texts);
    requirements_ = std::move(requirements);
    // The bus is passed on to the base and not stored here; Upgrade gets it back through
    // Signals().
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void ProducerUpgradeDetailView::Initialize() {
    WindowTitle = "Upgrade";
    // The listener captures this, so it is registered with the view's Lifetime().
    Framework::Ui::RequireChildComponent<Engine::Button>(*this, "Window/btnUpgrade")
        .onClick.AddListener([this] { Upgrade(); }, Lifetime());
    Ui::DefaultWindowView::Initialize();
}

void ProducerUpgradeDetailView::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for a wrong type or an empty payload instead of
    // throwing, so a bad payload is logged and the earlier data stays in place.
    const auto* detail = std::any_cast<ProducerUpgradeDetailData>(&data);
    if (!detail) {
        Engine::Log::Error("ProducerUpgradeDetailView " + ViewName() + " was given no ProducerUpgradeDetailData");
        return;
    }
    data_ = *detail;
    Draw();
}

void ProducerUpgradeDetailView::Draw() {
    // Reset first, so a failed lookup leaves it null, which also makes Upgrade do nothing. It
    // points into the ProducerAssets list and is valid only while that list is left unchanged.
    asset_ = nullptr;
    for (const auto& asset : gameData_->ProducerAssets)
        if (asset.ProducerId == data_.TileType) {
            asset_ = &asset;
            break;
        }
    if (!asset_ || !data_.PlayerState || data_.TileDefinition.empty()) {
        Engine::Log::Error("No producer art or levels for " + ToString(data_.TileType));
        return;
    }
    ProducerSprite = asset_->WorldSprite;
    // Without a text provider the raw token is shown.
    ProducerName = texts_ ? texts_->GetLocalString(asset_->ProducerNameToken) : asset_->ProducerNameToken;
    const int chain = static_cast<int>(data_.TileDefinition.size());
    // The stored level counts from 0 and is held within the chain: with 4 levels, a stored 7
    // becomes 3 and is shown as level 4.
    const int u = std::clamp(data_.PlayerState->GetUpgradeLevel(data_.TileType), 0, chain - 1);
    CurrentLevel = u + 1;
    NextLevel = CurrentLevel + 1;
    const auto& level = data_.TileDefinition[static_cast<std::size_t>(u)];
    UpgradeDescription.clear();
    UpgradeCostItems.clear();
    bool affordable = true;
    // A level without producer data has no description and no cost, so it counts as affordable.
    if (level.Producer) {
        UpgradeDescription =
            texts_ ? texts_->GetLocalString(level.Producer->UpgradeDescription) : level.Producer->UpgradeDescription;
        for (const auto& [currency, amount] : level.Producer->UpgradeCost) {
            // A currency without art still gets its entry, with an empty icon name.
            const auto* art = currencies_ ? currencies_->Find(currency) : nullptr;
            UpgradeCostItems.push_back({art ? art->Icon : std::string(), amount});
            // Covers the whole cost, including entries beyond the CostRows rows drawn below.
            affordable = affordable && wallet_->GetBalance(currency) >= static_cast<float>(amount);
        }
    }
    // At the top there is no next level, and no requirement is looked up.
    CanUpgrade = false;
    // The cost comes from the current level but the requirements from the next one. With 4 levels
    // and u = 2, CurrentLevel is 3 and index 3 is read; at u = 3 the first test fails, so index 4
    // is not touched.
    if (CurrentLevel < chain && data_.CanUpgrade && affordable) {
        const auto& next = data_.TileDefinition[static_cast<std::size_t>(u + 1)];
        // With no provider, or no producer data on the next level, the requirements count as met.
        CanUpgrade = !requirements_ || !next.Producer || requirements_->Accepts(next.Producer->Requirements);
    }

    Framework::Ui::RequireChildComponent<Engine::Image>(*this, "Window/Icon").sprite = ProducerSprite;
    Framework::Ui::RequireChildComponent<Engine::Text>(*this, "Window/Name").text = ProducerName;
    Framework::Ui::RequireChildComponent<Engine::Text>(*this, "Window/Current").text =
        "Level " + std::to_string(CurrentLevel);
    Framework::Ui::RequireChildComponent<Engine::Text>(*this, "Window/Next").text =
        "Level " + std::to_string(NextLevel);
    Framework::Ui::RequireChildComponent<Engine::Text>(*this, "Window/Description").text = UpgradeDescription;
    for (int i = 0; i < CostRows; ++i) {
        const std::string path = "Window/Costs/Cost" + std::to_string(i);
        // Rows are switched both on and off, so a draw with fewer costs hides what an earlier one
        // left: with 1 cost, Cost0 shows while Cost1 and Cost2 are hidden.
        const bool shown = i < static_cast<int>(UpgradeCostItems.size());
        Framework::Ui::RequireChild(*this, path).SetActive(shown);
        if (!shown) continue;
        Framework::Ui::RequireChildComponent<Engine::Image>(*this, path + "/Icon").sprite =
            UpgradeCostItems[static_cast<std::size_t>(i)].Icon;
        Framework::Ui::RequireChildComponent<Engine::Text>(*this, path + "/Amount").text =
            std::to_string(UpgradeCostItems[static_cast<std::size_t>(i)].Cost);
    }
    Framework::Ui::RequireChildComponent<Engine::Button>(*this, "Window/btnUpgrade").interactable = CanUpgrade;
}

void ProducerUpgradeDetailView::Upgrade() {
    Engine::Log::Info("Upgrade");
    if (!asset_ || !data_.PlayerState || data_.TileDefinition.empty()) return;
    // Worked out again with the same clamp as in Draw, so the cost sent belongs to the level the
    // player state holds at the click, not to the one last drawn.
    const int u = std::clamp(data_.PlayerState->GetUpgradeLevel(data_.TileType), 0,
                             static_cast<int>(data_.TileDefinition.size()) - 1);
    const auto& level = data_.TileDefinition[static_cast<std::size_t>(u)];
    std::map<Data::CurrencyType, int> cost;
    if (level.Producer)
        for (const auto& [currency, amount] : level.Producer->UpgradeCost) cost[currency] = amount;
    if (auto* signals = Signals()) {
        // Only a request: the command checks the wallet itself and ignores a cost it cannot cover.
        signals->Fire(ProducerUpgradeCommands::UpgradeProducerSignal{
            .Cost = cost, .ProducerType = data_.TileType, .AssetData = *asset_});
        // Has to follow the purchase signal, since the redraw reads the level through the player
        // pointer in data_ and would otherwise show the old one.
        signals->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<ProducerUpgradeDetailView>(),
                                                     .Data = std::any(data_),
                                                     .RefreshDataOnly = true});
    }
}

PF_SIGNAL_VIEW(ProducerUpgradeDetailView, "ProducerUpgradeDetailView");

}  // namespace Pebblefen::Producers

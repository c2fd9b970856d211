#pragma once
// One producer chain's next upgrade: its picture and name, the current and next level (shown
// from 1), the level's upgrade description and cost rows, and the upgrade button, enabled when a
// next level exists, the list row allowed it, its requirements are met and the wallet holds every
// cost. Upgrading asks the upgrade command and shows the window again with the raised level.
//
// Template: the window chrome, "Window/Icon" (Image), "Window/Name", "Window/Current",
// "Window/Next", "Window/Description" (Text), cost rows "Window/Costs/Cost0".."Cost2" (each
// "Icon" Image and "Amount" Text) and "Window/btnUpgrade" (Button).
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "data/ProducerData.h"
#include "data/TileData.h"
#include "data/TileType.h"
#include "ui/DefaultWindowView.h"

namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class GameData;
struct CurrencyData;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class CurrencyTracker;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Producers {

class IRequirementProvider;

class ProducerUpgradeDetailView : public Ui::DefaultWindowView {
public:
    static constexpr int CostRows = 3;
    struct ProducerUpgradeDetailData {
        Data::TileType TileType = Data::TileType::None;
        std::vector<Data::TileData> TileDefinition;
        const Data::PlayerState* PlayerState = nullptr;
        bool CanUpgrade = false;
        std::string MarkerSprite;
    };
    struct UpgradeCostItem {
        std::string Icon;
        int Cost = 0;
    };

    std::string ProducerSprite, ProducerName, UpgradeDescription;
    int CurrentLevel = 1, NextLevel = 2;
    bool CanUpgrade = false;
    std::vector<UpgradeCostItem> UpgradeCostItems;

    void Construct(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Data::CurrencyData> currencies,
                   std::shared_ptr<Rewards::CurrencyTracker> wallet, Di::Optional<Core::ILocalizedTextProvider> texts,
                   Di::Optional<IRequirementProvider> requirements,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);
    void Upgrade();

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    void Draw();

    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Data::CurrencyData> currencies_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<IRequirementProvider> requirements_;
    ProducerUpgradeDetailData data_;
    const Data::ProducerAssetData* asset_ = nullptr;
};

}  // namespace Pebblefen::Producers

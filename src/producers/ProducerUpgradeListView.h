#pragma once
// The window listing the starter producer chains (GameData.ProducerAssets, in list order) with
// their upgrade levels: a row per chain with its picture and level (shown from 1); a row the player
// has not discovered is locked and opens nothing; another opens the chain's upgrade detail. The
// window shows the new levels after an upgrade (RefreshProducerLevels) without being reopened.
//
// Template: the window chrome, "Window/Gold" (Text), rows "Window/Rows/Row0".."Row3", each with
// "Icon" (Image), "Name" (Text), "Level" (Text), "Lock" (object) and "Button".
#include <any>
#include <map>
#include <memory>
#include <vector>

#include "data/TileData.h"
#include "data/TileType.h"
#include "platform/di/Subscription.h"
#include "ui/DefaultWindowView.h"

namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class GameData;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class CurrencyTracker;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Producers {

class IRequirementProvider;

class ProducerUpgradeListView : public Ui::DefaultWindowView {
public:
    static constexpr const char* Template = "ProducerUpgradeListView";
    static constexpr int RowCount = 4;
    struct ProducerUpgradeListData {
        std::map<Data::TileType, std::vector<Data::TileData>> TileDefinitions;
        const Data::PlayerState* PlayerState = nullptr;
    };
    struct ProducerUpgradeListItem {
        Data::TileType Type = Data::TileType::None;
        std::string WorldSprite;
        float WorldSpriteScale = 1;
        std::string MarkerSprite;
        int ProducerLevel = 1;
        bool CanUpgrade = false;
        bool IsDiscovered = false;
    };

    int GoldBalance = 0;
    std::vector<ProducerUpgradeListItem> Items;

    void Construct(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Rewards::CurrencyTracker> wallet,
                   std::shared_ptr<Di::SignalBus> signals, Di::Optional<Core::ILocalizedTextProvider> texts,
                   Di::Optional<IRequirementProvider> requirements,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener);
    void ShowDetail(const ProducerUpgradeListItem& row);
    // The row buttons: the row of that index.
    void ShowDetail(int index);

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    void Draw();

    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<IRequirementProvider> requirements_;
    Di::Subscription refresh_;
    ProducerUpgradeListData data_;
};

}  // namespace Pebblefen::Producers

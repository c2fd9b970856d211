#pragma once
// The window that explains one item: its whole merge chain (levels above the player's highest
// hidden behind a question mark), how many of each level lie on the board (with the
// "MergeInfoHints" switch on), which levels the general shop sells and at what price, and either
// what the item produces (a producer) or which of the player's producers make it. Tapping a
// discovered level re-centres the window on it; tapping a producer opens that producer's chain.
// Opened by signal with a MergeChainViewData; closing a window opened for an order item with
// the hints on asks the board to highlight where the item comes from.
//
// Template ("Templates/Views/MergeChainView"), under "Window": "Title" (Text), "btnClose"
// (Button), the rows "Chain/Row0".."Row9" (Button; "Discovered", "Selected", "Image" (Image),
// "Question", "Level", "Producer", "Count" with "Count/Text", "Cost" with "Cost/Text", "Buy" (a
// BuyButtonUGUI)), the strip "Produce" with "Produce/Label" and "Produce/Entry0".."Entry5"
// (Button; "Image", "Info"), "DescriptionSection/Text", and "VisitShop/Button" with "VisitShop/Button/Label".
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/OrderedMap.h"
#include "data/TileConfigData.h"
#include "data/TileData.h"
#include "data/TileType.h"
#include "producers/effects/MergeChainItem.h"
#include "producers/effects/ProducerItem.h"
#include "rewards/IShops.h"
#include "ui/SignalView.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class GameData;
class IDataLoader;
class PlayerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {

class IShopAvailability;
class IShopItemPurchase;
class IMergeChainCounts;
class IOnboardingSwitches;
class MergeStorage;

class MergeChainView : public Ui::SignalView {
public:
    struct MergeChainViewData {
        MergeChainViewData() = default;
        MergeChainViewData(Data::TileType t, int l) : type(t), level(l) {}
        Data::TileType type = Data::TileType::None;
        int level = 0;
        bool IsOrderItem = false;
        std::optional<int> Seed;
        std::optional<Data::OrderedMap<Data::TileType, std::vector<Data::TileData>>> AvailableTiles;
    };
    struct HighlightSourcesSignal {
        Data::TileType Type = Data::TileType::None;
    };
    // The shop pauses its offer rotation while the window is open.
    struct ShopPauseRefreshSignal {
        bool IsPaused = false;
    };

    static constexpr int ChainRows = 10;
    static constexpr int ProducerEntries = 6;
    static constexpr const char* MergeInfoHints = "MergeInfoHints";
    static constexpr const char* QuestionMarkSprite = "";  // the rows draw their own "?"

    struct Services {
        std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState;
        std::shared_ptr<Data::GameData> gameData;
        std::shared_ptr<Core::ILocalizedTextProvider> texts;
        std::shared_ptr<Data::IDataLoader> dataLoader;
        std::shared_ptr<IMergeChainCounts> gridCache;
        std::shared_ptr<MergeStorage> mergeStorage;
        std::shared_ptr<IShopAvailability> shopAvailability;  // the shops' stock, when the game has them
        std::shared_ptr<IOnboardingSwitches> onboarding;
        std::shared_ptr<Rewards::IShops> shops;        // the shops, when the game has them
        std::shared_ptr<IShopItemPurchase> purchases;  // where a paid row goes
    };

    void Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                   std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Core::ILocalizedTextProvider> texts,
                   std::shared_ptr<Data::IDataLoader> dataLoader, std::shared_ptr<IMergeChainCounts> gridCache,
                   std::shared_ptr<MergeStorage> mergeStorage, Di::Optional<IShopAvailability> shopAvailability,
                   std::shared_ptr<IOnboardingSwitches> onboarding,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener, Di::Optional<Rewards::IShops> shops = {},
                   Di::Optional<IShopItemPurchase> purchases = {});
    // Tests and the benchmark give the services by hand.
    void SetServices(Services services) { services_ = std::move(services); }

    void Close() override;
    void Rebuild(Data::TileType type, int selectedLevel);
    std::vector<ProducerItem> GetProducesData(const Data::TileData* tile);
    std::vector<ProducerItem> GetProducerData(Data::TileType type, int level);
    void ShowItemChain(const MergeChainItem& row);
    void ShowProducerChain(const ProducerItem& entry);
    void VisitShop();
    // A row's buy button took the price: the shop stocks down and grants, then answers with the
    // items left (the row stays buyable while some are) and the price.
    void BuyItem(std::size_t row, float x, float y);
    bool IsMergeInfoHintsEnabled() const;
    // Opens the window on new data (as the show signal does).
    void Open(const MergeChainViewData& data);
    // What the information panel's info button opens for the selected item: its chain at its
    // level; for a magic crate also its seed and the chains of the obtainable kinds, so the
    // strip lists what this crate holds.
    static MergeChainViewData ForSelectedItem(Data::TileType type, int level, int seed,
                                              const std::vector<Data::TileType>& availableKinds,
                                              const Data::TileConfigData& tiles);
    // Opens the window on a chain at a level (an item's information button, a reward row).
    static void Show(Di::SignalBus& signals, Data::TileType type, int level);
    // The same for an item an order or a task asks for: closing it may show where it comes from.
    static void ShowForOrderItem(Di::SignalBus& signals, Data::TileType type, int level);
    static void ShowForSelectedItem(Di::SignalBus& signals, Data::TileType type, int level, int seed,
                                    const std::vector<Data::TileType>& availableKinds,
                                    const Data::TileConfigData& tiles);

    // What the window shows.
    std::string Title;
    std::string ProduceText;
    std::string Description;
    bool ShowDescription = false;
    bool ShowFind = false;
    bool IsShopButtonActive = false;
    std::vector<MergeChainItem> MergeChainData;
    std::vector<ProducerItem> ProducerData;
    Data::TileType ShownType() const { return type_; }

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    void Refresh();
    std::string Text(const std::string& key) const;
    void SetChainItemSprite(std::size_t index);
    void SetProducerItemSprite(std::size_t index);

    Services services_;
    std::optional<MergeChainViewData> currentViewData_;
    Data::TileType type_ = Data::TileType::None;
    std::optional<Data::TileType> orderItem_;
    int rebuilds_ = 0;  // each rebuild gets a number, so a late sprite goes only where it was asked
    std::vector<std::uint64_t> listeners_;
};

}  // namespace Pebblefen::Producers

#pragma once
// The window that lists what a container can yield, with the chance of each entry: a producer or
// crate tile, a random reward's possible items, a card pack's cards, a magic crate's current
// contents, or rewards with given odds. The record it is opened with (BoxContentsViewData.h)
// decides how it fills itself; a chance is the entry's weight over the sum of the listed
// weights (0 % when they sum to 0).
//
// Template ("Templates/Views/BoxContentsView"), under "Window": "Title", "Capacity" (Text),
// "BoxSprite" (Image), "btnClose", "btnInfo" (Button), "GuaranteedNew", "GuaranteedStars/Star0"..
// "Star4", and the entries "Items/Row0".."Row11" ("Image" (Image), "Chance", "Amount" (Text),
// "Stars/Star0".."Star4"). The info button opens the help page on collection events, only as
// https on the help site's host (the setting "HelpSiteHost").
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "data/ProducerData.h"
#include "data/RewardData.h"
#include "rewards/BoxContentsViewData.h"
#include "ui/SignalView.h"

namespace Engine {
class IUrlOpener;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class IServerSettings;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
struct CurrencyData;
class GameData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class RewardInfo;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Board {

class BoxContentsView : public Ui::SignalView {
public:
    using BoxContentsViewData = Rewards::BoxContentsViewData;
    using RandomRewardsContentsViewData = Rewards::RandomRewardsContentsViewData;
    using CardPackContentsViewData = Rewards::CardPackContentsViewData;
    using MagicCrateContentsViewData = Rewards::MagicCrateContentsViewData;
    using RewardsViewData = Rewards::RewardsViewData;

    struct BoxContentsItem {
        std::string Sprite;
        float Probability = 0;  // percent
        int Amount = 0;         // 0: not shown
        Data::Float3 Scale{1, 1, 1};
        std::vector<int> RarityList;
        float RarityListWidth = 0;
        Data::TileType Type = Data::TileType::None;  // the item an entry stands for (None for others)
        int Level = 0;
    };

    static constexpr int Rows = 12;
    static constexpr int MaxStars = 5;
    static constexpr const char* HelpPath = "/help/collection-events";
    static constexpr const char* HelpHostSetting = "HelpSiteHost";
    static constexpr const char* ContainsKey = "BOX_CONTENTS_CONTAINS";

    struct Services {
        std::shared_ptr<Data::GameData> gameData;
        std::shared_ptr<Rewards::RewardInfo> rewardInfo;
        std::shared_ptr<Data::CurrencyData> currencyData;
        std::shared_ptr<Core::ILocalizedTextProvider> texts;
        std::shared_ptr<Core::IServerSettings> settings;
        std::shared_ptr<Engine::IUrlOpener> urlOpener;
    };

    void Construct(Di::Optional<Data::GameData> gameData, Di::Optional<Rewards::RewardInfo> rewardInfo,
                   Di::Optional<Data::CurrencyData> currencyData, Di::Optional<Core::ILocalizedTextProvider> texts,
                   Di::Optional<Core::IServerSettings> settings, Di::Optional<Engine::IUrlOpener> urlOpener,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);
    void SetServices(Services services) { services_ = std::move(services); }

    void CloseButton();
    // Opens https://<help host>/help/collection-events; false when the host is no plain host name
    // (nothing is opened then).
    bool ShowInfo();
    void Fill(const std::any& data);
    void SetDefaultValues();

    // The help page's address for a host, or empty when the host is not a plain host name.
    static std::string HelpUrl(const std::string& host);
    // weight / sum * 100; 0 when the weights sum to 0 or less.
    static float Chance(long long weight, long long sum);

    // What the window shows.
    std::string Title;
    std::string BoxSprite;
    bool ShowCapacity = false;
    std::string CapacityText;
    bool ShowRarity = false;
    bool UseRewardData = false;
    bool GuaranteedNew = false;
    bool ShowInfoButton = false;
    std::optional<Data::RewardData> Reward;
    std::vector<int> GuaranteedRarityList;
    std::vector<BoxContentsItem> ItemList;
    int TotalItems = 0;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    void FillProducer(const BoxContentsViewData& data);
    void FillRandomRewards(const RandomRewardsContentsViewData& data);
    void FillCardPack(const CardPackContentsViewData& data);
    void FillMagicCrate(const MagicCrateContentsViewData& data);
    void FillRewards(const RewardsViewData& data);
    void SetBoxSprite(Data::TileType type, int level, const std::string& icon);
    std::string TileSprite(std::size_t index, Data::TileType type, int level);
    void SetCapacity(int capacity);
    void Refresh();
    std::string Text(const std::string& key) const;

    Services services_;
    std::any currentData_;
    int shown_ = 0;  // each record shown gets a number, so a late sprite goes only where it was asked
    std::vector<std::uint64_t> listeners_;
};

}  // namespace Pebblefen::Board

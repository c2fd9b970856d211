#pragma once
// The information window of a random reward box: the box's name and picture, a line on what it
// is, and one row per kind of outcome with its amount range. A row explains itself when tapped
// (RandomRewardItemView). Opened by signal with a RandomRewardsData; a tap on the overlay does
// not close it.
//
// Template ("Templates/Views/RandomRewardsView"), under "Window": "Title", "Description"
// (Text), "Icon" (Image), "btnClose" (Button) and the rows "Rows/Row0".."Row5", each a
// RandomRewardItemView with "Image" and "Amount". Rows beyond the data are switched off.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rewards/RandomRewardItemView.h"
#include "rewards/RandomRewardsData.h"
#include "ui/SignalView.h"

namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class RandomRewardsView : public Ui::SignalView {
public:
    static constexpr int Rows = 6;
    static constexpr const char* DescriptionKey = "RANDOM_REWARD_DESCRIPTION";

    void Construct(Di::Optional<Core::ILocalizedTextProvider> texts, Di::Optional<Data::GameData> gameData,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    void CloseButton();
    void Rebuild(const RandomRewardsData& data);
    static std::vector<RandomRewardItemView::RandomRewardItem> GetRewardList(
        const std::vector<RandomRewardsData::Item>& items);
    void LoadTileRewardSprites(std::vector<RandomRewardItemView::RandomRewardItem>& rows);
    void SetDefaultValues();

    std::string Title;
    std::string Description;
    std::string Icon;
    std::vector<RandomRewardItemView::RandomRewardItem> Rewards;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    void Refresh();
    std::string Text(const std::string& key) const;

    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Optional<Data::GameData> gameData_;
    std::optional<RandomRewardsData> currentData_;
    int shown_ = 0;  // each data shown gets a number, so a late sprite goes only where it was asked
    std::uint64_t closeListener_ = 0;
};

}  // namespace Pebblefen::Rewards

#pragma once
// The tip jar's reward track: every level of the jar as a row (level number, its rewards, reached
// and claimed below the current level, locked above it), the fill of the level being filled as
// "3/5" (or a line of congratulations once the jar is complete), the time left of the period, an
// info button that shows the social help screens, and "Play!" that closes the window. A card pack
// while no collection event runs is listed as 15 energy, as the jar pays it.
//
// Template "Templates/Views/TipJarRewardTrackTileEventView": a copy of the shared reward-track
// window (Templates/Events/RewardTrackEventWindow), with its CloseButton.
#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "framework/data/ISaveManager.h"
#include "rewards/AbstractEventRewardTrackViewUGui.h"
#include "social/TipJarEventData.h"

namespace Pebblefen::Data {
class CollectionState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class IInfoScreens;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Social {

class TipJarRewardTrackTileEventView final : public Rewards::AbstractEventRewardTrackViewUGui {
public:
    static constexpr const char* CompleteText = "Congratulations! You have completed all reward tiers!";
    static constexpr const char* PlayLabel = "Play!";
    static constexpr const char* CustomersScreen = "TutorialScreen_SocialCustomers";
    static constexpr const char* OrdersScreen = "TutorialScreen_SocialOrders";

    using CollectionRecord = Framework::Data::ISaveManager<Pebblefen::Data::CollectionState>;
    void Construct(Di::Optional<Rewards::IInfoScreens> infoScreens, Di::Optional<CollectionRecord> collections,
                   Di::Optional<Framework::Core::IntervalTimers> timers,
                   Di::Optional<Framework::Core::ITimeProvider> timeProvider,
                   Di::Optional<Framework::Core::INumberFormatter> numberFormatter,
                   std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    void Start() override;

    // The rows of the jar's levels while the player fills `currentLevel` (the level count once
    // complete).
    static std::vector<Rewards::RewardListItem> BuildRows(const TipJarDefinition& data, int currentLevel,
                                                          bool collectionEventRuns);
    // The row to centre: the level being filled, the last once complete; -1 without levels.
    static int TargetRow(int currentLevel, int levelCount);
    // The social help screens, customers on top of orders (each closes on a tap).
    static void ShowSocialScreens(Rewards::IInfoScreens& screens);

    const std::optional<TipJarEventData>& ActiveData() const { return data_; }

protected:
    void SetData(const std::any& data) override;
    void ShowEventInfo() override;
    std::optional<Engine::UtcTime> EventEndDate() const override;
    int ScrollTargetRow() const override;
    void BindRewardRows() override;

private:
    void Rebuild();
    bool CollectionEventRuns() const;

    Di::Optional<Rewards::IInfoScreens> infoScreens_;
    Di::Optional<CollectionRecord> collections_;
    std::optional<TipJarEventData> data_;
};

}  // namespace Pebblefen::Social

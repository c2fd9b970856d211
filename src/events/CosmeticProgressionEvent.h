#pragma once
// The cosmetic progression event: a timed event on its own points (orders pay them while an
// instance runs), spent in the event's screen on avatar cosmetics and rewards laid out in levels.
// Buying every item of a level pays the level's rewards and unlocks the next; buying every item
// of every level completes the instance. At the end the leftover points are exchanged for energy
// (points / conversion, rounded up, when the balance is above one conversion's worth), granted at
// once; the end popup only shows the exchange.
//
// Settings: "CosmeticProgressionEventTrigger" (the island task after which it may start, beside
// the social switch; a grand-opening schedule starts it without the task) and
// "CosmeticProgressionPointConversion" (points per energy; 0 or below logs and uses 100).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/PebblefenEvents.h"
#include "data/LiveEventData.h"
#include "events/AbstractScheduledCosmeticEvent.h"
#include "events/CosmeticEventRewards.h"
#include "events/CosmeticProgressionEventState.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Tutorial {
class TutorialState;
}

namespace Pebblefen::Events {

// What the event hands its screen when it opens it.
struct CosmeticProgressionEventViewData {
    Data::CosmeticProgressionEventData ActiveEventData;
    Engine::UtcTime EndDate;
    Data::CurrencyType CurrencyType = Data::CurrencyType::CosmeticProgressionPoints;
    std::string CurrencySprite;
    std::function<void()> OnClose;
    // The screen's buy (level, item) and the saved purchases it draws.
    std::function<CosmeticEventRewards::Purchase(int, int)> Buy;
    std::function<const CosmeticProgressionEventState&()> State;
};

class CosmeticProgressionEvent final
    : public AbstractScheduledCosmeticEvent<Data::CosmeticProgressionEventData, CosmeticProgressionEventState> {
public:
    static constexpr const char* ViewName = "CosmeticProgressionEventView";
    static constexpr float DefaultPointConversion = 100.0f;
    static constexpr const char* TutorialPhase = "CosmeticProgressionEvent";
    // A completed level's dialog waits for its rewards to be seen.
    static constexpr double CompletionDialogDelaySeconds = 2.5;

    using Deps = Di::Deps<CosmeticEventServices, Framework::Data::ISaveManager<CosmeticProgressionEventState>,
                          CosmeticEventRewards, Di::Optional<Core::ILocalizedTextProvider>,
                          Di::Optional<Framework::Data::ISaveManager<Tutorial::TutorialState>>>;
    CosmeticProgressionEvent(std::shared_ptr<CosmeticEventServices> services,
                             std::shared_ptr<Framework::Data::ISaveManager<CosmeticProgressionEventState>> state,
                             std::shared_ptr<CosmeticEventRewards> rewards,
                             Di::Optional<Core::ILocalizedTextProvider> texts = {},
                             Di::Optional<Framework::Data::ISaveManager<Tutorial::TutorialState>> tutorial = {});

    bool CheckPrerequisites() override;
    Data::CurrencyType GetCurrencyType() override { return Data::CurrencyType::CosmeticProgressionPoints; }
    std::string GetEventButtonAsset() override { return GetActiveEventData().EventButton; }
    std::string GetViewType() override { return ViewName; }
    Data::ConsumeData::ConsumeType GetConsumeType() override {
        return Data::ConsumeData::ConsumeType::CosmeticProgressionPoints;
    }
    bool ShouldActivateNotification() override;
    void ShowEventView() override;

    // The configuration of the running instance, else the default one.
    const Data::CosmeticProgressionEventData& GetActiveEventData() const;
    std::optional<std::string> ResolveViewPrefabName() const;
    // The cheapest item of the level, among those out of reach at the last look and unbought;
    // its position in the level, or -1.
    int GetIndexOfLowestAvailableItem(int level) const;
    // The screen's buy: item `index` of `level` of the running configuration, after paying any
    // completed level whose rewards are missing.
    CosmeticEventRewards::Purchase BuyItem(int level, int index);
    // The intro dialog, once per record, once the "CosmeticProgressionEvent" tutorial phase is done.
    void PlayIntroIfNecessary();
    // Fires the completion once every level is bought.
    bool CheckEventCompletion();
    // The energy that `balance` leftover points are worth (none at or below one conversion).
    std::optional<Data::RewardData> EndExchange(float balance);

    const std::optional<CosmeticProgressionEventViewData>& LastViewData() const { return lastViewData_; }

protected:
    void OnCurrencySpent() override { CheckEventCompletion(); }
    Async::Task<void> ProcessEndOfEvent() override;
    Async::Task<void> OnNewEventInstanceStarted(ActiveEventRecord activeEvent, bool isEventStart) override;
    void OnEventEnded() override;
    void OnSameEventRefreshed(const ActiveEventRecord& activeEvent) override;

private:
    void SendAnalytics(Core::PebblefenEvents event, const std::string& instanceId);

    std::shared_ptr<CosmeticEventRewards> rewards_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Optional<Framework::Data::ISaveManager<Tutorial::TutorialState>> tutorial_;
    std::optional<CosmeticProgressionEventViewData> lastViewData_;
};

}  // namespace Pebblefen::Events

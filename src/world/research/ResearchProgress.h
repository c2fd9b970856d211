#pragma once
// The research track's rules: research points added (AwardProgress), an item of a received tome
// researched when asked (UnlockResearchSignal), each researched item's reward paid and, once
// every item of a tome is researched, the tome's rewards in their order.
//
//   signals.Fire(UnlockResearchSignal("Tome00-CafeSecrets", "00_Item1"));
//
// A research is one save commit: the points spent, the item listed, its reward and the tome's
// rewards land together or not at all, whatever moment the game stops. Each reward set is paid
// under its own ledger claim key ("research:{item}", "tome:{tome}"), so it is never paid twice.
// An item already researched, or one of a tome not received, changes nothing and says nothing;
// too few points change nothing either. ResearchCompleteSignal follows a research once saved.
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "rewards/IResearchAwards.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}
namespace Pebblefen::Data {
class GameData;
class ResearchState;
struct ResearchItemData;
struct ResearchTier;
struct RewardData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
class ISaveCommits;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Rewards {
class RewardLedger;
}
namespace Pebblefen::Tasks {
class TaskMarker;
}

namespace Pebblefen::World {

class GiveTomeCommand;

// Research one item of a tome (the research window fires it).
struct UnlockResearchSignal {
    UnlockResearchSignal() = default;
    UnlockResearchSignal(std::string tomeId, std::string recipeId)
        : TomeId(std::move(tomeId)), RecipeId(std::move(recipeId)) {}
    std::string TomeId;
    std::string RecipeId;
};

class ResearchProgress final : public Rewards::IResearchAwards, public Di::IInitializable, public Di::IDisposable {
public:
    // An item researched; Name is its id.
    struct ResearchCompleteSignal {
        std::string Name;
    };

    static constexpr const char* RewardReason = "TaskReward";
    static constexpr const char* ActiveTierTask = "Hub-Zone02-04ElderTree-002ElderTreeRepair02";

    using ResearchRecord = Framework::Data::ISaveManager<Data::ResearchState>;
    using Interfaces = Di::Interfaces<Rewards::IResearchAwards>;
    using Deps = Di::Deps<Core::ISendAnalyticsCommand, Data::GameData, Di::SignalBus, ResearchRecord, GiveTomeCommand,
                          Rewards::RewardLedger, Framework::Data::ISaveCommits>;
    ResearchProgress(std::shared_ptr<Core::ISendAnalyticsCommand> analyticsProvider,
                     std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Di::SignalBus> signalBus,
                     std::shared_ptr<ResearchRecord> researchState, std::shared_ptr<GiveTomeCommand> giveTome,
                     std::shared_ptr<Rewards::RewardLedger> ledger,
                     std::shared_ptr<Framework::Data::ISaveCommits> commits);

    // Hears task completions and research requests, then checks the active tome.
    void Initialize() override;
    void Dispose() override;

    // Adds the points (no bound; a negative amount is taken off) and saves at once. A failure is
    // logged and does not reach the caller.
    void AwardProgress(int amount) override;
    void GiveTome(const std::string& tomeId, bool showFancyUnlock) override;

    // Throws std::invalid_argument "No tome found with id …" / "No recipe found with id …" for an
    // id that names no definition, with nothing changed.
    void UnlockResearch(const UnlockResearchSignal& signal);
    // Logs whether the saved active tome names one, and saves.
    void InitActiveTier();
    // The items not yet researched, in their order.
    std::vector<const Data::ResearchItemData*> GetIncompleteItems(
        const std::vector<Data::ResearchItemData>& items) const;
    void GrantItemRewards(const Data::ResearchItemData& item);
    void GrantTierRewards(const Data::ResearchTier& tome);

    static std::string ItemClaimKey(const std::string& item) { return "research:" + item; }
    static std::string TomeClaimKey(const std::string& tome) { return "tome:" + tome; }

private:
    // Pays the rewards once under the key (a held key pays nothing); whether they were paid.
    bool PayOnce(const std::string& claimKey, const std::vector<Data::RewardData>& rewards);
    void Grant(const Data::RewardData& reward);

    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<ResearchRecord> research_;
    std::shared_ptr<GiveTomeCommand> giveTome_;
    std::shared_ptr<Rewards::RewardLedger> ledger_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::World

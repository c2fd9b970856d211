#pragma once
// The research rewards that players earned before the island had research, paid once: the
// tome of the oven repair, the research points of the living-room floor, and the tome and
// points Oki's second order dialog gives. At the first start with research, every source the
// player already got past is gathered into one reward row under claim keys of its own
// ("researchgift:{task or dialog}"; the task's own key may be claimed already), and the
// research record is raised to GiftVersion in the same save commit, so the gift is never
// offered again. The row waits with the others the ledger presents once the island shows, and
// its popup pays it as any reward row: once, also across a restart.
#include <memory>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Pebblefen::Data {
class ResearchState;
class TaskState;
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
class DialogPlayer;
}

namespace Pebblefen::World {

class ResearchGifts final : public Di::IInitializable {
public:
    // The research record's version once the gift is given (or found not owed).
    static constexpr int GiftVersion = 1;
    static constexpr const char* Reason = "ResearchGift";

    struct Source {
        std::string TaskId;      // a completed task …
        std::string DialogName;  // … or a dialog played
        std::vector<Data::RewardData> Rewards;
    };
    static std::vector<Source> Sources();
    static std::string ClaimKey(const Source& source);

    using ResearchRecord = Framework::Data::ISaveManager<Data::ResearchState>;
    using TaskRecord = Framework::Data::ISaveManager<Data::TaskState>;
    using Deps = Di::Deps<ResearchRecord, TaskRecord, Rewards::RewardLedger, Framework::Data::ISaveCommits,
                          Di::Optional<Tasks::DialogPlayer>>;
    ResearchGifts(std::shared_ptr<ResearchRecord> research, std::shared_ptr<TaskRecord> tasks,
                  std::shared_ptr<Rewards::RewardLedger> ledger, std::shared_ptr<Framework::Data::ISaveCommits> commits,
                  Di::Optional<Tasks::DialogPlayer> dialogs = {});

    void Initialize() override { GiveOwed(); }
    // Opens the row of what is owed (nothing when nothing is) and raises the record's version,
    // together; a record already raised is left alone. Whether a row was opened.
    bool GiveOwed();

private:
    bool Reached(const Source& source) const;

    std::shared_ptr<ResearchRecord> research_;
    std::shared_ptr<TaskRecord> tasks_;
    std::shared_ptr<Rewards::RewardLedger> ledger_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    std::shared_ptr<Tasks::DialogPlayer> dialogs_;
};

}  // namespace Pebblefen::World

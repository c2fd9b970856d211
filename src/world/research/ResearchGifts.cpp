/*
 * Works out which earlier tasks and dialogs would have paid research and opens one ledger row for
 * all of them together. GiveOwed walks the sources, asks Reached about each one, and gathers
 * rewards and claim keys side by side. The row and the raised record version share one save
 * commit, and the version check at the top makes later runs return at once.
 */
#include "world/research/ResearchGifts.h"

#include <exception>

#include "data/records/ResearchState.h"
#include "data/records/TaskState.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "rewards/RewardLedger.h"
#include "tasks/dialog/DialogPlayer.h"

namespace Pebblefen::World {

namespace {

Data::RewardData Tome(const char* name) {
    Data::RewardData r;
    r.Type = Data::RewardType::ResearchTome;
    r.Name = name;
    return r;
}

Data::RewardData Points(int amount) {
    Data::RewardData r;
    r.Type = Data::RewardType::Research;
    r.Value = std::to_string(amount);
    return r;
}

}  // namespace

std::vector<ResearchGifts::Source> ResearchGifts::Sources() {
    return {
        {"Cafe-Zone01-03CafeKitchen-002FixOven", "", {Tome("Tome00-CafeSecrets")}},
        {"Cafe-Zone01-04CafeLivingArea-001RepairFloor", "", {Points(5)}},
        {"", "OtterOrders02", {Tome("Tome01-GardenLore"), Points(3)}},
    };
}

std::string ResearchGifts::ClaimKey(const Source& source) {
    // The task id wins over the dialog name, the same choice Reached makes, so key and test speak
    // of the same source.
    return "researchgift:" + (source.TaskId.empty() ? source.DialogName : source.TaskId);
}

ResearchGifts::ResearchGifts(std::shared_ptr<ResearchRecord> research, std::shared_ptr<TaskRecord> tasks,
                             std::shared_ptr<Rewards::RewardLedger> ledger,
                             std::shared_ptr<Framework::Data::ISaveCommits> commits,
                             Di::Optional<Tasks::DialogPlayer> dialogs)
    : research_(std::move(research)),
      tasks_(std::move(tasks)),
      ledger_(std::move(ledger)),
      commits_(std::move(commits)),
      dialogs_(std::move(dialogs)) {}

bool ResearchGifts::Reached(const Source& source) const {
    if (!source.TaskId.empty()) return tasks_->Data().CompletedTasksHash.contains(source.TaskId);
    if (!dialogs_) return false;
    // A failed visit lookup counts as not reached, so one dialog cannot stop Initialize or keep
    // the other sources from being paid.
    try {
        return dialogs_->GetVisitCount(source.DialogName) > 0;
    } catch (const std::exception& e) {
        Engine::Log::Warning("[ResearchGifts] No visits of '" + source.DialogName + "' known: " + e.what());
        return false;
    }
}

bool ResearchGifts::GiveOwed() {
    auto& state = research_->Data();
    if (state.Version() >= GiftVersion) return false;
    Rewards::RewardSet set;
    set.Reason = Reason;
    Rewards::RewardLedger::ClaimKeys keys;
    for (const auto& source : Sources()) {
        // Claimed sources are skipped one by one, so the rest can still be paid. With the oven
        // fixed and the floor repaired, the set holds one tome and 5 points under two keys.
        if (!Reached(source) || ledger_->HasClaim(ClaimKey(source))) continue;
        set.Rewards.insert(set.Rewards.end(), source.Rewards.begin(), source.Rewards.end());
        keys.emplace_back(ClaimKey(source));
    }
    auto commit = commits_->BeginCommit();
    // Presented with the other waiting rows once the island shows.
    const bool opened = !set.Rewards.empty() && ledger_->OpenClaim(set, keys).has_value();
    if (opened) Engine::Log::Info("[ResearchGifts] Paying the research earned before research existed");
    // The version rises even when nothing was owed, which turns later starts into the early return
    // above.
    state.SetVersion(GiftVersion);
    research_->ForceSave();
    return opened;
}

}  // namespace Pebblefen::World

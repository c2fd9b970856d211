/*
 * Builds a working research system over a folder, so that tests can act on it, look at its records
 * and start it again from the same files. Signals fired on the bus reach the granters, which call
 * ResearchProgress; that changes the research record, claims rewards in the ledger and pays them
 * into the wallet. The session listens on the same bus and keeps the popups and researched names
 * for the tests to compare. Construction order matters, because each part is handed the ones built
 * before it, and the destructor disposes the progress while they still exist.
 */
#pragma once
// One run of the research over a save folder: the real save layer (its commits), the wallet, the
// reward ledger, the research record, and the granters of currencies, coins, research points and
// tomes, with the two tomes of the shipped content in a small form:
//   "Tome00" {"00_Item1" (cost 3, 5 gems), "00_Item2" (cost 5, 10 coins); rewards [100 coins]}
//   "Tome01" {"01_Item1" (cost 4, 2 research points); rewards [] }
//   "Empty"  {no items; rewards [50 coins]}
#include <filesystem>
#include <memory>
#include <vector>

#include "data/GameData.h"
#include "data/records/ResearchState.h"
#include "rewards/CrashSession.h"
#include "rewards/RewardGranters.h"
#include "rewards/ShowFancyUnlockCommand.h"
#include "tasks/TaskMarker.h"
#include "ui/SignalView.h"
#include "world/research/GiveTomeCommand.h"
#include "world/research/ResearchCommands.h"
#include "world/research/ResearchProgress.h"

namespace ResearchTest {

namespace Data = Pebblefen::Data;

// Opened claims are never presented here: the research pays them itself.
class NoPopups final : public Pebblefen::Rewards::IRewardViewQueue {
public:
    // The request is only stored. No answer comes back, and the failure callback below is dropped,
    // so a claim that needs a popup to finish would stay unfinished here.
    void Invoke(Request request) override { shown.push_back(std::move(request)); }
    void AddOnPresentFailed(PresentFailed) override {}
    std::vector<Request> shown;
};

// Amounts travel as text in Value: 5 gems become "5".
inline Data::RewardData Currency(Data::CurrencyType c, int amount) {
    Data::RewardData r;
    r.Type = Data::RewardType::Currency;
    r.Currency = c;
    r.Value = std::to_string(amount);
    return r;
}

// Coins are not a Currency reward: they have the type Gold and are told apart by Name, so they go
// to a different granter than gems do.
inline Data::RewardData Coins(int amount) {
    Data::RewardData r;
    r.Type = Data::RewardType::Gold;
    r.Value = std::to_string(amount);
    r.Name = "Coins";
    return r;
}

inline Data::RewardData Points(int amount) {
    Data::RewardData r;
    r.Type = Data::RewardType::Research;
    r.Value = std::to_string(amount);
    return r;
}

inline Data::ResearchItemData Item(const char* name, int cost, Data::RewardData reward) {
    Data::ResearchItemData item;
    item.CachedName = name;
    item.Cost = cost;
    item.RewardData = std::move(reward);
    return item;
}

// Each call builds new data, so a test can change its tomes without affecting another session.
// Tome00 costs 3 + 5 = 8 points in full; the rewards are items too, with cost 0.
inline std::shared_ptr<Data::GameData> Tomes() {
    auto data = std::make_shared<Data::GameData>();
    Data::ResearchTier tome0;
    tome0.CachedName = "Tome00";
    tome0.Title = "Café secrets";
    tome0.Icon = "Research/Tome00";
    tome0.Items = {Item("00_Item1", 3, Currency(Data::CurrencyType::Gems, 5)), Item("00_Item2", 5, Coins(10))};
    tome0.Rewards = {Item("00_Reward", 0, Coins(100))};
    Data::ResearchTier tome1;
    tome1.CachedName = "Tome01";
    tome1.Items = {Item("01_Item1", 4, Points(2))};
    Data::ResearchTier empty;
    empty.CachedName = "Empty";
    empty.Rewards = {Item("Empty_Reward", 0, Coins(50))};
    data->ResearchTiers.Tiers = {tome0, tome1, empty};
    return data;
}

// Must stay where it was built, because its subscriptions capture this; tests hold it as a local
// or through a unique_ptr.
struct Session : CrashTest::LedgerSession {
    using Progress = Pebblefen::World::ResearchProgress;

    Session(const std::filesystem::path& folder, std::shared_ptr<Pebblefen::Framework::Data::IFileSystem> files)
        : LedgerSession(folder, std::move(files), "GameStart") {
        using namespace Pebblefen;
        // The signals are declared before anything below uses the bus. Their subscribers are
        // optional because many tests fire them with nobody listening, for example without a
        // research window.
        bus->DeclareSignal<Rewards::ShowFancyUnlockCommand::InvokeSignal>().OptionalSubscriber();
        bus->DeclareSignal<Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
        bus->DeclareSignal<Tasks::TaskMarker::TaskCompletedSignal>().OptionalSubscriber();
        bus->DeclareSignal<World::UnlockResearchSignal>().OptionalSubscriber();
        bus->DeclareSignal<World::ResearchCommands::ShowResearchViewSignal>().OptionalSubscriber();
        bus->DeclareSignal<Progress::ResearchCompleteSignal>().OptionalSubscriber();
        research = Manager<Data::ResearchState>();
        // The ledger is started before the progress is built, since the progress receives it. The
        // granters follow, because two of them receive the progress.
        StartLedger(popups);
        giveTome = std::make_shared<World::GiveTomeCommand>(command, research, bus, gameData);
        progress = std::make_shared<Progress>(command, gameData, bus, research, giveTome, ledger, io);
        StartGranters({std::make_shared<Rewards::GoldRewardGranter>(granterServices, wallet),
                       std::make_shared<Rewards::ResearchRewardGranter>(
                           granterServices, Di::Optional<Rewards::IResearchAwards>(progress)),
                       std::make_shared<Rewards::TomeRewardGranter>(granterServices,
                                                                    Di::Optional<Rewards::IResearchAwards>(progress))});
        progress->Initialize();
        // The recorders are connected before the constructor ends, so nothing a test does can be
        // missed.
        subs.push_back(bus->Subscribe<Rewards::ShowFancyUnlockCommand::InvokeSignal>(
            [this](const Rewards::ShowFancyUnlockCommand::InvokeSignal& s) { popupsShown.push_back(s); }));
        subs.push_back(bus->Subscribe<Progress::ResearchCompleteSignal>(
            [this](const Progress::ResearchCompleteSignal& s) { researched.push_back(s.Name); }));
        Settle();
    }
    // Runs before any member or the base session is destroyed, so the progress lets go while the
    // bus, record and ledger are still there.
    ~Session() override { progress->Dispose(); }

    // This is the live record, not a copy: tests write to it to set up a case, and such a write
    // alone saves nothing.
    Data::ResearchState& State() { return research->Data(); }
    void Unlock(const char* tome, const char* item) {
        progress->UnlockResearch(Pebblefen::World::UnlockResearchSignal(tome, item));
    }

    // This member and popups get their values before the constructor's body runs, which already
    // uses both.
    std::shared_ptr<Data::GameData> gameData = Tomes();
    std::shared_ptr<NoPopups> popups = std::make_shared<NoPopups>();
    std::shared_ptr<Pebblefen::Framework::Data::SaveManager<Data::ResearchState>> research;
    std::shared_ptr<Pebblefen::World::GiveTomeCommand> giveTome;
    std::shared_ptr<Progress> progress;
    std::vector<Pebblefen::Rewards::ShowFancyUnlockCommand::InvokeSignal> popupsShown;
    std::vector<std::string> researched;
    // Declared last and so destroyed first: the handles go before the two vectors their callbacks
    // write to.
    std::vector<Di::Subscription> subs;
};

}  // namespace ResearchTest

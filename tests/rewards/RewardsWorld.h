/*
 * Wires the reward path together over in-memory records, from a reward set to the granters that
 * pay it. A test first shapes the records and doubles held as public members, then calls Ledger()
 * or Handler(), which build the services from those same members on first use. What is asked of
 * the view queue is only written down until LandAtOnce() is called; after that each request also
 * runs through ImmediateViews, which lands the items and fires the grant signal on the bus. That
 * bus, the wallet, the player record and the clock are inherited from WalletWorld, so wallet and
 * rewards share them.
 */
#pragma once
// The rewards over records held in memory: the wallet (WalletWorld), the ledger with its landing
// and a view queue that records each request (and, when asked, lands it at once like the
// stand-in), the granters of every type over a board queue and board of the test's own, the
// history, and the test pack's definitions with a random reward box added.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ViewDoubles.h"
#include "WalletTestSupport.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/TestContent.h"
#include "data/records/CollectionState.h"
#include "data/records/CraftingState.h"
#include "data/records/MergeGridState.h"
#include "data/records/RewardHistoryState.h"
#include "data/records/RewardLedgerState.h"
#include "platform/di/SignalBus.h"
#include "rewards/CurrencyRewardGranter.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/IBoxSelectorSource.h"
#include "rewards/IBuildingRecipes.h"
#include "rewards/IResearchAwards.h"
#include "rewards/IRewardBoard.h"
#include "rewards/IRewardQueue.h"
#include "rewards/IRewardViewQueue.h"
#include "rewards/LevelUpRewards.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardGranters.h"
#include "rewards/RewardHistory.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"
#include "rewards/RewardSignals.h"
#include "rewards/ShowFancyUnlockCommand.h"
#include "rewards/TileRewardGranter.h"
#include "support/Files.h"

namespace RewardsTest {

using namespace Pebblefen;
using namespace Pebblefen::Rewards;
using Data::RewardLedgerState;

// Adds the box's tile set to the pack's game data as text, before parsing. It relies on the header
// line standing in the file exactly as spelled here.
inline std::string GameDataWithBox() {
    std::string text = TestSupport::ReadText(std::filesystem::path(Testing::TestPackRoot()) / "Data/GameData.yaml");
    const std::string list = "MergeTileSetsMetadata:\n";
    // The position is just past the header's newline, so the box becomes the first entry of the
    // list and its two-space indent has to match the entries after it.
    text.insert(text.find(list) + list.size(),
                "  - {Type: RandomRewardBox, NameTag: RandomRewardBox_Name, MaxLevel: 0}\n");
    return text;
}

// The test pack with a random reward box: coins or a Wood in one group, a Chest or nothing in
// another (the Chest weight 1, nothing 0 is left out by the selector).
inline const Data::DataLoader& PackWithBox() {
    // Built once per program and shared by every test that asks for it. The box is appended to the
    // end of the tile configuration, so that file must end with a newline, inside the mapping
    // whose keys are indented by two spaces.
    static Testing::LoadedPack pack(
        Testing::PackFiles()
            .With(
                "Data/Yaml/TileConfig.yaml",
                TestSupport::ReadText(std::filesystem::path(Testing::TestPackRoot()) / "Data/Yaml/TileConfig.yaml") +
                    "  RandomRewardBox:\n"
                    "    - NameTag: RandomRewardBox_0\n"
                    "      Level: 0\n"
                    "      Producer:\n"
                    "        Capacity: 1\n"
                    "        ProducerType: GroupedRandom\n"
                    "        ProducedItems: [{Type: None, Currency: Coins, CurrencyAmount: 25, Weight: 1}, {Type: Wood, Level: 1, Weight: 1}]\n")
            .With("Data/GameData.yaml", GameDataWithBox()));
    // Loading also happens only on the first call. The reference is used as long as the program
    // runs, which is why the pack behind it is static too.
    static const Data::DataLoader& loaded = pack.Load();
    return loaded;
}

// Draws the first item of every definition, in order: a box's contents are known to the test.
class FirstItems final : public IBoxSelectorSource {
public:
    // With the box defined above this yields the Coins item of 25 and never the Wood. A producer
    // with a null or empty item list yields nothing, but the call still counts as a roll.
    std::vector<Data::ProducerData::ProducedItem> RemainingItems(const Data::ProducerData& producer) override {
        ++rolls;
        if (!producer.ProducedItems || producer.ProducedItems->empty()) return {};
        return {producer.ProducedItems->front()};
    }
    int rolls = 0;
};

// Both calls append to the one list, so `added` holds the order of the calls and not the order a
// real queue would have. Enqueue of A followed by Push of B leaves A, B, with `head` true only on
// B. The integers that are not stored are ignored.
class RecordingQueue final : public IRewardQueue {
public:
    struct Added {
        Data::TileType type;
        int level;
        bool head;
        std::string transactionId;
        // Lets a test compare a whole entry, transaction id included, in one expectation.
        bool operator==(const Added&) const = default;
    };
    void Push(Data::TileType type, int level, int, int, std::string_view txn, int) override {
        added.push_back({type, level, true, std::string(txn)});
    }
    void Enqueue(Data::TileType type, int level, int, int, std::string_view txn, int) override {
        added.push_back({type, level, false, std::string(txn)});
    }
    std::vector<Added> added;
};

// The board never fills by itself: the test sets `full`, and from then on CreateTile returns false
// and keeps nothing, however many tiles are already there.
class FakeBoard final : public IRewardBoard {
public:
    bool IsFull() const override { return full; }
    bool CreateTile(const Data::MergeTileData& tile) override {
        if (full) return false;
        tiles.push_back(tile);
        return true;
    }
    bool full = false;
    std::vector<Data::MergeTileData> tiles;
};

// A view queue that writes down what it is asked; with `immediate` set every request lands at once.
class RecordingViews final : public IRewardViewQueue {
public:
    void Invoke(Request request) override {
        // The copy is stored before the request is moved away on the next line, and before landing
        // can run its callbacks, so a callback that looks at `requests` already finds this one.
        requests.push_back(request);
        if (immediate) immediate->Invoke(std::move(request));
    }
    void AddOnPresentFailed(PresentFailed handler) override { failed.push_back(std::move(handler)); }
    // Calls the handlers in the order they were added, as if the row's view could not be shown.
    // Handlers are kept in this queue and are not passed on to `immediate`.
    void Fail(const std::string& rowId) {
        for (auto& f : failed) f(rowId);
    }
    std::vector<Request> requests;
    std::vector<PresentFailed> failed;
    std::shared_ptr<ImmediateViews> immediate;  // set: requests land at once
};

// What the research and tome granters hand on.
class RecordingResearch final : public IResearchAwards {
public:
    void AwardProgress(int amount) override { points.push_back(amount); }
    void GiveTome(const std::string& tomeId, bool showFancyUnlock) override {
        tomes.emplace_back(tomeId, showFancyUnlock);
    }
    std::vector<int> points;
    std::vector<std::pair<std::string, bool>> tomes;
};

class RewardsWorld : public WalletTest::WalletWorld {
public:
    RewardsWorld() {
        // The bus was made by the base class, which has already declared the wallet's signals on
        // it. The rewards' signals are added here, before Ledger() or Handler() can make a service
        // that uses them.
        bus->DeclareSignal<RewardSignalHandler::GrantRewardSignal>();
        bus->DeclareSignal<RewardSignalHandler::GrantSpriteRewardSignal>();
        bus->DeclareSignal<RewardSignalHandler::GrantFancyRewardSignal>();
        bus->DeclareSignal<RewardSignalHandler::GrantRemoteCommandRewardSignal>();
        bus->DeclareSignal<ShowFancyUnlockCommand::InvokeSignal>().OptionalSubscriber();
        bus->DeclareSignal<ShardRewardGranter::ShardCollectedSignal>().OptionalSubscriber();
        bus->DeclareSignal<SendCurrencySignal>();
        bus->DeclareSignal<ExperienceTracker::XpUpdatedSignal>().OptionalSubscriber();
        bus->DeclareSignal<ExperienceTracker::LevelUpSignal>();
        bus->DeclareSignal<LevelUpRewards::LevelUpRequestSignal>();
        // Stands in for the flight of a currency to its counter: completion is reported as soon as
        // the signal is heard, so a sender waiting for it carries on without any time passing.
        subs.push_back(bus->Subscribe<SendCurrencySignal>([](const SendCurrencySignal& s) { s.OnComplete(); }));
    }

    // Made on first use, so a test can shape the records first.
    RewardLedger& Ledger() {
        if (!ledger) {
            // The ledger shares `landing` and `ledgerRecord` with the rest of the world, so a row
            // it adds is the one a later landing works on, and the one Rows() shows.
            ledger = std::make_shared<RewardLedger>(ledgerRecord, views, boxes, landing, clockPtr, command);
            ledger->Initialize();
        }
        return *ledger;
    }
    RewardSignalHandler& Handler() {
        if (!handler) {
            // `wallet` and `ledger` are null until these calls make them, and the granters below
            // are handed the pointers as they stand. Without the calls the gold, energy and
            // currency granters would get no wallet, and the tile and card pack granters no
            // ledger.
            Wallet();
            Ledger();
            experience = std::make_shared<ExperienceTracker>(record, gameData, bus, command);
            experience->Initialize();
            auto services =
                std::make_shared<RewardGranterServices>(bus, particles, Di::Optional<RewardHistory>(history));
            // One granter for each kind of reward, twelve in all. Tiles and card packs are given
            // the same queue and board, so a test reads the outcome of both in one place; research
            // points and tomes likewise share `research`.
            Di::All<RewardGranter> granters({
                std::make_shared<XpRewardGranter>(services, experience),
                std::make_shared<GoldRewardGranter>(services, wallet),
                std::make_shared<TileRewardGranter>(services, queue, ledger, command,
                                                    Di::Optional<IRewardBoard>(board)),
                std::make_shared<ResearchRewardGranter>(services, Di::Optional<IResearchAwards>(research)),
                std::make_shared<BuildingUpgradeRewardGranter>(services, Di::Optional<IBuildingRecipes>(recipes),
                                                               command),
                std::make_shared<TomeRewardGranter>(services, Di::Optional<IResearchAwards>(research)),
                std::make_shared<EnergyRewardGranter>(services, wallet),
                std::make_shared<CurrencyRewardGranter>(services, wallet, currencyData),
                std::make_shared<DecorationRewardGranter>(services, record),
                std::make_shared<CardPackRewardGranter>(services, queue, ledger, command,
                                                        Di::Optional<IRewardBoard>(board)),
                std::make_shared<ShardRewardGranter>(services, collection),
                std::make_shared<CosmeticRewardGranter>(services, record, clockPtr, command),
            });
            handler = std::make_shared<RewardSignalHandler>(bus, granters, Di::Optional<RewardHistory>(history));
            handler->Initialize();
        }
        return *handler;
    }
    // Requests land at once, through the grant signal.
    void LandAtOnce() {
        // The handler has to exist first, because a landed item is paid only through the grant
        // signal it serves. Requests recorded before this call stay recorded and are not landed
        // afterwards.
        Handler();
        views->immediate = std::make_shared<ImmediateViews>(bus, landing);
    }
    // A live reference into the record, not a copy: edits change what the ledger stores. It does
    // not make the ledger, so a test can use it to put rows in place beforehand.
    std::vector<RewardLedger::Row>& Rows() { return ledgerRecord->record.Rows; }

    // The amount travels as text, so Coins(25) has the Value "25".
    static Data::RewardData Coins(int amount) {
        Data::RewardData r;
        r.Type = Data::RewardType::Currency;
        r.Currency = Data::CurrencyType::Coins;
        r.Value = std::to_string(amount);
        return r;
    }
    // Tile("Wood", 1, 3) is three Wood of level 1. The last parameter reuses the same shape for
    // other reward types.
    static Data::RewardData Tile(const std::string& value, int level = 0, int quantity = 1,
                                 Data::RewardType type = Data::RewardType::Tile) {
        Data::RewardData r;
        r.Type = type;
        r.Value = value;
        r.Level = level;
        r.Quantity = quantity;
        return r;
    }
    static RewardSet Set(std::vector<Data::RewardData> rewards, std::string reason = "Test") {
        RewardSet set;
        set.Rewards = std::move(rewards);
        set.Reason = std::move(reason);
        return set;
    }

    // Points at the base class's clock without owning it. The base is built before these members
    // and destroyed after them, so the pointer holds for their whole life.
    std::shared_ptr<Engine::IClock> clockPtr{std::shared_ptr<Engine::IClock>(), &clock};
    std::shared_ptr<CountingSaveManager<RewardLedgerState>> ledgerRecord =
        std::make_shared<CountingSaveManager<RewardLedgerState>>();
    std::shared_ptr<CountingSaveManager<Data::RewardHistoryState>> historyRecord =
        std::make_shared<CountingSaveManager<Data::RewardHistoryState>>();
    std::shared_ptr<CountingSaveManager<Data::CraftingState>> crafting =
        std::make_shared<CountingSaveManager<Data::CraftingState>>();
    // The crafting buildings' recipes as the upgrade granter reaches them: each request noted.
    struct NotedRecipes final : IBuildingRecipes {
        // Answers true every time, also for a recipe that was noted before.
        bool AddUpgradeRecipe(Data::BuildingId building, const std::string& recipe) override {
            added.emplace_back(building, recipe);
            return true;
        }
        std::vector<std::pair<Data::BuildingId, std::string>> added;
    };
    std::shared_ptr<NotedRecipes> recipes = std::make_shared<NotedRecipes>();
    std::shared_ptr<CountingSaveManager<Data::CollectionState>> collection =
        std::make_shared<CountingSaveManager<Data::CollectionState>>();
    // Another pointer without ownership, here to the static pack. The cast only satisfies the
    // pointer type; the pack is shared between tests, so nothing may be changed through it.
    std::shared_ptr<Data::DataLoader> data{std::shared_ptr<Data::DataLoader>(),
                                           const_cast<Data::DataLoader*>(&PackWithBox())};
    // A default-made object separate from the pack's game data, so a test can fill or change it
    // without affecting other tests.
    std::shared_ptr<Data::GameData> gameData = std::make_shared<Data::GameData>();
    std::shared_ptr<FirstItems> selectors = std::make_shared<FirstItems>();
    // Members are initialised in the order they are declared, so `data` and `selectors` must stay
    // above this line. The same holds for the records used by `landing` and `history`.
    std::shared_ptr<RandomRewardBoxResolver> boxes =
        std::make_shared<RandomRewardBoxResolver>(data, Di::Optional<IBoxSelectorSource>(selectors));
    // The save commits are left empty, so landing runs here without them.
    std::shared_ptr<RewardLanding> landing =
        std::make_shared<RewardLanding>(ledgerRecord, Di::Optional<Framework::Data::ISaveCommits>());
    std::shared_ptr<RecordingViews> views = std::make_shared<RecordingViews>();
    std::shared_ptr<RecordingQueue> queue = std::make_shared<RecordingQueue>();
    std::shared_ptr<RecordingResearch> research = std::make_shared<RecordingResearch>();
    std::shared_ptr<FakeBoard> board = std::make_shared<FakeBoard>();
    std::shared_ptr<InstantParticles> particles = std::make_shared<InstantParticles>();
    std::shared_ptr<RewardHistory> history = std::make_shared<RewardHistory>(historyRecord, ledgerRecord, clockPtr);
    // Null until Ledger() or Handler() is called. Being declared last, these three are released
    // before the doubles and records they were given.
    std::shared_ptr<RewardLedger> ledger;
    std::shared_ptr<ExperienceTracker> experience;
    std::shared_ptr<RewardSignalHandler> handler;
};

}  // namespace RewardsTest

// The support command that grants an offer, killed at every file operation: a child process
// takes the command as the processor does (the document's id written into the commands' record,
// then the handler invoked) over real save files, and dies by SIGKILL at one changing file
// operation of it (the applied id, the ledger row, the landings' commit with the wallet, the
// delivery). The restart takes the open command again as the processor does: a listed id is
// invoked again only by a handler that applies once, else only marked. Afterwards the offer's
// 50 gems and 40 coins were granted exactly once: never lost, never twice.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "data/command/RemoteCommandData.h"
#include "data/records/CollectionState.h"
#include "data/records/RemoteCommandState.h"
#include "framework/data/PosixFileSystem.h"
#include "rewards/CrashSession.h"
#include "rewards/CurrencyDataLookup.h"
#include "rewards/RewardInfo.h"
#include "rewards/ViewDoubles.h"
#include "shop/GrantOfferRemoteCommand.h"
#include "shop/RandomShardResolver.h"
#include "shop/ShopTestWorld.h"
#include "support/FileStepKills.h"
#include "support/FixedCollectionResolver.h"
#include "support/KillingFileSystem.h"
#include "support/RecordStub.h"
#include "support/TempFolder.h"

namespace {

using namespace Pebblefen;
using Data::CurrencyType;
namespace fs = std::filesystem;

// The shipped definitions with one offer catalog of our own: "GiftBox", 50 gems and 40 coins.
class GiftCatalogFiles final : public Data::IDataFileSource {
public:
    bool Exists(const std::string& path) const override { return path == kPath || shipped_.Exists(path); }
    std::string ReadText(const std::string& path) const override {
        if (path == kPath)
            return "Offers:\n"
                   "  - CachedName: GiftBox\n"
                   "    CatalogId: None\n"
                   "    CurrencyItems:\n"
                   "      - {CurrencyType: Gems, Value: 50, NameToken: GEMS}\n"
                   "      - {CurrencyType: Coins, Value: 40, NameToken: COINS}\n";
        return shipped_.ReadText(path);
    }

private:
    static constexpr const char* kPath = "Data/OfferCatalog.yaml";
    Data::FolderDataFileSource shipped_{PF_CONTENT_DIR};
};

// Loaded once, before the first child is forked.
std::shared_ptr<Data::DataLoader> Definitions() {
    static GiftCatalogFiles files;
    static Data::NoAssetVariants variants;
    static Data::AchievementSet achievements = Data::LoadAchievementSet(files);
    static auto loader = std::make_shared<Data::DataLoader>(files, variants, achievements);
    return loader;
}

// One run of the game over the save folder: the wallet, the reward ledger with its landings and
// the currency granter (rewards/CrashSession.h), the commands' record and the command's handler.
struct Session : CrashTest::LedgerSession {
    Session(const fs::path& folder, std::shared_ptr<Framework::Data::IFileSystem> files)
        : LedgerSession(folder, std::move(files)) {
        Data::CurrencyData::Currency coins, gems;
        coins.NameTag = "COINS";
        coins.ConsumeType = Data::ConsumeData::ConsumeType::Gold;
        gems.NameTag = "GEMS";
        gems.ConsumeType = Data::ConsumeData::ConsumeType::Gem;
        currencyData->Currencies.Insert(CurrencyType::Coins, coins);
        currencyData->Currencies.Insert(CurrencyType::Gems, gems);
        commands = Manager<Data::RemoteCommandState>();
        popup = std::make_shared<RewardsTest::ImmediateViews>(bus, landing);
        StartLedger(popup);
        StartGranters();
        auto collections = std::make_shared<TestSupport::FixedCollectionResolver>();
        auto shards = std::make_shared<ShopTest::Shards>(
            collections, std::make_shared<TestSupport::RecordStub<Data::CollectionState>>());
        resolver = std::make_shared<Shop::RandomShardResolver>(
            std::make_shared<TestSupport::RecordStub<Shop::OfferSaveData>>(), shards, collections);
        info = std::make_shared<Rewards::RewardInfo>(nullptr, currencyData, nullptr,
                                                     std::make_shared<Rewards::CurrencyDataLookup>(currencyData));
        grant = std::make_shared<Shop::GrantOfferRemoteCommand>(Definitions(), resolver, handler, info, bus, ledger,
                                                                landing);
    }

    // The open command `documentId` taken as the processor takes it: a new id is written down
    // (saved) before the handler runs; an id written down before is invoked again only by a
    // handler that applies once. The line shown, or "" when it was only marked.
    std::string Take(const std::string& documentId) {
        Data::RemoteCommandData data;
        data.CommandType = Data::RemoteCommandType::GrantOffer;
        data.Id = "GiftBox";
        data.DocumentId = documentId;
        auto& applied = commands->Data().AppliedCommands;
        const bool listed = std::find(applied.begin(), applied.end(), documentId) != applied.end();
        if (listed && !grant->AppliesOnce()) return {};
        if (!listed) {
            applied.push_back(documentId);
            commands->ForceSave();
        }
        return grant->Invoke(data);
    }

    std::shared_ptr<Framework::Data::SaveManager<Data::RemoteCommandState>> commands;
    std::shared_ptr<RewardsTest::ImmediateViews> popup;
    std::shared_ptr<Shop::RandomShardResolver> resolver;
    std::shared_ptr<Rewards::RewardInfo> info;
    std::shared_ptr<Shop::GrantOfferRemoteCommand> grant;
};

class GrantOfferKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        Definitions();
        Session fresh(folder.Path() / "base", std::make_shared<Framework::Data::PosixFileSystem>());
        baseGems = fresh.Balance(CurrencyType::Gems);
        baseCoins = fresh.Balance(CurrencyType::Coins);
    }
    bool Run(int step) {
        fs::remove_all(folder.Path() / "save");
        return TestSupport::KilledInChild([&] {
            auto files = std::make_shared<TestSupport::KillingFileSystem>();
            Session first(folder.Path() / "save", files);
            files->Arm(step);
            first.Take("cmd-9");
            first.Settle();
        });
    }
    void RestartAndCheck(const std::string& what, bool killed) {
        Session again(folder.Path() / "save", std::make_shared<Framework::Data::PosixFileSystem>());
        again.ledger->ReplayUndelivered();
        if (killed) again.Take("cmd-9");
        again.Settle();
        EXPECT_EQ(again.Balance(CurrencyType::Gems) - baseGems, 50) << what << ": the offer's gems, once";
        EXPECT_EQ(again.Balance(CurrencyType::Coins) - baseCoins, 40) << what;
        const auto& rows = again.ledgerRecord->Data().Rows;
        ASSERT_EQ(rows.size(), 1u) << what;
        EXPECT_FALSE(rows[0].IsPending()) << what;
    }
    TestSupport::TempFolder folder;
    int baseGems = 0, baseCoins = 0;
};

TEST_F(GrantOfferKillTest, AKillAtEveryFileOperationOfTheGrantGrantsTheOfferOnce) {
    TestSupport::KillAtEveryFileStep(
        {.work = "the offer's grant",
         .limit = 200,
         .minimumKills = 20,
         .writes = "the applied id, the row, the landings with the wallet and the delivery all write"},
        [&](int step) { return Run(step); },
        [&](const std::string& what, bool killed) { RestartAndCheck(what, killed); });
}

TEST(GrantOfferCommand, ASecondTakeOfAGrantedCommandGrantsNothingMore) {
    TestSupport::TempFolder folder;
    Session session(folder.Path(), std::make_shared<Framework::Data::PosixFileSystem>());
    const int gems = session.Balance(CurrencyType::Gems);
    EXPECT_EQ(session.Take("cmd-1"), "50 GEMS, 40 COINS");
    session.grant->Invoke([] {
        Data::RemoteCommandData data;
        data.CommandType = Data::RemoteCommandType::GrantOffer;
        data.Id = "GiftBox";
        data.DocumentId = "cmd-1";
        return data;
    }());
    session.Settle();
    EXPECT_EQ(session.Balance(CurrencyType::Gems) - gems, 50);
}

}  // namespace

// A decoration purchase killed at every file step: a child process buys the fern for 5 gems
// through the real save layer and dies by SIGKILL at one changing file operation. After each kill
// the game starts again on the same folder: the gems went and the fern is owned, or neither, and
// a player who still sees it for sale buys it once more, paying once in all.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "data/DecorationCatalog.h"
#include "framework/data/PosixFileSystem.h"
#include "platform/base/Value.h"
#include "rewards/CrashSession.h"
#include "rewards/ShowFancyUnlockCommand.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"
#include "support/TempFolder.h"
#include "world/decorations/DecorationEditorState.h"
#include "world/decorations/UnlockDecorationCommand.h"

namespace {

namespace fs = std::filesystem;
using Pebblefen::Data::CurrencyType;

std::shared_ptr<Pebblefen::Data::DecorationCatalog> Catalog() {
    return Pebblefen::Data::ReadDecorationCatalog(Engine::ParseYaml(R"(
DecorationCategoryData: [{Name: Plants}]
Decorations:
  - {Name: Deco-Fern, Category: Plants, FrontTile: Deco-Fern, PurchaseCost: {currency: Gems, qtyNeeded: 5}}
)",
                                                                    "DecorationCatalog.yaml"));
}

struct Session : CrashTest::WalletSession {
    Session(const fs::path& folder, std::shared_ptr<Pebblefen::Framework::Data::IFileSystem> files)
        : WalletSession(folder, std::move(files), "GameStart") {
        using namespace Pebblefen;
        currencyData->Currencies.Insert(CurrencyType::Gems, {.Icon = "Icons/Gem"});
        bus->DeclareSignal<World::UnlockDecorationSignal>();
        bus->DeclareSignal<World::RefreshCategorySignal>().OptionalSubscriber();
        bus->DeclareSignal<Rewards::ShowFancyUnlockCommand::InvokeSignal>().OptionalSubscriber();
        command = std::make_shared<World::UnlockDecorationCommand>(bus, wallet, player,
                                                                   Di::Optional<Framework::Data::ISaveCommits>(io));
        command->Initialize();
        Settle();
    }
    void Buy() { bus->Fire(Pebblefen::World::UnlockDecorationSignal{catalog->Find("Deco-Fern")}); }
    bool Owned() const { return player->Data().DecorationsUnlocked.count("Deco-Fern") > 0; }

    std::shared_ptr<Pebblefen::Data::DecorationCatalog> catalog = Catalog();
    std::shared_ptr<Pebblefen::World::UnlockDecorationCommand> command;
};

class DecorationCrashTest : public ::testing::Test {
protected:
    fs::path Folder() const { return folder.Path() / "save"; }

    // A first start: the wallet's 30 starting gems saved.
    void Prepare() {
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        Session s(Folder(), std::make_shared<Pebblefen::Framework::Data::PosixFileSystem>());
        s.wallet->ModifyGems(0, "Start", "None");
        s.player->ForceSave();
        s.Settle();
    }

    bool Run(int step) {
        Prepare();
        return TestSupport::KilledInChild([&] {
            auto files = std::make_shared<TestSupport::KillingFileSystem>();
            Session first(Folder(), files);
            files->Arm(step);
            first.Buy();
            first.Settle();
        });
    }

    TestSupport::TempFolder folder;
};

TEST_F(DecorationCrashTest, APurchaseKilledAtAnyFileStepPaysAndOwnsTogether) {
    auto check = [&](const std::string& what, bool) {
        Session again(Folder(), std::make_shared<Pebblefen::Framework::Data::PosixFileSystem>());
        const bool owned = again.Owned();
        EXPECT_EQ(again.Balance(CurrencyType::Gems), owned ? 25 : 30) << what;
        // The shop still offers it to a player who does not own it; bought twice, paid once.
        again.Buy();
        again.Buy();
        again.Settle();
        EXPECT_TRUE(again.Owned()) << what;
        EXPECT_EQ(again.Balance(CurrencyType::Gems), 25) << what;
    };
    TestSupport::KillAtEveryFileStep(
        {.work = "the decoration purchase",
         .limit = 100,
         .minimumKills = 2,
         .writes = "the gems and the owned name are one commit of the player record"},
        [&](int step) { return Run(step); }, check);
}

}  // namespace

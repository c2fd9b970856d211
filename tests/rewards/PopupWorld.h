#pragma once
// The reward popups in the rewards' own containers, driven frame by frame on a manual clock: the
// global level over the doubles of RewardsWorld (records in memory, the test pack with its random
// reward box, a reward queue that notes what it is given), the user-interface scene of
// PopupScene.h with the view framework and the rewards' user-interface bindings, and the game
// level with the granters. The HUD's places are fixed points; the board effects' flights arrive
// at once.
//
//   PopupWorld w;
//   w.Start();
//   w.Ledger().Grant(RewardsWorld::Set({RewardsWorld::Coins(10)}));
//   w.RunUntilIdle();                   // the popup shows, waits, flies, lands and closes
//   EXPECT_EQ(w.grants.size(), 1u);
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PopupScene.h"
#include "RewardsWorld.h"
#include "core/RemoteSettingsTestSupport.h"
#include "data/StickerBookData.h"
#include "platform/base/LogEntry.h"
#include "platform/di/Container.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "rewards/IRewardTargets.h"
#include "rewards/MultiRewardView.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"
#include "rewards/ShowRewardViewCommand.h"
#include "support/TempFolder.h"

namespace RewardsTest {

// Where rewards fly: one point per place.
class FixedTargets final : public Pebblefen::Rewards::IRewardTargets {
public:
    Engine::Vec2 GetTopBarPosition(Pebblefen::Data::CurrencyType currency) const override {
        switch (currency) {
            case Pebblefen::Data::CurrencyType::Coins: return Coins;
            case Pebblefen::Data::CurrencyType::Gems: return Gems;
            case Pebblefen::Data::CurrencyType::Energy: return Energy;
            default: return Bar;
        }
    }
    Engine::Vec2 InventoryIconPosition() const override { return Inventory; }
    Engine::Vec2 CollectionsIconPosition() const override { return Collections; }
    Engine::Vec2 LevelBadgePosition() const override { return Level; }

    static constexpr Engine::Vec2 Coins{60, 70}, Gems{230, 70}, Energy{400, 70}, Bar{270, 70}, Inventory{270, 920},
        Collections{500, 920}, Level{30, 30};
};

class PopupWorld {
public:
    using GrantSignal = Pebblefen::Rewards::RewardSignalHandler::GrantRewardSignal;
    static constexpr double kFrame = 1.0 / 60;

    PopupWorld();
    ~PopupWorld();
    PopupWorld(const PopupWorld&) = delete;
    PopupWorld& operator=(const PopupWorld&) = delete;

    // Starts the three levels over the scene.
    void Start();
    void Frames(int count = 1);
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    // Frames until no reward popup shows or waits (false when `limit` seconds were not enough).
    bool RunUntilIdle(double limit = 60);
    // A tap on the popup's skip button.
    void Skip();

    Pebblefen::Rewards::RewardLedger& Ledger();
    Pebblefen::Rewards::ShowRewardViewCommand& Queue();
    // Null until the queue first shows it.
    Pebblefen::Rewards::MultiRewardView* Popup();
    Pebblefen::Rewards::CurrencyTracker& Wallet() { return rewards.Wallet(); }
    std::vector<Pebblefen::Data::RewardData> GrantedRewards() const;
    // Game seconds since the start.
    double Now() const { return app.runtime.GetTime().time; }

    TestSupport::TempFolder folder{"popups"};
    RemoteSettingsTest::RemoteSettingsWorld app;
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{app.runtime, sprites};
    Engine::Tweener tweener{app.runtime};
    RewardsWorld rewards;
    std::shared_ptr<FixedTargets> targets = std::make_shared<FixedTargets>();
    std::shared_ptr<Pebblefen::Data::WelcomeBackGiftCatalog> welcomeBack =
        std::make_shared<Pebblefen::Data::WelcomeBackGiftCatalog>();
    Di::Container global{"Preloader", &app.container};
    Di::Container userInterface{"UserInterface", &global};
    Di::Container game{"GameStart", &userInterface};
    Engine::Scene* scene = nullptr;

    // What the granters were asked, with the game time of each.
    std::vector<GrantSignal> grants;
    std::vector<double> grantTimes;
    int started = 0, finished = 0;

private:
    std::vector<Di::Subscription> subscriptions_;
    Engine::LogHook logHook_;  // PF_TEST_LOG set: every log line on the error output
};

}  // namespace RewardsTest

// The balance strip: coins, gems and energy follow the wallet; its button opens the board and,
// while the board is open, closes it.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/BoardHud.h"
#include "board/BoardInstall.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::BoardHud;

// The strip as the user-interface scene lays it out, in a scene of its own.
const char* kStrip = R"(
objects:
  - name: Strip
    components:
      - {type: Canvas}
      - {type: BoardHud, CoinsLabel: Strip/Coins, GemsLabel: Strip/Gems, EnergyLabel: Strip/Energy, BoardButton: Strip/Button, BoardButtonLabel: Strip/Button/Label}
    children:
      - {name: Coins, components: [{type: Text}]}
      - {name: Gems, components: [{type: Text}]}
      - {name: Energy, components: [{type: Text}]}
      - name: Button
        components: [{type: Image}, {type: Button}]
        children: [{name: Label, components: [{type: Text}]}]
)";

// The strip sits in a container of its own whose parent is w.global, so it reads the same wallet
// and bus the tests change. Members are destroyed in reverse order: ui, declared after w, goes
// before the parent container and the runtime it points to.
class Hud : public testing::Test {
protected:
    void SetUp() override {
        // Started with the board closed, so the first press of the button opens it.
        w.Start(false);
        auto& scene = w.app.runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kStrip, "Strip.yaml"), "Strip",
                                                          Engine::LoadSceneMode::Additive);
        // The user-interface scene's container makes the strip.
        ui = std::make_unique<Di::Container>("UserInterface", &w.global);
        // The scene and the runtime are handed over before Start, and the installs come between,
        // so the container has both when it starts.
        ui->SetScene(&scene);
        ui->SetRuntime(&w.app.runtime);
        Pebblefen::Board::InstallUserInterface(*ui);
        ui->Start();
        hud = scene.FindObjectOfType<BoardHud>();
        w.Frames(1);
    }
    // The path is relative to the strip: "Button/Label" looks up "Strip/Button/Label".
    std::string Label(const char* path) {
        return w.app.runtime.Scenes().FindByPath(std::string("Strip/") + path)->GetComponent<Engine::Text>()->text;
    }
    // The frame after the press lets the board finish opening or closing before a test reads its
    // state.
    void Press() {
        w.app.runtime.Scenes().FindByPath("Strip/Button")->GetComponent<Engine::Button>()->Press();
        w.Frames(1);
    }

    BoardWorld w;
    std::unique_ptr<Di::Container> ui;
    BoardHud* hud = nullptr;
};

TEST_F(Hud, ShowsTheBalancesAndFollowsEveryChange) {
    EXPECT_EQ(Label("Coins"), "0");
    EXPECT_EQ(Label("Gems"), "30");
    EXPECT_EQ(Label("Energy"), "100");
    // No frame runs between these changes and the checks, so the labels must follow the wallet at
    // once: 30 - 4 = 26 gems, 100 - 3 = 97 energy, 0 + 12 = 12 coins.
    w.Wallet().ModifyGems(-4, "Pop Bubble", "None");
    w.Wallet().ModifyEnergy(-3, "SpawnItem", "None");
    w.Wallet().ModifyBalance(12, "Sell", "None");
    EXPECT_EQ(Label("Gems"), "26");
    EXPECT_EQ(Label("Energy"), "97");
    EXPECT_EQ(Label("Coins"), "12");
}

TEST_F(Hud, TheButtonOpensAndClosesTheBoard) {
    EXPECT_EQ(Label("Button/Label"), "Board");
    Press();
    EXPECT_TRUE(w.Area().IsOpen());
    EXPECT_EQ(Label("Button/Label"), "Island");
    Press();
    EXPECT_FALSE(w.Area().IsOpen());
    EXPECT_EQ(Label("Button/Label"), "Board");
}

}  // namespace

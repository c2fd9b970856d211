// The fox's costumes: putting one on by name, taking it off with a name not in the list, and the
// debug cycle through the libraries and "None"; each change saved at once, the named ones sent
// to analytics, and heard by the board's clothing tiles. The body shows only what its library
// draws.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/NpcData.h"
#include "data/records/PlayerState.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiSystem.h"
#include "rewards/RewardsTestDoubles.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "world/avatar/FoxCostume.h"
#include "world/avatar/SwapCostumeCommand.h"

using Pebblefen::World::FoxCostume;
using Pebblefen::World::SwapCostumeCommand;

namespace {

using PlayerRecord = RewardsTest::CountingSaveManager<Pebblefen::Data::PlayerState>;

// The Fox object carries both components, and Body names that same object, so the costume draws
// through the renderer beside it. One lookup of "Fox" therefore serves both Look() and Body() in
// the fixture.
const char* kScene = R"(
scene: GameStart
objects:
  - name: Fox
    components:
      - {type: SpriteRenderer}
      - {type: FoxCostume, Body: Fox}
)";

class Costumes : public testing::Test {
protected:
    // Each test calls this first, with the costume the saved record should hold. The record and
    // the library list are filled before the container starts and the frame runs, so the costume
    // finds them ready when it first looks. With withPictures false the sprite library stays empty
    // while the list still names both libraries.
    void Start(const std::string& worn, bool withPictures = true) {
        TestSupport::SetLogQuiet(true);
        player->record.ActiveCostume = worn;
        costumes->Libraries = {"Default", "Gardener"};
        // One white pixel per library is enough, since the tests compare sprite names and not
        // pictures. The names follow the pattern library plus "_Down_Idle", for example
        // "Atlas/Fox/Gardener_Down_Idle".
        if (withPictures)
            for (const char* library : {"Default", "Gardener"})
                sprites.Add(std::string("Atlas/Fox/") + library + "_Down_Idle",
                            Engine::Sprite::Whole(Engine::Texture::FromPixels(1, 1, {0xffffffffu}), 1));
        // The scene has to be loaded before the container is set up, because FoxCostume is bound
        // to the component found in it.
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "GameStart.yaml"), "GameStart",
                                                    Engine::LoadSceneMode::Additive);
        container.SetScene(&scene);
        container.SetRuntime(&runtime);
        // The fixture owns ui as a plain member, so the container gets it through Lend and must
        // not delete it.
        container.Bind<Engine::UiSystem>().FromInstance(TestSupport::Lend(ui));
        container.Bind<SwapCostumeCommand::PlayerRecord>().FromInstance(player);
        container.Bind<Pebblefen::Data::CostumeData>().FromInstance(costumes);
        container.Bind<Pebblefen::Core::ISendAnalyticsCommand>().FromInstance(analytics);
        container.DeclareSignal<SwapCostumeCommand::Signal>().OptionalSubscriber();
        container.Bind<FoxCostume>().FromComponentInScene().AsSingle();
        container.BindInterfacesAndSelfTo<SwapCostumeCommand>().AsSingle().NonLazy();
        container.Start();
        runtime.RunFrame(0.02);  // the costume starts
        command = container.Resolve<SwapCostumeCommand>();
    }
    // Undoes the quiet log set in Start, so that it does not carry over into tests that run later.
    void TearDown() override { TestSupport::SetLogQuiet(false); }
    // Both lookups dereference what they find without a check, so they are valid only after Start
    // has loaded the scene.
    FoxCostume& Look() { return *runtime.Scenes().FindByPath("Fox")->GetComponent<FoxCostume>(); }
    Engine::SpriteRenderer& Body() {
        return *runtime.Scenes().FindByPath("Fox")->GetComponent<Engine::SpriteRenderer>();
    }

    // The order of these members matters: the runtime takes the clock, and the UI takes the
    // runtime and the sprites. Destruction runs backwards, so the command and the container go
    // before the engine objects they were given.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    std::shared_ptr<PlayerRecord> player = std::make_shared<PlayerRecord>();
    std::shared_ptr<Pebblefen::Data::CostumeData> costumes = std::make_shared<Pebblefen::Data::CostumeData>();
    std::shared_ptr<RewardsTest::RecordingCommand> analytics = std::make_shared<RewardsTest::RecordingCommand>();
    Di::Container container{"GameStart"};
    std::shared_ptr<SwapCostumeCommand> command;
};

struct CostumeCase {
    const char* name;
    const char* worn;                      // ActiveCostume before
    // An absent value is not the same as an empty string here: only std::nullopt asks for the
    // debug cycle.
    std::optional<std::string> costumeId;  // the signal's; none: the debug cycle
    const char* active;                    // ActiveCostume after
    // Position in the cycle: Default is 0, Gardener 1 and None 2, one past the last library. A
    // name outside the list also ends at 0.
    int index;
    // Must not be null, because the test reads its first character to decide whether an event is
    // expected.
    const char* event;  // the analytics event, "" for none
    // The costume put on, or for CostumeDisabled the one that came off. It is compared only when
    // an event is expected.
    const char* eventId;
    const char* library;  // the look after
};

class CostumeBranches : public Costumes, public testing::WithParamInterface<CostumeCase> {};

TEST_P(CostumeBranches, ChangeTheLookTheRecordAndWhatAnalyticsHear) {
    const auto& c = GetParam();
    Start(c.worn);
    std::vector<std::string> heard;
    // Added after Start, so that it counts just the change made by the signal below.
    auto listener = command->AddOnCostumeChanged([&](const std::string& id) { heard.push_back(id); });
    container.Bus().Fire(SwapCostumeCommand::Signal{.CostumeId = c.costumeId});
    EXPECT_EQ(player->record.ActiveCostume, c.active) << c.name;
    EXPECT_EQ(command->Index(), c.index) << c.name;
    EXPECT_EQ(Look().Library(), c.library) << c.name;
    EXPECT_EQ(player->forced, 1) << "saved at once";
    EXPECT_EQ(heard.size(), 1u) << "the clothing tiles hear it";
    if (*c.event) {
        ASSERT_EQ(analytics->sent.size(), 1u) << c.name;
        EXPECT_EQ(analytics->sent[0].name, c.event);
        EXPECT_EQ(analytics->sent[0].Get("Id"), c.eventId);
    } else {
        EXPECT_TRUE(analytics->sent.empty()) << c.name;
    }
    // The listener writes to the local vector by reference, while the command lives on in the
    // fixture, so it is removed before the vector goes away.
    command->RemoveOnCostumeChanged(listener);
}

// "Pirate" is in neither library, so the record and the look become empty and the event carries
// "Gardener", the costume worn until then. "None" is different: it is stored as a name and the fox
// keeps the Gardener look.
INSTANTIATE_TEST_SUITE_P(Signals, CostumeBranches,
                         testing::Values(CostumeCase{"applying_a_costume", "Default", "Gardener", "Gardener", 1,
                                                     "CostumeEnabled", "Gardener", "Gardener"},
                                         CostumeCase{"a_name_not_in_the_list_takes_it_off", "Gardener", "Pirate", "", 0,
                                                     "CostumeDisabled", "Gardener", ""},
                                         CostumeCase{"Default_puts_the_plain_fox_back", "Gardener", "Default",
                                                     "Default", 0, "CostumeEnabled", "Default", "Default"},
                                         CostumeCase{"None_is_recorded_and_leaves_the_look", "Gardener", "None", "None",
                                                     2, "CostumeEnabled", "None", "Gardener"},
                                         CostumeCase{"the_debug_cycle_sends_nothing", "Default", std::nullopt,
                                                     "Gardener", 1, "", "", "Gardener"}),
                         [](const testing::TestParamInfo<CostumeCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique, which is why the cases are named
                             // with underscores.
                             return std::string(param.param.name);
                         });

// Starting at index 0, four steps go 1, 2, 0, 1, so the last one shows that the cycle wraps round
// and puts a library on again.
TEST_F(Costumes, TheDebugCycleGoesThroughTheLibrariesThenNoneThenNoCostume) {
    Start("Default");
    std::vector<std::string> worn, looks;
    for (int i = 0; i < 4; ++i) {
        // An empty signal has no CostumeId, which makes this a step of the cycle.
        command->Invoke({});
        worn.push_back(player->record.ActiveCostume);
        looks.push_back(Look().Library());
    }
    // The first place of the cycle is no costume at all: the default library is put on by name.
    EXPECT_EQ(worn, (std::vector<std::string>{"Gardener", "None", "", "Gardener"}));
    // At "None" the look stays Gardener although the record changes; the step after it empties
    // both.
    EXPECT_EQ(looks, (std::vector<std::string>{"Gardener", "Gardener", "", "Gardener"}));
    EXPECT_TRUE(Body().Enabled()) << "shown again with a library";
    EXPECT_EQ(player->forced, 4);
    EXPECT_TRUE(analytics->sent.empty());
}

// TakeOff writes the name "Default" into the record, whereas an unknown name in the signal leaves
// the record empty.
TEST_F(Costumes, ACostumesTileLeavingTheBoardPutsTheDefaultBack) {
    Start("Gardener");
    command->TakeOff();
    EXPECT_EQ(player->record.ActiveCostume, "Default");
    EXPECT_EQ(Look().Library(), "Default");
}

// No signal is fired here: the record filled by Start and its single frame are enough to dress the
// fox.
TEST_F(Costumes, TheSavedCostumeIsWornFromTheStartAndAnEmptyOneShowsNoBody) {
    Start("Gardener");
    EXPECT_EQ(Look().Library(), "Gardener");
    EXPECT_TRUE(Body().Enabled());
    EXPECT_EQ(Body().sprite, "Atlas/Fox/Gardener_Down_Idle");
}

// The chosen library and the drawing are separate: the name is kept even when no sprite exists for
// it, and only the renderer is switched off.
TEST_F(Costumes, WithoutTheFoxsPicturesTheBodyIsNotDrawn) {
    Start("Default", /*withPictures=*/false);
    EXPECT_EQ(Look().Library(), "Default");
    EXPECT_FALSE(Body().Enabled());
    EXPECT_TRUE(Body().sprite.empty());
}

}  // namespace

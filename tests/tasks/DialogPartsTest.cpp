// The dialog player's parts without a story, a box or a scene: what the box shows of each line
// (the speaker's side, their face, skip, back and the back stack), and the game's functions the
// story calls, over records held in memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "platform/async/Scheduler.h"
#include "platform/di/SignalBus.h"
#include "producers/ProducerTestPack.h"
#include "rewards/RewardItemCommand.h"
#include "rewards/RewardsTestDoubles.h"
#include "support/LogCapture.h"
#include "tasks/TaskMarker.h"
#include "tasks/dialog/DialogPresentation.h"
#include "tasks/dialog/DialogStoryFunctions.h"
#include "tasks/dialog/TaskEval.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Tasks;
using Data::DialogCharacter;
using Data::DialogMood;
// A save manager held in memory: tests read and change its record directly, and its forced counter
// tells how many forced saves were asked for.
template <class T>
using Record = RewardsTest::CountingSaveManager<T>;

// The game data knows Fox and Bippy; other characters speak without an entry.
std::shared_ptr<Data::GameData> Characters() {
    auto data = std::make_shared<Data::GameData>();
    for (auto [id, name] : {std::pair{DialogCharacter::Fox, "Fox"}, std::pair{DialogCharacter::Bippy, "Bippy"}}) {
        Data::NpcData npc;
        npc.NpcId = id;
        npc.Name = name;
        data->NpcData.push_back(npc);
    }
    return data;
}

// The player record is declared before the presentation because the presentation's initializer
// uses it; swapping the two would pass on a pointer that is not built yet.
struct Presented {
    std::shared_ptr<Record<Data::PlayerState>> player = std::make_shared<Record<Data::PlayerState>>();
    DialogPresentation presentation{Di::Optional<Data::GameData>(Characters()),
                                    Di::Optional<DialogPresentation::PlayerRecord>(player)};

    // Shows one line with fixed text and no function for choices, so that a test only varies the
    // tags and whether more text follows. Calls on the same object build on each other: speaker,
    // side and skip carry over from line to line.
    DialogStepSignal Line(std::vector<std::string> tags, bool canContinue = true) {
        return presentation.Show("Hello $notify$\n", tags, {}, canContinue, false, "Knot");
    }
};

// Legend: the speakers of consecutive lines and the side each one stands on (Fox stands left at
// the start).
struct SidesCase {
    const char* name;
    std::vector<const char*> speakers;
    std::vector<DialogAlignment> sides;
};
// Makes GoogleTest name the case in a failure message instead of dumping the bytes of the struct.
void PrintTo(const SidesCase& c, std::ostream* os) { *os << c.name; }

class SpeakerSides : public testing::TestWithParam<SidesCase> {};

// Each case gets a fresh presentation, so it starts with Fox on the left and not with the last
// speaker of another case.
TEST_P(SpeakerSides, ChangeWheneverTheSpeakerChanges) {
    Presented p;
    std::vector<DialogAlignment> sides;
    for (const char* speaker : GetParam().speakers)
        sides.push_back(p.Line({std::string("Portrait:") + speaker}).Portrait->Alignment);
    EXPECT_EQ(sides, GetParam().sides);
}

constexpr auto L = DialogAlignment::Left;
constexpr auto R = DialogAlignment::Right;
// With Fox, Bippy, Fox, the first line matches the starting speaker and stays left, Bippy crosses
// to the right and Fox crosses back. "1" is read as Bippy's number, so it is no change of speaker.
// Lena has no entry in the game data, so her second line counts as a change again and she goes
// right, then left.
INSTANTIATE_TEST_SUITE_P(Cases, SpeakerSides,
                         testing::Values(SidesCase{"FoxStaysLeft", {"Fox", "Fox"}, {L, L}},
                                         SidesCase{"EachNewSpeakerCrosses", {"Fox", "Bippy", "Fox"}, {L, R, L}},
                                         SidesCase{"ByNumberAsByName", {"Bippy", "1", "Fox"}, {R, R, L}},
                                         SidesCase{
                                             "ACharacterWithoutAnEntryCrossesEveryLine", {"Lena", "Lena"}, {R, L}}),
                         [](const testing::TestParamInfo<SidesCase>& row) { return std::string(row.param.name); });

// The part between dollar signs and the line break are cut from the text, but the space before
// them stays, hence "Hello " with a blank at the end. The costume is set after the presentation
// was built, so it is read when the line is shown.
TEST(DialogPresentation, ALineShowsItsCleanTextTheSpeakersFaceAndWhatTheBoxMayOffer) {
    Presented p;
    p.player->record.ActiveCostume = "Sailor";
    bool asked = false;
    const auto step = p.presentation.Show(
        "Hello $notify$\n", {"Portrait:Bippy", "Mood:Excited"},
        [&] {
            asked = true;
            return std::vector<DialogOption>{{false, "Yes", 0, "Knot.yes"}};
        },
        true, false, "Knot");
    EXPECT_TRUE(step.IsTutorialActive);
    EXPECT_EQ(step.ActiveTutorialText, "Hello ");
    EXPECT_TRUE(asked);
    ASSERT_EQ(step.Choices.size(), 1u);
    EXPECT_EQ(step.Portrait, (DialogPortrait{DialogCharacter::Bippy, DialogMood::Excited, DialogMood::Normal, R}));
    EXPECT_EQ(step.Name, "Bippy");
    EXPECT_EQ(step.PlayerCostume, "Sailor");
    EXPECT_TRUE(step.IsPortraitsVisible);
    EXPECT_TRUE(step.IsMoreTextAvailable);
    EXPECT_FALSE(step.IsSkipEnabled);
    EXPECT_FALSE(step.IsBackEnabled);

    EXPECT_FALSE(p.Line({"Portrait:Fox", "End"}).IsMoreTextAvailable) << "the line ends the dialog";
    // From here the order of the lines matters: this tag switches skip on for the whole
    // presentation, which the next line relies on. A last line, one that cannot continue, hides
    // skip without needing a tag.
    EXPECT_TRUE(p.Line({"Portrait:Fox", "CanSkip"}).IsSkipEnabled);
    EXPECT_TRUE(p.Line({"Portrait:Fox"}).IsSkipEnabled) << "skip stays for the rest of the dialog";
    EXPECT_FALSE(p.Line({"Portrait:Fox"}, false).IsSkipEnabled) << "but not on the last line";
    EXPECT_FALSE(p.Line({"Portrait:None"}).IsPortraitsVisible);
}

// A line must name a known character, and a mood, when given, must be known too; otherwise nothing
// is shown and the call throws. A repeated tag is milder: the first value wins, here Sad over
// Happy, and the second is only logged.
TEST(DialogPresentation, ALineNamingNoCharacterOrAnUnknownMoodFailsAndATagTwiceIsLogged) {
    Presented p;
    EXPECT_THROW(p.Line({}), std::invalid_argument);
    EXPECT_THROW(p.Line({"Portrait:Nobody"}), std::invalid_argument);
    EXPECT_THROW(p.Line({"Portrait:Fox", "Mood:Grumpy"}), std::invalid_argument);
    TestSupport::LogCapture log;
    EXPECT_EQ(p.Line({"Portrait:Fox", "Mood:Sad", "Mood:Happy"}).Portrait->Mood, DialogMood::Sad);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "has the tag Mood twice"));
}

// Push stores the given story state together with the speaker, side and skip of that moment. Here
// that is Fox, left, no skip; Bippy's line then changes all three. Back returns the same string
// and puts the three back, and since it takes the entry off the stack, there is nothing left to go
// back to.
TEST(DialogPresentation, GoingBackRestoresTheSpeakerTheSideAndTheSkipOfThatStep) {
    Presented p;
    p.Line({"Portrait:Fox"});
    p.presentation.Push("state-1");
    EXPECT_TRUE(p.Line({"Portrait:Bippy", "CanSkip"}).IsBackEnabled);
    EXPECT_EQ(p.presentation.Alignment(), R);
    EXPECT_TRUE(p.presentation.CanSkip());
    EXPECT_EQ(p.presentation.Back(), "state-1");
    EXPECT_FALSE(p.presentation.CanGoBack());
    EXPECT_EQ(p.presentation.Alignment(), L);
    EXPECT_EQ(p.presentation.Character(), DialogCharacter::Fox);
    EXPECT_FALSE(p.presentation.CanSkip());
    p.presentation.Push("state-2");
    p.presentation.ClearHistory();
    EXPECT_FALSE(p.presentation.CanGoBack());
}

// The mode is set once for the dialog and not per line. The closing step has to repeat it and the
// overlay colour, and closing does not clear it: the line shown afterwards is still in cutscene
// mode.
TEST(DialogPresentation, TheClosingStepKeepsTheDialogsMode) {
    Presented p;
    p.presentation.SetMode(true, {0.1f, 0.2f, 0.3f, 0.4f});
    const auto closing = p.presentation.Closing();
    EXPECT_FALSE(closing.IsTutorialActive);
    EXPECT_TRUE(closing.IsCutsceneMode);
    EXPECT_FLOAT_EQ(closing.OverlayColor.a, 0.4f);
    EXPECT_TRUE(p.Line({"Portrait:Fox"}).IsCutsceneMode);
}

// ---- The story's functions -------------------------------------------------------------------

struct Functions {
    // Signals are declared before anything subscribes to them. The handlers capture this, so the
    // struct must stay where it was built; a copy would leave them writing into the original.
    Functions() {
        bus->DeclareSignal<Rewards::RewardItemCommand::RewardItemSignal>();
        bus->DeclareSignal<TaskMarker::TaskCompletedSignal>();
        subs.push_back(bus->Subscribe<Rewards::RewardItemCommand::RewardItemSignal>(
            [this](const Rewards::RewardItemCommand::RewardItemSignal& s) { given.push_back(s); }));
        subs.push_back(bus->Subscribe<TaskMarker::TaskCompletedSignal>(
            [this](const TaskMarker::TaskCompletedSignal& s) { changed.push_back(s.TaskId); }));
    }
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Game");
    std::shared_ptr<Record<Data::TaskState>> tasks = std::make_shared<Record<Data::TaskState>>();
    std::shared_ptr<Record<Data::MergeGridState>> grid = std::make_shared<Record<Data::MergeGridState>>();
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    // Services not named here keep their defaults. There is no granter of research or recipes
    // among them, and the last test relies on that.
    std::shared_ptr<DialogStoryFunctions> f = std::make_shared<DialogStoryFunctions>(
        DialogStoryFunctions::Services{
            .taskEval = std::make_shared<TaskEval>(tasks),
            .signals = bus,
            .taskState = tasks,
            .scheduler = scheduler,
            .gridState = Di::Optional<DialogStoryFunctions::GridRecord>(grid),
            .definitions = Di::Optional<Data::IDataLoader>(std::make_shared<ProducerTest::PackData>())},
        [] { return std::string("Knot"); });
    std::vector<Rewards::RewardItemCommand::RewardItemSignal> given;
    std::vector<std::string> changed;
    // Declared last so that it is destroyed first, before the vectors the handlers write to.
    std::vector<Di::Subscription> subs;
};

// The signal arrives during the call itself, with no frame or pump in between. Level 9 is past the
// end of the Wood chain and Driftwood is no known type; both have to be refused before a signal
// goes out, so the list still has one entry at the end.
TEST(DialogStoryFunctions, AnItemIsGivenOnlyAtALevelItsChainHas) {
    Functions w;
    w.f->GiveItem("Wood", 3);
    ASSERT_EQ(w.given.size(), 1u);
    EXPECT_EQ(w.given[0].Type, Data::TileType::Wood);
    EXPECT_TRUE(w.given[0].ShowFancyUnlock);
    EXPECT_THROW(w.f->GiveItem("Wood", 9), std::invalid_argument);
    EXPECT_THROW(w.f->GiveItem("Driftwood", 0), std::invalid_argument);
    EXPECT_EQ(w.given.size(), 1u) << "nothing queued for a refused item";
}

// The level has to match exactly: a queued Wood of level 1 does not answer for level 2, which is
// only found once a piece of that level lies in storage. An unknown type is an error and not a
// plain "no", so a misspelt name in a story does not pass unnoticed.
TEST(DialogStoryFunctions, AnItemIsHeldInTheRewardQueueOrInStorage) {
    Functions w;
    EXPECT_FALSE(w.f->HasItem("Wood", 1));
    w.grid->record.Grids[Data::MergeGridState::InventoryKey].RewardQueue.push_back(
        {Data::TileType::Wood, 1, -1, -1, 0, "q"});
    EXPECT_TRUE(w.f->HasItem("Wood", 1));
    EXPECT_FALSE(w.f->HasItem("Wood", 2));
    Data::MergeTileData stored;
    stored.Type = Data::TileType::Wood;
    stored.Level = 2;
    w.grid->record.MergeInventoryState.Contents.push_back(stored);
    EXPECT_TRUE(w.f->HasItem("Wood", 2));
    EXPECT_THROW(w.f->HasItem("Driftwood", 0), std::invalid_argument);
}

// Two activations followed by one deactivation leave an entry behind. Each of the four calls
// forces a save and sends a signal, even the one for a task that was never active, and the
// signal's task id is empty because no task was completed.
TEST(DialogStoryFunctions, ActivationsAreSavedAndAnnouncedAsATaskChangeWithNoTask) {
    Functions w;
    w.f->ActivateTask("FixOven");
    w.f->ActivateTask("FixOven");
    w.f->DeactivateTask("FixOven");
    w.f->DeactivateTask("NeverActive");
    EXPECT_EQ(w.tasks->record.ActivatedTasks, std::vector<std::string>{"FixOven"});
    EXPECT_EQ(w.tasks->forced, 4);
    EXPECT_EQ(w.changed, (std::vector<std::string>{"", "", "", ""}));
}

// The shop request is a note left for whoever asks next: it holds the building's id as a number,
// and reading it empties it. The failures come in two kinds: a name that cannot be resolved throws
// std::invalid_argument, while a service that was not supplied throws std::logic_error.
TEST(DialogStoryFunctions, AShopIsNotedOnceAndWrongNamesOrMissingServicesFail) {
    Functions w;
    EXPECT_FALSE(w.f->TakeShopRequest());
    w.f->OpenShop("GeneralShop");
    EXPECT_EQ(w.f->TakeShopRequest(), static_cast<int>(Data::BuildingId::GeneralShop));
    EXPECT_FALSE(w.f->TakeShopRequest()) << "taken once";
    EXPECT_THROW(w.f->OpenShop("Bazaar"), std::invalid_argument);
    EXPECT_THROW(w.f->GiveResearch(3), std::logic_error) << "no granter of research";
    EXPECT_THROW(w.f->GiveRecipe("Blacksmith", "Rod"), std::logic_error);
    EXPECT_THROW(w.f->CompleteTask("Bridge"), std::invalid_argument) << "no scene carries the tag";
    EXPECT_THROW(w.f->GiveTome("Tome_1"), std::logic_error) << "no research to give it to";
}

}  // namespace

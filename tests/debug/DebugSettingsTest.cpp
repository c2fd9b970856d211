// The debug switches as the features read them: the go button's mode, the power merge's
// overridden keys, and the debug order taken once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DebugTestSupport.h"
#include "board/PowerMergeSettings.h"
#include "debug/DebugGoButtonMode.h"
#include "debug/DebugIslandTesting.h"
#include "debug/DebugOrderSwitch.h"
#include "debug/DebugPowerMergeValues.h"
#include "debug/DebugSettings.h"
#include "debug/items/BaseDebugGoButtonMode.h"
#include "debug/items/DebugAutoPowerMerge.h"
#include "debug/items/DebugOrderCustom.h"
#include "debug/items/DebugPowerMergeStyle.h"
#include "debug/items/DebugPowerMergeThreshold.h"

namespace {

using Pebblefen::Board::PowerMergeSettings;
using Pebblefen::Board::PowerMergeStyle;
namespace D = Pebblefen::Debug;

TEST(DebugSettings, StartWithTheLiveBehaviour) {
    const D::DebugSettings s;
    EXPECT_EQ(s.GoButtonMode, "Focus");
    EXPECT_FALSE(s.IsTestingIsland);
    EXPECT_TRUE(s.IsPowerMergeEnabled);
    EXPECT_EQ(s.PowerMergeThreshold, 4);
    // Two of these defaults differ from what an untouched board reports: here automatic merging is
    // on and the style is Adjacent, while the remote values are off and Both. The threshold is 4
    // on either side, so a threshold of 4 alone doesn't tell which source was read.
    EXPECT_TRUE(s.IsAutoPowerMerge);
    EXPECT_EQ(s.PowerMergeType, PowerMergeStyle::Adjacent);
    EXPECT_EQ(s.SelectedOfferIndex, -1);
    EXPECT_FALSE(s.DebugOrder);
}

// The go-button items write the mode the task registry reads, and hide the menu.
struct GoCase {
    // Used both as the constructor argument and as the value expected back, so it must match
    // exactly; the label is this text after "Go Button: ".
    const char* mode;
    const char* label;
};
class GoButtonModes : public testing::TestWithParam<GoCase> {};

TEST_P(GoButtonModes, TheItemSetsWhatTheTaskRegistryReads) {
    auto settings = std::make_shared<D::DebugSettings>();
    // A value that none of the cases uses. Without it the "Focus" case would pass even if Invoke
    // wrote nothing, since "Focus" is the default.
    settings->GoButtonMode = "Something else";
    auto view = std::make_shared<DebugTest::FakeMenuView>();
    D::BaseDebugGoButtonMode item(settings, GetParam().mode);
    // The view has to be handed over before Invoke, which hides it. The first argument can be null
    // here because these items don't need it for the steps tested.
    item.Inject(nullptr, view);
    EXPECT_EQ(item.Name(), GetParam().label);
    item.Invoke();
    // The reader is a separate object made after the tap; the mode reaches it through the shared
    // settings alone.
    EXPECT_EQ(D::DebugGoButtonMode(settings).GoButtonMode(), GetParam().mode);
    EXPECT_EQ(view->hides, 1);
    EXPECT_EQ(view->closes, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, GoButtonModes,
                         testing::Values(GoCase{"Focus", "Go Button: Focus"},
                                         GoCase{"Auto Complete", "Go Button: Auto Complete"},
                                         GoCase{"Teleport", "Go Button: Teleport"}));

// The board's power-merge settings reading these debug settings.
std::shared_ptr<PowerMergeSettings> BoardOver(const std::shared_ptr<D::DebugSettings>& settings) {
    // The values object keeps the same settings the test holds, so a later change to them can be
    // seen through the board without building it again.
    std::shared_ptr<Pebblefen::Board::IPowerMergeDebugValues> values =
        std::make_shared<D::DebugPowerMergeValues>(settings);
    return std::make_shared<PowerMergeSettings>(values);
}

// Each power-merge item overrides its key, so the board reads the debug value from then on;
// before, changing the debug value changes nothing.
struct PowerCase {
    // Becomes the suffix of the test's name through the lambda at the end of the list, so it must
    // be unique and made of letters and digits, as GoogleTest requires.
    const char* name;
    std::function<std::shared_ptr<D::IDebugMenuItem>(std::shared_ptr<D::DebugSettings>,
                                                     std::shared_ptr<PowerMergeSettings>)>
        make;
    // Turns one board value into text, so that a number, a style and a switch can share a single
    // struct and a single test body.
    std::function<std::string(const PowerMergeSettings&)> board;
    // These come from different sources: before is the board's remote value, labelBefore is built
    // from the debug settings. For the style they are "Both" and "PowerMerge: Adjacent" at the
    // same moment.
    std::string before, labelBefore;
    // Both lists need one entry per tap: the loop counts by afterTaps and uses the same index in
    // labels without checking it.
    std::vector<std::string> afterTaps, labels;
};
class PowerMergeOverrides : public testing::TestWithParam<PowerCase> {};

TEST_P(PowerMergeOverrides, TheBoardReadsTheDebugValueOnlyAfterItsKeyIsOverridden) {
    const PowerCase& c = GetParam();
    auto settings = std::make_shared<D::DebugSettings>();
    auto board = BoardOver(settings);
    // Untouched keys read the game's fixed remote values (on, 4, not automatic, Both).
    EXPECT_EQ(c.board(*board), c.before);
    // The item gets the very board that is checked below, because a tap has to do two things:
    // change the debug value in the settings and override the key on that board.
    auto item = c.make(settings, board);
    EXPECT_EQ(item->Name(), c.labelBefore);
    for (std::size_t i = 0; i < c.afterTaps.size(); ++i) {
        item->Invoke();
        EXPECT_EQ(c.board(*board), c.afterTaps[i]) << "tap " << i + 1;
        EXPECT_EQ(item->Name(), c.labels[i]) << "tap " << i + 1;
    }
}

// Spelled with a capital to match the item's own labels, such as "PowerMergeAuto: True".
std::string Bool(bool b) { return b ? "True" : "False"; }

// The threshold's first tap goes from 4 to 6, then the values run 3, 4, 5, 6; the later step from
// 4 leads to 5, so the next value doesn't depend on the current one alone. The style goes round
// Adjacent, Anywhere, Both. For the automatic switch the board says "False" before and after the
// first tap, first from the remote value and then from the debug one, so it takes the second tap,
// giving "True", to show that the key is overridden.
INSTANTIATE_TEST_SUITE_P(
    Keys, PowerMergeOverrides,
    testing::Values(
        PowerCase{"Threshold",
                  [](auto s, auto b) { return std::make_shared<D::DebugPowerMergeThreshold>(s, b); },
                  [](const PowerMergeSettings& b) { return std::to_string(b.PowerMergeThreshold()); },
                  "4",
                  "Power Merge: 4",
                  {"6", "3", "4", "5", "6"},
                  {"Power Merge: 6", "Power Merge: 3", "Power Merge: 4", "Power Merge: 5", "Power Merge: 6"}},
        PowerCase{"Style",
                  [](auto s, auto b) { return std::make_shared<D::DebugPowerMergeStyle>(s, b); },
                  [](const PowerMergeSettings& b) { return Pebblefen::Board::ToString(b.PowerMergeType()); },
                  "Both",
                  "PowerMerge: Adjacent",
                  {"Anywhere", "Both", "Adjacent"},
                  {"PowerMerge: Anywhere", "PowerMerge: Both", "PowerMerge: Adjacent"}},
        PowerCase{"Auto",
                  [](auto s, auto b) { return std::make_shared<D::DebugAutoPowerMerge>(s, b); },
                  [](const PowerMergeSettings& b) { return Bool(b.IsAutoPowerMerge()); },
                  "False",
                  "PowerMergeAuto: True",
                  {"False", "True"},
                  {"PowerMergeAuto: False", "PowerMergeAuto: True"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PowerMergeOverrides, ADebugValueChangedWithoutItsOverrideLeavesTheBoardAlone) {
    auto settings = std::make_shared<D::DebugSettings>();
    auto boardOwner = BoardOver(settings);
    PowerMergeSettings& board = *boardOwner;
    // Both values are moved away from the remote ones, 9 against 4 and off against on, so a leak
    // of either would show in the next two checks.
    settings->PowerMergeThreshold = 9;
    settings->IsPowerMergeEnabled = false;
    EXPECT_EQ(board.PowerMergeThreshold(), 4);
    EXPECT_TRUE(board.IsPowerMergeEnabled());
    board.Override("PowerMergeThreshold");
    EXPECT_EQ(board.PowerMergeThreshold(), 9);
    // Changed after the override and without a second one: the board must look the value up on
    // each read and not keep the 9 it returned before.
    settings->PowerMergeThreshold = 2;
    EXPECT_EQ(board.PowerMergeThreshold(), 2) << "an overridden key follows the debug value";
    EXPECT_TRUE(board.IsPowerMergeEnabled()) << "other keys keep the remote value";
}

TEST(DebugOrder, TheItemAsksForOneOrderAndTheOrdersTakeItOnce) {
    auto settings = std::make_shared<D::DebugSettings>();
    // The item and the switch never meet; they share the DebugOrder flag in the settings. Invoke
    // raises it, and TakeDebugOrder returns it and lowers it again, so one press is worth one
    // order.
    D::DebugOrderSwitch orders(settings);
    EXPECT_FALSE(orders.TakeDebugOrder()) << "off by default";
    D::DebugOrderCustom item(settings);
    EXPECT_EQ(item.Name(), "Debug Order");
    item.Invoke();
    EXPECT_TRUE(orders.TakeDebugOrder()) << "the next finished order adds it";
    EXPECT_FALSE(orders.TakeDebugOrder()) << "the order after that adds none";
    EXPECT_FALSE(settings->DebugOrder);
}

TEST(DebugSettings, AnIslandBeingTriedOutKeepsTheTutorialsOff) {
    auto settings = std::make_shared<D::DebugSettings>();
    D::DebugIslandTesting tutorials(settings);
    EXPECT_FALSE(tutorials.IsTestingIsland());
    // Set after the reader was made, so the answer must come from the settings at the time of the
    // call and not from a copy taken in the constructor.
    settings->IsTestingIsland = true;
    EXPECT_TRUE(tutorials.IsTestingIsland());
}

}  // namespace

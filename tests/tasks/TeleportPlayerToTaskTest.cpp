// Where the Go button's debug mode "Teleport" puts the fox: the story's placement of the player
// for the task's step, unless it is missing or at (0, 0); else 2.2 units below the task's
// navigation point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "data/StoryEvent.h"
#include "support/LogCapture.h"
#include "tasks/world/TeleportPlayerToTaskCommand.h"

namespace {

using Pebblefen::Data::DialogCharacter;
using Pebblefen::Data::StoryEvent;
using Pebblefen::Data::StoryNpcLocation;
using Pebblefen::Data::StoryNpcState;
using Pebblefen::Tasks::TeleportPlayerToTaskCommand;

// Each row feeds one call of GetPlayerPositionForTask and gives the place and the message it must
// lead to. hasEvent chooses between passing the event and passing null, hasWorldState decides
// whether the placement has a position at all, and expected holds either the placement's x and y
// or the fallback, 6 - 2.2 = 3.8 at the same x. Only the row without a world state expects the
// error; a placement at (0, 0) falls back without it.
struct TeleportCase {
    const char* name;
    bool hasEvent;
    DialogCharacter npc;
    bool hasWorldState;
    Pebblefen::Data::Float3 position;
    Engine::Vec2 expected;
    bool logsMissingState;
};

// The navigation point stands at (4, 6): below it is (4, 3.8).
const TeleportCase kCases[] = {
    {"no story event", false, DialogCharacter::None, false, {}, {4, 3.8f}, false},
    {"an event without the player", true, DialogCharacter::Oki, true, {9, 9, 0}, {4, 3.8f}, false},
    {"the player placed", true, DialogCharacter::CafePlayer, true, {-3, 7.5f, 0}, {-3, 7.5f}, false},
    {"the player at (0, 0)", true, DialogCharacter::CafePlayer, true, {0, 0, 0}, {4, 3.8f}, false},
    {"the player without a world state", true, DialogCharacter::CafePlayer, false, {}, {4, 3.8f}, true},
};

// Adds nothing of its own; it gives the parameterised test its suite name and row type.
class TeleportPosition : public testing::TestWithParam<TeleportCase> {};

TEST_P(TeleportPosition, IsThePlayersPlacementOrBelowTheNavigationPoint) {
    const TeleportCase& c = GetParam();
    TestSupport::LogCapture log;
    StoryEvent event;
    StoryNpcLocation placement;
    placement.Npc = c.npc;
    if (c.hasWorldState) {
        StoryNpcState state;
        state.Position = c.position;
        placement.NpcWorldState = state;
    }
    // The event is filled for the first row too, but that row passes null in its place.
    event.Npcs.push_back(placement);
    const Engine::Vec2 at =
        TeleportPlayerToTaskCommand::GetPlayerPositionForTask({4, 6}, "Door", c.hasEvent ? &event : nullptr);
    // 6 - 2.2 in floats need not equal 3.8f to the last bit, hence the tolerance.
    EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
    const auto errors = log.Messages(Engine::LogLevel::Error);
    // Looks for this exact text, which names the character and the task passed in; a different
    // error would not change the result.
    const bool logged = std::any_of(errors.begin(), errors.end(), [](const std::string& m) {
        return m == "Npc World State was missing or corrupted for CafePlayer in Door.";
    });
    EXPECT_EQ(logged, c.logsMissingState);
}

INSTANTIATE_TEST_SUITE_P(Teleport, TeleportPosition, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TeleportCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "the player at (0, 0)" becomes theplayerat00. Row names must still
                             // differ after this stripping.
                             std::string name;
                             // isalnum is undefined for a negative char, hence the cast.
                             for (const char* p = param.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

}  // namespace

// The story runtime's own contract: what it gives the dialog code, and how it refuses bad
// stories, bad states and runaway scripts without crashing or hanging.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/story/InkStory.h"
#include "support/Files.h"

namespace {

using Json = nlohmann::json;
using Story::InkStory;
using Story::InkValue;
using Story::StoryError;

const std::filesystem::path kRoot = PF_SOURCE_DIR;

// Takes the fixture's name without its extension and returns the text of the compiled story, which
// is what the InkStory constructor takes.
std::string Fixture(const std::string& name) {
    return TestSupport::ReadText(kRoot / "tests/fixtures/ink" / (name + ".json"));
}

std::string Dialogs() { return TestSupport::ReadText(kRoot / "content/Dialog/en.json"); }

// Errors and warnings are kept apart so that a test can demand exactly one error without a warning
// upsetting the count.
struct Reported {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// The handler holds a reference to `into`, so that object must outlive any call that may still
// report. With a handler set, runtime errors land here instead of being thrown from Continue.
void Collect(InkStory& story, Reported& into) {
    story.SetErrorHandler([&into](const std::string& message, Story::ErrorType type) {
        (type == Story::ErrorType::Warning ? into.warnings : into.errors).push_back(message);
    });
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(InkStory, GivesLinesWithTheirTagsAndChoicesWithTheirPaths) {
    InkStory story(Fixture("tags"));
    EXPECT_EQ(story.Continue(), "A line with tags.\n");
    EXPECT_EQ(story.CurrentTags(),
              (std::vector<std::string>{"author: the otter", "knot_tag", "Portrait:DivevaPc", "Mood:Normal"}));
    while (story.CanContinue()) story.Continue();
    // The loop above plays every remaining line first, as the full set of choices is read once the
    // story can't continue.
    auto choices = story.CurrentChoices();
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[1].text, "Bracket tag");
    EXPECT_EQ(choices[1].index, 1);
    EXPECT_EQ(choices[1].pathStringOnChoice, "tagged.0.c-1");
    EXPECT_EQ(choices[1].tags, std::vector<std::string>{"hidden_tag"});
    // The choice's path also serves as a key for visit counts: it reads 0 while the choice is
    // merely offered and 1 once it has been chosen and played. Dialog code can tell from it
    // whether a choice was taken before.
    EXPECT_EQ(story.VisitCountAtPath(choices[1].pathStringOnChoice), 0);
    story.ChooseChoiceIndex(1);
    EXPECT_EQ(story.Continue(), "Bracket chosen.\n");
    EXPECT_EQ(story.VisitCountAtPath("tagged.0.c-1"), 1);
}

TEST(InkStory, FindsKnotsAndStitchesAndCountsTheirVisits) {
    InkStory story(Fixture("diverts"));
    EXPECT_TRUE(story.HasContentAtPath("knot_a"));
    EXPECT_TRUE(story.HasContentAtPath("knot_a.stitch_two"));
    EXPECT_FALSE(story.HasContentAtPath("knot_a.no_such_stitch"));
    EXPECT_FALSE(story.HasContentAtPath("no_such_knot"));
    // An empty path counts as having no content, just like an unknown name. ChoosePathString
    // refuses both as well.
    EXPECT_FALSE(story.HasContentAtPath(""));
    EXPECT_EQ(story.VisitCountAtPath("knot_a"), 0);
    story.ChoosePathString("knot_a");
    while (story.CanContinue()) story.Continue();
    EXPECT_EQ(story.VisitCountAtPath("knot_a"), 1);
    // The test jumps to the knot only, yet the stitch is counted too, because the play-through
    // runs into it.
    EXPECT_EQ(story.VisitCountAtPath("knot_a.stitch_two"), 1);
    // Asking for the count of an unknown path gives 0 and doesn't throw, so callers needn't check
    // first that the path exists.
    EXPECT_EQ(story.VisitCountAtPath("never.visited"), 0);
}

// The dialog that activates the next task does so on its first line, before anything else.
TEST(InkStory, AFunctionOnTheFirstLineOfAKnotRunsWithThatLine) {
    InkStory story(Dialogs());
    std::vector<std::string> calls;
    for (const char* name : {"openShop", "giveItem", "activateTask", "deactivateTask", "giveResearch", "giveTome",
                             "completeTask", "giveRecipe"}) {
        // Each call is noted as the function's name and its first argument, so these functions
        // must be called with at least one argument. Returning nullopt means that the function
        // gives the story no value.
        story.BindExternalFunction(name, [&calls, name](std::span<const InkValue> args) -> std::optional<InkValue> {
            calls.push_back(std::string(name) + " " + args[0].AsString());
            return std::nullopt;
        });
    }
    // The queries are bound as well, because a function with neither a binding nor a fallback
    // makes Continue throw. They answer as for a player with no items and no tasks.
    for (const char* name : {"hasItem", "isTaskCompleted", "isTaskActive"}) {
        story.BindExternalFunction(
            name, [](std::span<const InkValue>) -> std::optional<InkValue> { return InkValue::Bool(false); });
    }
    story.BindExternalFunction("taskCount",
                               [](std::span<const InkValue>) -> std::optional<InkValue> { return InkValue::Int(0); });
    story.ChoosePathString("KitchenOvenTalk");
    std::string first = story.Continue();
    EXPECT_EQ(first, "The kitchen is clean at last! But the oven... it won't even light.\n");
    // Comparing the whole list checks two things: the task was activated by the time the first
    // line came back, and no other recorded function ran along with it.
    EXPECT_EQ(calls, std::vector<std::string>{"activateTask Cafe-Zone01-03CafeKitchen-002FixOven"});
}

// PrintTo gives gtest just the row's name. Without it a failing row could print its whole
// contents, and the NestedTooDeeply row alone holds 10,000 brackets.
struct BadStory {
    friend void PrintTo(const BadStory& b, std::ostream* os) { *os << b.name; }
    const char* name;
    std::string json;
    const char* says;
};

class BadStoryFiles : public testing::TestWithParam<BadStory> {};

// The story is refused by its constructor, before a line is played, so a damaged file shows up on
// loading and not in the middle of a dialog.
TEST_P(BadStoryFiles, AreRefusedWithANamedError) {
    try {
        InkStory story(GetParam().json);
        FAIL() << "accepted";
    } catch (const StoryError& e) {
        EXPECT_TRUE(Contains(e.what(), GetParam().says)) << e.what();
    }
}

// Builds a root of `depth` arrays, one inside the other: Nested(2) gives
// {"inkVersion":21,"root":[[]]}. The JSON is well formed, so its depth is what the loader has to
// object to.
std::string Nested(int depth) {
    return R"({"inkVersion":21,"root":)" + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
}

// Rows about content carry version 21, which gets past the version check, while 99 and 10 are
// stopped by it. Divert and choice targets are resolved on loading, so a path to nowhere is an
// error even if play would never reach it.
INSTANTIATE_TEST_SUITE_P(
    InkStory, BadStoryFiles,
    testing::Values(
        BadStory{"NotJson", "this is not json", "not JSON"}, BadStory{"NotAnObject", "[1, 2]", "not a JSON object"},
        BadStory{"NoVersion", R"({"root": [null]})", "ink version number not found"},
        BadStory{"TooNew", R"({"inkVersion": 99, "root": [null]})", "newer"},
        BadStory{"TooOld", R"({"inkVersion": 10, "root": [null]})", "too old"},
        BadStory{"NoRoot", R"({"inkVersion": 21})", "root node"},
        BadStory{"UnknownContent", R"({"inkVersion": 21, "root": [["^hi", "frobnicate", null], null]})",
                 "unknown content 'frobnicate'"},
        BadStory{"DivertToNowhere", R"({"inkVersion": 21, "root": [[{"->": "nowhere"}, null], null]})",
                 "divert target doesn't exist: nowhere"},
        BadStory{"ChoiceToNowhere", R"({"inkVersion": 21, "root": [[{"*": ".^.c-9", "flg": 16}, null], null]})",
                 "choice target doesn't exist"},
        BadStory{"NullContent", R"({"inkVersion": 21, "root": [[null, null], null]})", "a null"},
        BadStory{"Lists", R"({"inkVersion": 21, "root": [null], "listDefs": {"Colours": {"red": 1}}})", "LIST"},
        BadStory{"NestedTooDeeply", Nested(5000), "nested too deeply"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(InkStory, APathWithNoContentIsRefusedAndTheStoryStaysWhereItWas) {
    InkStory story(Fixture("choices"));
    while (story.CanContinue()) story.Continue();
    std::size_t offered = story.CurrentChoices().size();
    // With no choices on offer the last comparison would hold trivially, so the test stops here if
    // the fixture gives none.
    ASSERT_GT(offered, 0u);
    EXPECT_THROW(story.ChoosePathString("no_such_knot"), StoryError);
    EXPECT_THROW(story.ChoosePathString(""), StoryError);
    // A refused jump must leave the choices alone. If the position were cleared before the path
    // was checked, the player would lose the choices on screen.
    EXPECT_EQ(story.CurrentChoices().size(), offered);
}

TEST(InkStory, AnUnboundFunctionWithoutFallbackIsANamedError) {
    InkStory story(Fixture("externals"));
    // Construction succeeds with functions unbound, and the check comes with Continue. That leaves
    // the caller time to bind functions or allow fallbacks after creating the story.
    try {
        story.Continue();
        FAIL() << "continued";
    } catch (const StoryError& e) {
        EXPECT_TRUE(Contains(e.what(), "giveItem")) << e.what();
        EXPECT_TRUE(Contains(e.what(), "fallbacks disabled")) << e.what();
    }
    story.SetAllowExternalFunctionFallbacks(true);
    // The refused Continue used up nothing: once fallbacks are allowed, the same story still gives
    // its first line.
    EXPECT_EQ(story.Continue(), "Gave an item.\n");
}

TEST(InkStory, BindingAFunctionTwiceIsRefused) {
    InkStory story(Fixture("externals"));
    // Even the identical function is refused the second time, so a binding is never silently
    // replaced.
    auto none = [](std::span<const InkValue>) -> std::optional<InkValue> { return std::nullopt; };
    story.BindExternalFunction("giveItem", none);
    EXPECT_THROW(story.BindExternalFunction("giveItem", none), StoryError);
}

// A game function that fails (an unknown item name) ends the flow through the error handler.
TEST(InkStory, AFunctionThatThrowsEndsTheFlowWithAnError) {
    InkStory story(Fixture("externals"));
    // Fallbacks cover the fixture's other functions, so the only failure left is the one thrown by
    // giveItem.
    story.SetAllowExternalFunctionFallbacks(true);
    story.BindExternalFunction("giveItem", [](std::span<const InkValue> args) -> std::optional<InkValue> {
        throw StoryError("No definition found for item " + args[0].AsString());
    });
    Reported reported;
    Collect(story, reported);
    story.Continue();
    // The exception doesn't pass through Continue to the caller. It becomes one report to the
    // handler that still carries the game's own message, and the flow ends there.
    ASSERT_EQ(reported.errors.size(), 1u);
    EXPECT_TRUE(Contains(reported.errors[0], "No definition found for item Coffee")) << reported.errors[0];
    EXPECT_FALSE(story.CanContinue());
    story.ChoosePathString("start");  // and the story can be played again
    EXPECT_TRUE(story.CanContinue());
}

struct Runaway {
    const char* name;
    const char* path;
    const char* says;
};

class RunawayStories : public testing::TestWithParam<Runaway> {};

TEST_P(RunawayStories, AreStoppedWithAnError) {
    InkStory story(Fixture("runaway"));
    // The budget is set here because the LoopWithoutText row expects its number in the message:
    // "20000 steps". Changing one means changing the other.
    story.SetStepBudget(20000);
    Reported reported;
    Collect(story, reported);
    story.ChoosePathString(GetParam().path);
    story.Continue();
    ASSERT_EQ(reported.errors.size(), 1u);
    EXPECT_TRUE(Contains(reported.errors[0], GetParam().says)) << reported.errors[0];
    EXPECT_FALSE(story.CanContinue());
}

// Recursion and tunnels deepen the call stack, so the depth limit stops them before 20,000 steps
// are used up. The loop without text doesn't deepen it and is left to the step budget.
INSTANTIATE_TEST_SUITE_P(InkStory, RunawayStories,
                         testing::Values(Runaway{"LoopWithoutText", "spin", "20000 steps"},
                                         Runaway{"EndlessRecursion", "recurse", "Call stack too deep"},
                                         Runaway{"EndlessTunnels", "tunnel_loop", "Call stack too deep"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(InkStory, WithoutAnErrorHandlerErrorsAreThrown) {
    InkStory story(Fixture("runaway"));
    story.SetStepBudget(1000);
    EXPECT_THROW(story.Continue(), StoryError);
    // The flow is ended even when the error is thrown, so a caller that catches it and loops on
    // CanContinue doesn't run into the same error forever.
    EXPECT_FALSE(story.CanContinue());
}

TEST(InkStory, CallsTheStoryPositionDoesNotAllowAreRefused) {
    InkStory story(Fixture("diverts"));
    while (story.CanContinue()) story.Continue();
    EXPECT_THROW(story.Continue(), StoryError);
    EXPECT_THROW(story.ChooseChoiceIndex(7), StoryError);
    // The index is signed, so both ends need a check: one beyond the last choice and one below
    // zero.
    EXPECT_THROW(story.ChooseChoiceIndex(-1), StoryError);
}

TEST(InkStory, GlobalsCanBeReadAndSetOnlyWhenDeclared) {
    InkStory story(Fixture("variables"));
    // An ASSERT, because the next line dereferences the result.
    ASSERT_TRUE(story.GetVariable("count"));
    EXPECT_EQ(story.GetVariable("count")->AsInt(), 7);
    // Set before the first line is played, so the text must show 1 and not the declared 7.
    story.SetVariable("count", InkValue::Int(1));
    EXPECT_EQ(story.Continue(), "Count 1, local 2, limit 10.\n");
    // Reading an undeclared name gives an empty result, while setting one throws, so a misspelled
    // name can't create a new global.
    EXPECT_FALSE(story.GetVariable("undeclared"));
    EXPECT_THROW(story.SetVariable("undeclared", InkValue::Int(1)), StoryError);
}

// ---- state

// Plays save_load to its first choice: inside the story, with a temporary and a thread's choice.
std::unique_ptr<InkStory> AtFirstChoice() {
    // Returned by pointer, so the story object itself is neither copied nor moved. Three choices
    // are open at this point: index 0 is the thread's extra choice, 1 is A and 2 is B. The state
    // tests below rely on that order.
    auto story = std::make_unique<InkStory>(Fixture("save_load"));
    while (story->CanContinue()) story->Continue();
    return story;
}

TEST(InkStoryState, IsWrittenInTheLayoutTheSaveRepairReads) {
    Json state = Json::parse(AtFirstChoice()->StateToJson());
    ASSERT_TRUE(state["flows"].is_object());
    const Json& flow = state["flows"]["DEFAULT_FLOW"];
    ASSERT_TRUE(flow["callstack"]["threads"].is_array());
    // Waiting at choices the flow stands nowhere; each choice's thread keeps its position.
    EXPECT_TRUE(flow["callstack"]["threads"][0].contains("previousContentObject"));
    ASSERT_TRUE(flow["choiceThreads"].is_object());
    // Takes whichever thread comes first and ignores its key, so the test doesn't depend on how
    // the threads are numbered.
    const Json& thread = flow["choiceThreads"].begin().value();
    EXPECT_TRUE(thread["callstack"][0].contains("cPath"));
    EXPECT_TRUE(thread["callstack"][0].contains("idx"));
    EXPECT_TRUE(flow["outputStream"].is_array());
    EXPECT_EQ(flow["currentChoices"].size(), 3u);
    EXPECT_EQ(state["visitCounts"]["start"], 1);
    // A new story starts with score 0, so this 1 shows that the changed value is written and not
    // the default.
    EXPECT_EQ(state["variablesState"]["score"], 1);
    EXPECT_EQ(state["inkSaveVersion"], 10);
}

// `make` receives its own copy of a good state, damages one thing in it and returns text rather
// than Json, which is what lets the NotJson row return something that doesn't parse.
struct BadState {
    friend void PrintTo(const BadState& b, std::ostream* os) { *os << b.name; }
    const char* name;
    std::function<std::string(Json)> make;
    const char* says;
};

class BadStates : public testing::TestWithParam<BadState> {};

TEST_P(BadStates, AreRefusedAndTheStoryPlaysOnAsBefore) {
    auto story = AtFirstChoice();
    // This text serves twice: as the good state each row damages, and as the measure of what the
    // story must still be afterwards.
    std::string before = story->StateToJson();
    try {
        story->LoadStateJson(GetParam().make(Json::parse(before)));
        FAIL() << "loaded";
    } catch (const StoryError& e) {
        EXPECT_TRUE(Contains(e.what(), GetParam().says)) << e.what();
    }
    // Loading is all or nothing. A loader that filled in the story piece by piece and then met the
    // bad part would leave a mix of old and new, and the two texts would differ.
    EXPECT_EQ(story->StateToJson(), before);
    story->ChooseChoiceIndex(1);  // the thread's "Extra choice" comes first
    EXPECT_EQ(story->Continue(), "Picked A.\n");
}

// Returns a reference into `s`, so assigning through it changes the state that the row then dumps.
// It must not be used after `s` is gone.
Json& Thread0(Json& s) { return s["flows"]["DEFAULT_FLOW"]["callstack"]["threads"][0]; }

INSTANTIATE_TEST_SUITE_P(InkStoryState, BadStates,
                         testing::Values(BadState{"NotJson", [](Json) { return std::string("{ not json"); },
                                                  "not JSON"},
                                         BadState{"NoSaveVersion",
                                                  [](Json s) {
                                                      s.erase("inkSaveVersion");
                                                      return s.dump();
                                                  },
                                                  "save format incorrect"},
                                         BadState{"OldSaveVersion",
                                                  [](Json s) {
                                                      // Version 7 is refused, while
                                                      // AStateInTheOlderLayoutLoads loads version 8, so 8
                                                      // is the oldest version accepted.
                                                      s["inkSaveVersion"] = 7;
                                                      return s.dump();
                                                  },
                                                  "isn't compatible"},
                                         BadState{"PositionInRemovedContent",
                                                  [](Json s) {
                                                      // While waiting at choices the flow has no position,
                                                      // so the row supplies one. The error must name the
                                                      // path, which tells the reader what content the save
                                                      // still refers to.
                                                      Thread0(s)["callstack"][0]["cPath"] = "removed_knot.0";
                                                      return s.dump();
                                                  },
                                                  "couldn't be found: removed_knot.0"},
                                         BadState{"PreviousPositionInRemovedContent",
                                                  [](Json s) {
                                                      Thread0(s)["previousContentObject"] = "removed_knot.0.3";
                                                      return s.dump();
                                                  },
                                                  "couldn't be found: removed_knot.0.3"},
                                         BadState{"ChoiceIntoRemovedContent",
                                                  [](Json s) {
                                                      // Only the first choice is damaged, yet the whole
                                                      // state is refused: targets are looked up on
                                                      // loading, not when the player picks the choice.
                                                      s["flows"]["DEFAULT_FLOW"]["currentChoices"][0]["targetPath"] =
                                                          "gone.c-0";
                                                      return s.dump();
                                                  },
                                                  "couldn't be found: gone.c-0"},
                                         BadState{"ChoiceThreadMissing",
                                                  [](Json s) {
                                                      // The choices stay but the threads they continue on
                                                      // are gone. A state with both removed does load, as
                                                      // AStateWithoutPositionsLoadsWithItsCountsAndVariables
                                                      // shows.
                                                      s["flows"]["DEFAULT_FLOW"].erase("choiceThreads");
                                                      return s.dump();
                                                  },
                                                  "thread of choice"},
                                         BadState{"FlowsNotAnObject",
                                                  [](Json s) {
                                                      s["flows"] = 3;
                                                      return s.dump();
                                                  },
                                                  "'flows'"},
                                         BadState{"NoThreads",
                                                  [](Json s) {
                                                      // The threads array keeps its length but its first
                                                      // entry is null, so checking that the array isn't
                                                      // empty wouldn't catch this.
                                                      Thread0(s) = nullptr;
                                                      return s.dump();
                                                  },
                                                  "thread"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// What the game's save repair leaves: no positions, no output, no choices, everything else.
TEST(InkStoryState, AStateWithoutPositionsLoadsWithItsCountsAndVariables) {
    auto story = AtFirstChoice();
    Json s = Json::parse(story->StateToJson());
    // A reference, so the edits below change `s` itself, which is dumped afterwards.
    Json& flow = s["flows"]["DEFAULT_FLOW"];
    for (Json& thread : flow["callstack"]["threads"]) {
        thread.erase("previousContentObject");
        // Only the position is taken out of each element. The element stays on the stack, with
        // whatever else it holds.
        for (Json& el : thread["callstack"]) {
            el.erase("cPath");
            el.erase("idx");
        }
    }
    flow["outputStream"] = Json::array();
    flow["currentChoices"] = Json::array();
    // Must go together with the choices: choices without their threads are refused on loading.
    flow.erase("choiceThreads");

    // Loaded into a new story, so matching counts and a score of 1 can only have come from the
    // state.
    InkStory loaded(Fixture("save_load"));
    loaded.LoadStateJson(s.dump());
    EXPECT_FALSE(loaded.CanContinue());
    EXPECT_TRUE(loaded.CurrentChoices().empty());
    EXPECT_EQ(loaded.VisitCounts(), story->VisitCounts());
    EXPECT_EQ(loaded.GetVariable("score")->AsInt(), 1);
    // With no position the story can't continue by itself; the caller has to pick a path. The line
    // that follows prints the restored score.
    loaded.ChoosePathString("finish");
    EXPECT_EQ(loaded.Continue(), "Final score 1.\n");
}

// States written before there were flows keep the one flow at the root.
TEST(InkStoryState, AStateInTheOlderLayoutLoads) {
    auto story = AtFirstChoice();
    Json s = Json::parse(story->StateToJson());
    // A copy and not a reference, because the next line erases the object it is taken from.
    Json flow = s["flows"]["DEFAULT_FLOW"];
    s.erase("flows");
    s.erase("currentFlowName");
    // The older key takes the whole callstack object, with its threads array inside, and not just
    // the array.
    s["callstackThreads"] = flow["callstack"];
    s["outputStream"] = flow["outputStream"];
    s["currentChoices"] = flow["currentChoices"];
    s["choiceThreads"] = flow["choiceThreads"];
    s["inkSaveVersion"] = 8;

    InkStory loaded(Fixture("save_load"));
    loaded.LoadStateJson(s.dump());
    ASSERT_EQ(loaded.CurrentChoices().size(), 3u);
    loaded.ChooseChoiceIndex(2);
    EXPECT_EQ(loaded.Continue(), "Picked B.\n");
    // The score goes on from the saved 1 to 11, so the variables were loaded along with the
    // choices.
    EXPECT_EQ(loaded.Continue(), "Score now 11.\n");
}

TEST(InkStoryState, ResetStateStartsOver) {
    auto story = AtFirstChoice();
    story->ResetState();
    // Compared with a newly made story instead of an empty set, so the test holds whatever counts
    // a story starts with.
    EXPECT_EQ(story->VisitCounts(), InkStory(Fixture("save_load")).VisitCounts());
    EXPECT_EQ(story->GetVariable("score")->AsInt(), 0);
    EXPECT_EQ(story->Continue(), "Start with local 5.\n");
}

// ---- numbers print as the reference runtime prints them

struct Printed {
    double number;
    const char* text;
};

class NumberFormat : public testing::TestWithParam<Printed> {};

TEST_P(NumberFormat, MatchesTheReferenceRuntime) { EXPECT_EQ(Story::FormatNumber(GetParam().number), GetParam().text); }

// The rows sit on both sides of each switch in notation. 123456789012345680000 is printed in full
// but 1e21 with an exponent; 0.000001 is printed in full but 1e-7 with an exponent. Exponents have
// no padding zero, unlike printf's 1e-07, negative zero loses its sign, and 0.1 + 0.2 keeps all
// the digits needed to read the same double back.
INSTANTIATE_TEST_SUITE_P(InkValue, NumberFormat,
                         testing::Values(Printed{0, "0"}, Printed{-0.0, "0"}, Printed{7, "7"}, Printed{-4, "-4"},
                                         Printed{2.5, "2.5"}, Printed{0.1 + 0.2, "0.30000000000000004"},
                                         Printed{1.0 / 3, "0.3333333333333333"}, Printed{1e21, "1e+21"},
                                         Printed{123456789012345680000.0, "123456789012345680000"},
                                         Printed{1e-7, "1e-7"}, Printed{0.000001, "0.000001"},
                                         Printed{1.5e-9, "1.5e-9"}, Printed{-2.5e22, "-2.5e+22"},
                                         Printed{1.0 / 0.0, "Infinity"}));

}  // namespace

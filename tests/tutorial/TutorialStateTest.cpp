// The progress record: phase strings and their inverse, the completed query (a prefix test by
// design), and a record written and read back field for field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "tutorial/engine/TutorialState.h"

namespace {

using Pebblefen::Tutorial::TutorialState;

// The optional name separates two results: nullopt means the text gave no phase at all, while an
// empty string is a name that was read and is empty, as for ":4".
struct ParseCase {
    const char* label;
    std::string text;
    std::optional<std::string> name;
    int version;
};

// GoogleTest finds this by argument type and prints the label for a failing row. Without it the
// row would be shown as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.label; }

class PhaseStrings : public testing::TestWithParam<ParseCase> {};

TEST_P(PhaseStrings, ParseGivesTheNameAndVersion) {
    // The capture has to exist before the parse, or a message logged during the parse would be
    // missed.
    TestSupport::LogCapture log;
    const auto [name, version] = TutorialState::ParsePhaseAndVersion(GetParam().text);
    EXPECT_EQ(name, GetParam().name);
    EXPECT_EQ(version, GetParam().version);
    // Comparing the two truths checks both directions: empty text must log this error, and other
    // text must not. "New:Player:2" also gives no name, but without this message.
    EXPECT_EQ(log.Has(Engine::LogLevel::Error, "Phase string is empty"), GetParam().text.empty());
}

// The labels become part of the test names, so they must differ from one another and hold only
// letters, digits or underscores. A text without a colon gets version 1, whereas a text that
// cannot be split into a name and a version gets 0.
INSTANTIATE_TEST_SUITE_P(Cases, PhaseStrings,
                         testing::Values(ParseCase{"NameAndVersion", "NewPlayer:3", "NewPlayer", 3},
                                         ParseCase{"BareNameIsVersionOne", "NewPlayer", "NewPlayer", 1},
                                         ParseCase{"TwoColonsGiveNothing", "New:Player:2", std::nullopt, 0},
                                         ParseCase{"EmptyIsAnError", "", std::nullopt, 0},
                                         ParseCase{"EmptyName", ":4", "", 4}),
                         [](const auto& row) { return std::string(row.param.label); });

// "Garden" with 12 becomes "Garden:12" and comes back as the same pair, which also covers a
// version of more than one digit.
TEST(PhaseString, IsTheNameAColonAndTheVersionAndParsesBack) {
    EXPECT_EQ(TutorialState::CreatePhaseString("NewPlayer", 1), "NewPlayer:1");
    const auto [name, version] = TutorialState::ParsePhaseAndVersion(TutorialState::CreatePhaseString("Garden", 12));
    EXPECT_EQ(name, "Garden");
    EXPECT_EQ(version, 12);
    // Once there is a colon, a number has to follow. A word or nothing after it throws, unlike a
    // missing colon, which simply means version 1.
    EXPECT_THROW(TutorialState::ParsePhaseAndVersion("Garden:two"), std::invalid_argument);
    EXPECT_THROW(TutorialState::ParsePhaseAndVersion("Garden:"), std::invalid_argument);
}

// The stored list and the question are kept apart because the test has a direction: a stored entry
// must begin with the text asked for.
struct CompletedCase {
    const char* label;
    std::vector<std::string> completed;
    std::string asked;
    bool expected;
};

void PrintTo(const CompletedCase& c, std::ostream* os) { *os << c.label; }

class CompletedQuery : public testing::TestWithParam<CompletedCase> {};

TEST_P(CompletedQuery, AnswersByPrefix) {
    TutorialState state;
    state.TutorialPhasesCompleted = GetParam().completed;
    EXPECT_EQ(state.IsTutorialPhaseCompleted(GetParam().asked), GetParam().expected);
}

// Asking for "NewPlayer" is met by "NewPlayer:2" and also by "NewPlayerBoard:1", but a stored
// "New" does not meet it, since the stored text is the shorter one. Adding the version to the
// question narrows it: "NewPlayer:1" does not answer for "NewPlayer:2".
INSTANTIATE_TEST_SUITE_P(Cases, CompletedQuery,
                         testing::Values(CompletedCase{"EmptyList", {}, "NewPlayer", false},
                                         CompletedCase{"BareName", {"NewPlayer"}, "NewPlayer", true},
                                         CompletedCase{"AnyVersion", {"Garden:1", "NewPlayer:2"}, "NewPlayer", true},
                                         CompletedCase{"LongerNameCounts", {"NewPlayerBoard:1"}, "NewPlayer", true},
                                         CompletedCase{"OtherName", {"Garden:1"}, "NewPlayer", false},
                                         CompletedCase{"AskedLongerThanStored", {"New"}, "NewPlayer", false},
                                         CompletedCase{"AskedWithVersion", {"NewPlayer:1"}, "NewPlayer:1", true},
                                         CompletedCase{"OtherVersion", {"NewPlayer:1"}, "NewPlayer:2", false}),
                         [](const auto& row) { return std::string(row.param.label); });

// The version starts at 1, the same value a phase string without a version gets, and the last
// step's time starts at the earliest time the type can hold.
TEST(TutorialStateRecord, ANewRecordHasTheInitialValues) {
    const TutorialState state;
    EXPECT_EQ(state.CurrentTextIndex, 0);
    EXPECT_FALSE(state.CurrentTutorialPhaseName);
    EXPECT_EQ(state.CurrentTutorialPhaseVersion, 1);
    EXPECT_FALSE(state.CurrentTutorialStepName);
    EXPECT_TRUE(state.TutorialPhasesStarted.empty());
    EXPECT_TRUE(state.TutorialStepsCompleted.empty());
    EXPECT_EQ(state.LastStepCompletedTime, Pebblefen::Framework::Data::SaveTime::min());
    EXPECT_EQ(state.LastPlayerPos, (Pebblefen::Data::Float2{0, 0}));
}

TEST(TutorialStateRecord, EveryFieldIsWrittenUnderItsNameAndReadBack) {
    TutorialState state;
    state.CurrentTextIndex = 2;
    state.CurrentTutorialPhaseName = "NewPlayer";
    state.CurrentTutorialPhaseVersion = 3;
    state.CurrentTutorialStepName = "OpenBoard";
    // The repeated entries are deliberate input: "Repeat:1" twice here, and A, B, A, B in the
    // steps below. A record that dropped duplicates or sorted them would not compare equal after
    // reading.
    state.TutorialPhasesStarted = {"NewPlayer:3", "Repeat:1", "Repeat:1"};
    state.TutorialPhasesCompleted = {"Repeat:1"};
    state.TutorialStepsCompleted = {{"NewPlayer:3", {"Welcome"}}, {"Repeat:1", {"A", "B", "A", "B"}}};
    // The value is a whole number of seconds, so this test says nothing about how fractions of a
    // second are stored.
    state.LastStepCompletedTime = Pebblefen::Framework::Data::SaveTime(std::chrono::milliseconds(1'800'000'123'000));
    state.LastStepCompletedName = "Welcome";
    // Both numbers are exact in binary, so the written value can be compared with -2.25 without a
    // tolerance.
    state.LastPlayerPos = {1.5f, -2.25f};

    nlohmann::json written;
    state.WriteFields(written);
    // The names are checked one by one because the round trip alone would still pass if writing
    // and reading shared the same wrong name. Changing a name here means older saves no longer
    // supply that field.
    for (const char* key :
         {"CurrentTextIndex", "CurrentTutorialPhaseName", "CurrentTutorialPhaseVersion", "CurrentTutorialStepName",
          "TutorialPhasesStarted", "TutorialPhasesCompleted", "TutorialStepsCompleted", "LastStepCompletedTime",
          "LastStepCompletedName", "LastPlayerPos"})
        EXPECT_TRUE(written.contains(key)) << key;
    EXPECT_EQ(written["LastPlayerPos"]["y"], -2.25);

    TutorialState read;
    // Reading goes into a fresh record, so a field that was not read keeps its initial value and
    // the comparison fails.
    read.ReadFields(written);
    EXPECT_EQ(read, state);
}

// Only the phase name is in the JSON. The version must stay 1 and the position at the origin,
// without the missing keys causing an error.
TEST(TutorialStateRecord, AFileWithoutAFieldKeepsItsInitialValue) {
    TutorialState read;
    read.ReadFields(nlohmann::json{{"CurrentTutorialPhaseName", "Garden"}});
    EXPECT_EQ(read.CurrentTutorialPhaseName, "Garden");
    EXPECT_EQ(read.CurrentTutorialPhaseVersion, 1);
    EXPECT_EQ(read.LastPlayerPos, (Pebblefen::Data::Float2{0, 0}));
}

}  // namespace

// Our story runtime against the reference runtime (inkjs, run by node): the same story, the same
// choices, the same transcript of lines, tags, choices, calls, errors, counts and variables.
// Covers one story per feature (tests/fixtures/ink) and every knot of the shipped dialogs.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/story/StoryTranscript.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

const fs::path kRoot = PF_SOURCE_DIR;

bool HaveNode() { return std::system("command -v node >/dev/null 2>&1") == 0; }

// Runs a command and returns what it printed; exit code in `status`.
std::string RunCommand(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    std::array<char, 4096> buf{};
    while (std::size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    status = pclose(pipe);
    return out;
}

}  // namespace

namespace {

struct Case {
    std::string name;
    Json config;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string Name(const testing::TestParamInfo<Case>& row) { return row.param.name; }

Json Repeat(const Json& step, int times) {
    Json script = Json::array();
    for (int i = 0; i < times; ++i) script.push_back(step);
    return script;
}

// "Always take choice k" for k = 0..3, the same while saving and loading after every line,
// and with a save and load at every choice.
std::vector<Case> Variants(const std::string& name, const Json& base, const Json& runsFor0) {
    std::vector<Case> cases;
    auto withScript = [&](const Json& script) {
        Json runs = runsFor0;
        for (Json& run : runs) run["script"] = script;
        return runs;
    };
    for (int k = 0; k < 4; ++k) {
        Json c = base;
        c["runs"] = withScript(Repeat(k, 40));
        cases.push_back({name + "_Choice" + std::to_string(k), c});
    }
    Json everyLine = base;
    everyLine["runs"] = withScript(Repeat(1, 40));
    everyLine["saveEveryLine"] = true;
    cases.push_back({name + "_SaveEveryLine", everyLine});
    Json atChoices = base;
    Json script = Json::array();
    for (int i = 0; i < 20; ++i) {
        script.push_back("save");
        script.push_back(i % 3);
    }
    atChoices["runs"] = withScript(script);
    cases.push_back({name + "_SaveAtChoices", atChoices});
    return cases;
}

// The twelve functions the dialog player binds, answering as a player in the middle of the
// first area would be answered.
Json DialogExternals() {
    return Json{
        {"openShop", nullptr},       {"giveItem", nullptr},     {"hasItem", true},         {"activateTask", nullptr},
        {"deactivateTask", nullptr}, {"isTaskCompleted", true}, {"isTaskActive", false},   {"taskCount", 2},
        {"giveResearch", nullptr},   {"giveTome", nullptr},     {"completeTask", nullptr}, {"giveRecipe", nullptr}};
}

// The knots of an ink source, in order (functions left out).
std::vector<std::string> Knots(const fs::path& ink) {
    std::vector<std::string> knots;
    std::istringstream in(TestSupport::ReadText(ink));
    std::string line;
    while (std::getline(in, line)) {
        std::size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line.compare(i, 2, "==") != 0) continue;
        i = line.find_first_not_of("= \t", i);
        if (i == std::string::npos) continue;
        if (line.compare(i, 9, "function ") == 0) continue;
        std::size_t end = line.find_first_of(" \t=(", i);
        knots.push_back(line.substr(i, end - i));
    }
    return knots;
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    const fs::path fixtures = kRoot / "tests/fixtures/ink";
    for (const char* story : {"text_glue", "choices", "conditionals", "variables", "diverts", "tunnels", "visits",
                              "tags", "threads", "functions", "save_load"}) {
        Json base{{"story", (fixtures / (std::string(story) + ".json")).string()}, {"seed", 7}};
        for (Case& c : Variants(story, base, Json::array({Json::object()}))) cases.push_back(std::move(c));
    }
    Json bound{
        {"story", (fixtures / "externals.json").string()},
        {"externals", {{"giveItem", nullptr}, {"hasItem", true}, {"taskCount", 3}, {"describe", "a bound lamp"}}}};
    for (Case& c : Variants("externals_Bound", bound, Json::array({Json::object()}))) cases.push_back(std::move(c));
    Json fallback{
        {"story", (fixtures / "externals.json").string()}, {"fallbacks", true}, {"externals", {{"hasItem", true}}}};
    fallback["runs"] = Json::array({Json::object()});
    cases.push_back({"externals_Fallbacks", fallback});

    // Runtime errors end the flow; the next knot plays again.
    Json errorRuns = Json::array();
    for (const char* knot :
         {"bad_random", "fine", "divert_to_zero", "void_arithmetic", "tunnel_return_outside", "fine"}) {
        errorRuns.push_back({{"path", knot}});
    }
    Json errors{{"story", (fixtures / "errors.json").string()}, {"runs", errorRuns}};
    cases.push_back({"errors", errors});
    errors["saveEveryLine"] = true;
    cases.push_back({"errors_SaveEveryLine", errors});

    // The shipped English dialogs: every knot in turn in one story, so counts build up.
    const fs::path dialog = kRoot / "content/Dialog/en";
    Json runs = Json::array();
    for (const std::string& knot : Knots(dialog.string() + ".ink")) runs.push_back({{"path", knot}});
    Json shipped{{"story", dialog.string() + ".json"}, {"externals", DialogExternals()}};
    for (Case& c : Variants("DialogEn", shipped, runs)) cases.push_back(std::move(c));
    Json shippedFallbacks{{"story", dialog.string() + ".json"}, {"fallbacks", true}, {"runs", runs}};
    cases.push_back({"DialogEn_Fallbacks", shippedFallbacks});
    return cases;
}

class StoryComparison : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (!HaveNode()) GTEST_SKIP() << "node is not installed: the comparison with the reference runtime is skipped";
        ASSERT_TRUE(fs::exists(kRoot / "tools/ink/node_modules/inkjs"))
            << "inkjs is not installed: run scripts/setup.sh (npm ci --prefix tools/ink)";
    }

    // The reference runtime's transcript of config.
    std::string Reference(const Json& config) {
        fs::path file = folder_ / ("config" + std::to_string(runs_++) + ".json");
        TestSupport::WriteText(file, config.dump());
        int status = 0;
        std::string out =
            RunCommand("node " + (kRoot / "tools/ink/run_story.js").string() + " " + file.string() + " 2>&1", status);
        EXPECT_EQ(status, 0) << out;
        return out;
    }

    TestSupport::TempFolder folder_{"story-compare"};
    int runs_ = 0;
};

TEST_P(StoryComparison, OurRuntimeTellsTheStoryAsTheReferenceDoes) {
    const Case& c = GetParam();
    EXPECT_EQ(StoryTest::PlayTranscript(c.config), Reference(c.config));
}

INSTANTIATE_TEST_SUITE_P(Stories, StoryComparison, testing::ValuesIn(AllCases()), Name);

// A state saved by either runtime part way through loads into both, and both play on alike.
class StateExchange : public StoryComparison {};

TEST_P(StateExchange, StatesSavedByEitherRuntimePlayOnAlikeInBoth) {
    Json first = GetParam().config;
    Json rest = first;
    for (Json& run : first["runs"]) run["script"] = Json::array({1, "save", 0});
    rest["runs"] = Json::array({{{"script", Repeat(1, 40)}}});

    Json theirs = first, ours = first;
    theirs["stateOut"] = (folder_ / "theirs.json").string();
    ours["stateOut"] = (folder_ / "ours.json").string();
    ASSERT_EQ(StoryTest::PlayTranscript(ours), Reference(theirs));
    for (const char* saved : {"theirs.json", "ours.json"}) {
        Json from = rest;
        from["stateIn"] = (folder_ / saved).string();
        EXPECT_EQ(StoryTest::PlayTranscript(from), Reference(from)) << "playing on from " << saved;
    }
}

std::vector<Case> ExchangeCases() {
    std::vector<Case> cases;
    const fs::path fixtures = kRoot / "tests/fixtures/ink";
    for (const char* story : {"save_load", "threads", "tunnels", "choices"}) {
        cases.push_back({story, Json{{"story", (fixtures / (std::string(story) + ".json")).string()},
                                     {"seed", 3},
                                     {"runs", Json::array({Json::object()})}}});
    }
    cases.push_back({"DialogEn_DivevaChat", Json{{"story", (kRoot / "content/Dialog/en.json").string()},
                                                 {"externals", DialogExternals()},
                                                 {"runs", Json::array({{{"path", "DivevaChat"}}})}}});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Stories, StateExchange, testing::ValuesIn(ExchangeCases()), Name);

// The committed story JSON is what its .ink source compiles to.
TEST(StorySources, CommittedJsonMatchesTheSources) {
    if (!HaveNode()) GTEST_SKIP() << "node is not installed: the recompile check of the dialog sources is skipped";
    ASSERT_TRUE(fs::exists(kRoot / "tools/ink/node_modules/inkjs"))
        << "inkjs is not installed: run scripts/setup.sh (npm ci --prefix tools/ink)";
    int status = 0;
    std::string out = RunCommand("node " + (kRoot / "tools/ink/compile.js").string() + " --check 2>&1", status);
    EXPECT_EQ(status, 0) << out;
}

}  // namespace

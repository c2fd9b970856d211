// Every live tutorial against the shipped content: the game is started from a fresh profile, its
// runner builds every definition of the live set, and each tutorial tag, tutorial screen and
// dialog knot those definitions name must exist. A tag exists when a TutorialTag in a scene or
// template of content/ carries it, a data file gives it to a view ("TutorialTag: X"), or an
// object registered it in the running game (views that name their tags in code, such as the
// event buttons). A screen exists when the content catalog has its address; a knot when the
// dialog's ink source declares it. Each miss is one line of the failure, naming its tutorial.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/LogEntry.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "startup/App.h"
#include "startup/AppTestSupport.h"
#include "startup/WorldLoader.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "tutorial/actions/ShowScreenAction.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/TutorialConfig.h"
#include "tutorial/engine/TutorialDefinition.h"
#include "tutorial/engine/TutorialPhase.h"
#include "tutorial/engine/TutorialStep.h"

namespace fs = std::filesystem;
using Pebblefen::Tutorial::ShowScreenAction;
using Pebblefen::Tutorial::TutorialDefinition;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The tags the content's files give: a TutorialTag component's TagId, and the views' own
// "TutorialTag" fields in data files.
std::set<std::string> ContentTags() {
    std::set<std::string> tags;
    const std::regex field(R"((?:TagId|TutorialTag):\s*"?([A-Za-z0-9_\-]+))");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(PF_CONTENT_DIR))) {
        if (!entry.is_regular_file() || entry.path().extension() != ".yaml") continue;
        const std::string text = ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), field), end; it != end; ++it) tags.insert((*it)[1]);
    }
    return tags;
}

// Every content address: the catalog's entries, and each file below content/ by its path
// without extension.
std::set<std::string> ContentAddresses() {
    std::set<std::string> addresses;
    const fs::path root = fs::path(PF_CONTENT_DIR);
    const Engine::Value catalog = Engine::LoadYamlFile((root / "catalog.yaml").string(), "catalog.yaml");
    if (const Engine::Value* entries = catalog.Find("entries"))
        for (const auto& [address, entry] : entries->Entries()) addresses.insert(address);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        fs::path relative = fs::relative(entry.path(), root);
        relative.replace_extension();
        addresses.insert(relative.generic_string());
    }
    return addresses;
}

// The knots of the dialog's ink source ("=== Name ===").
std::set<std::string> DialogKnots() {
    std::set<std::string> knots;
    const std::string text = ReadFile(fs::path(PF_CONTENT_DIR) / "Dialog" / "en.ink");
    const std::regex knot(R"((?:^|\n)\s*===?\s*([A-Za-z0-9_]+)\s*(?:===?)?)");
    for (std::sregex_iterator it(text.begin(), text.end(), knot), end; it != end; ++it) knots.insert((*it)[1]);
    return knots;
}

class TutorialContentCheck : public ::testing::Test {
protected:
    TestSupport::TempFolder tmp{"tutorial-content"};
    TestSupport::LogCapture log;
    std::set<std::string> registered;  // tags the running game registered

    Pebblefen::Startup::AppOptions Options() {
        Pebblefen::Startup::AppOptions o;
        o.headless = true;
        o.dataDir = (tmp / "game").string();
        o.fixedDt = 1.0 / 60;
        return o;
    }
    void CollectRegistrations() {
        static constexpr std::string_view kRegistered = "Tutorial Tag Registered ";
        for (const auto& message : log.Messages())
            if (message.rfind(kRegistered, 0) == 0) registered.insert(message.substr(kRegistered.size()));
    }
};

// Live tutorials of features this game does not have: they start only once their feature's
// objects exist, and nothing of theirs is in the content yet. Their tags begin with their names.
const std::map<std::string, std::string> kNotInThisGame = {
    {"CommunityEvent", "the community events are not built"},
    {"VavozurizArivCommunityEvent", "the community events are not built"},
    {"VizadidUrevaEvent", "the duels are not built"},
    {"EndgameEventTutorial", "the end-of-content event is not built"},
    {"Collections", "the collections run no season yet"},
    {"BrunchnProducerTileEvent", "no such event ships"},
    {"CampCursedProducerTileEvent", "no such event ships"},
    {"CursedVersionRewardTrackTileEvent", "no such event ships"},
    {"GarageBandProducerTileEvent", "no such event ships"},
    {"MovieNightRewardTrackEvent", "no such event ships"},
    {"PepperRewardTrackTileEvent", "no such event ships"},
    {"PoolPartyRewardTrackTileEvent", "no such event ships"},
    {"PumpkinSpiceRewardTrackEvent", "no such event ships"},
    {"SattysPattysRewardTrackEvent", "no such event ships"},
    {"SaturnRewardTrackEvent", "no such event ships"},
    {"SneakerHeadRewardTrackTileEvent", "no such event ships"},
    {"TacoTuesdayRewardTrackEvent", "no such event ships"},
};
// The end-of-content event's, the duels' and the collections' objects (the collections' reward
// popup too), named by those tutorials alone.
const std::set<std::string> kTagsOfMissingFeatures = {
    "Endgame",           "ContentEndView",      "MultiRewardView",     "VizadidUreva",
    "CollectionsButton", "CollectionsListView", "CollectionsPopupView"};
// Tags the game's code gives objects it makes (not in any file): each shipped event's controller
// tags its strip button "<event>Button" when it makes it.
const std::set<std::string> kTaggedByCode = {"BatsRewardTrackEventButton", "BlackoutProducerTileEventButton",
                                             "LimitedEditionRewardTrackTileEventButton", "GlimmercupPassEventButton",
                                             "DailyChallengeEventButton"};
// Steps that never play their dialog in this game: the season pass introduces itself without one.
const std::set<std::string> kSkippedDialogs = {"GlimmercupPassEventTutorial"};

bool OfMissingFeature(const std::string& tag) {
    for (const auto& [phase, reason] : kNotInThisGame)
        if (tag.rfind(phase, 0) == 0) return true;
    for (const auto& prefix : kTagsOfMissingFeatures)
        if (tag.rfind(prefix, 0) == 0) return true;
    return false;
}

TEST_F(TutorialContentCheck, EveryTagScreenAndKnotOfTheLiveTutorialsIsInTheContent) {
    Pebblefen::Startup::App app(Options());
    ASSERT_TRUE(AppTest::StepUntil(app, [&] { return AppTest::SceneOf(app, "Preloader") != nullptr; }));
    app.Step(2);
    int worlds = 0;
    auto sub = AppTest::Global(app).Bus().Subscribe<Pebblefen::Startup::WorldLoader::FinishedLoading>(
        [&](const Pebblefen::Startup::WorldLoader::FinishedLoading&) { ++worlds; });
    AppTest::AcceptPrivacy(app);
    ASSERT_TRUE(AppTest::StepUntil(app, [&] { return worlds > 0; }));
    app.Step(30);
    CollectRegistrations();

    Di::Container* game = app.Contexts().ContainerOf("GameStart");
    ASSERT_NE(game, nullptr);
    // The runner has built every live phase by now; building them again here changes nothing.
    const auto definitions = game->ResolveAll<TutorialDefinition>();
    ASSERT_FALSE(definitions.empty()) << "the game binds no live tutorial";

    const auto contentTags = ContentTags();
    const auto addresses = ContentAddresses();
    const auto knots = DialogKnots();
    std::vector<std::string> misses;
    std::string names;
    for (const auto& definition : definitions) {
        auto& phase = definition->Phase();
        names += " " + phase.Name();
        if (kNotInThisGame.count(phase.Name())) continue;
        for (std::size_t i = 0; i < phase.StepCount(); ++i) {
            const auto& step = phase.StepAt(i);
            const std::string where = phase.Name() + " step \"" + step.Name() + "\": ";
            if (!step.DialogName().empty() && !knots.count(step.DialogName()) &&
                !kSkippedDialogs.count(step.DialogName()))
                misses.push_back(where + "dialog knot \"" + step.DialogName() + "\" is not in Dialog/en.ink");
            for (const auto& action : step.Actions())
                if (const auto* screen = dynamic_cast<const ShowScreenAction*>(action.get());
                    screen && !addresses.count(screen->AssetPath()))
                    misses.push_back(where + "screen \"" + screen->AssetPath() + "\" has no content address");
        }
    }
    // The tags come from the finder factory, which saw every tag the definitions asked for.
    for (const auto& tag : game->Resolve<Pebblefen::Tutorial::Find>()->NamedTags())
        if (!contentTags.count(tag) && !registered.count(tag) && !kTaggedByCode.count(tag) && !OfMissingFeature(tag))
            misses.push_back("tutorial tag \"" + tag + "\" is on no object of the content");

    std::string report;
    for (const auto& miss : misses) report += "\n  " + miss;
    EXPECT_TRUE(misses.empty()) << "live tutorials:" << names << report;
}

// The check itself: the content scans find what the shipped files hold, and leave out what
// they don't.
TEST(TutorialContentScan, FindsTheShippedTagsKnotsAndAddressesOnly) {
    const auto tags = ContentTags();
    EXPECT_TRUE(tags.count("MergeArea"));
    EXPECT_TRUE(tags.count("Inventory"));
    EXPECT_FALSE(tags.count("NoSuchTutorialTag"));
    const auto knots = DialogKnots();
    EXPECT_TRUE(knots.count("00CafeIntro"));
    EXPECT_TRUE(knots.count("CollectionsIntro"));
    EXPECT_FALSE(knots.count("NoSuchKnot"));
    const auto addresses = ContentAddresses();
    EXPECT_TRUE(addresses.count("Templates/TutorialHand"));
    EXPECT_FALSE(addresses.count("Templates/NoSuchScreen"));
}

}  // namespace

// The shipped content, built the way the game builds it: every scene under content/Scenes and
// every template (under content/Templates, or listed as one in the catalog), headless. Each scene's installers run and its
// container is checked before it starts (the scene-context runner logs every dependency that
// would not resolve, lazy bindings' too); each template is copied into the island's scene with
// injection from the deepest container. Any log entry at warning level or above fails the check,
// with the file and line that wrote it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/IExceptionHandler.h"
#include "framework/ui/BackKeyButton.h"
#include "framework/ui/IAbstractView.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/base/LogEntry.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "startup/App.h"
#include "startup/AppTestSupport.h"
#include "startup/WorldLoader.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using AppTest::AcceptPrivacy;
using AppTest::Global;
using AppTest::StepUntil;
using Pebblefen::Startup::WorldLoader;

namespace {

// The warnings the shipped game writes today, each with its reason; anything else at warning
// level or above fails. Each must still occur, so an entry goes once its cause does.
struct Expected {
    std::string_view prefix, suffix, why;
};
constexpr Expected kExpected[] = {
    {"ConnectivityCheck: ", " Success", "the boot logs every connectivity check as a warning, the successful ones too"},
};

// Templates that can't be built in the shipped game yet, each with its reason; each must still
// fail, so an entry goes once its cause does.
struct NotYet {
    std::string_view address, why;
};
constexpr std::array<NotYet, 0> kNotBuiltYet{};

const NotYet* NotYetFor(std::string_view address) {
    for (const auto& x : kNotBuiltYet)
        if (x.address == address) return &x;
    return nullptr;
}

const Expected* ExpectedFor(const Engine::LogEntry& e) {
    if (e.level != Engine::LogLevel::Warning) return nullptr;
    const std::string_view m = e.message;
    for (const auto& x : kExpected)
        if (m.size() >= x.prefix.size() + x.suffix.size() && m.substr(0, x.prefix.size()) == x.prefix &&
            m.substr(m.size() - x.suffix.size()) == x.suffix)
            return &x;
    return nullptr;
}

// "src/core/Foo.cpp:12: [warning] text", the path from the repository.
std::string Describe(const Engine::LogEntry& e) {
    std::string file = e.where.FileName();
    for (const char* root : {"src/", "tests/"})
        if (auto at = file.rfind(root); at != std::string::npos) {
            file = file.substr(at);
            break;
        }
    std::string line =
        file + ":" + std::to_string(e.where.Line()) + ": [" + Engine::ToString(e.level) + "] " + e.message;
    if (!e.stackTrace.empty()) line += " (at " + e.stackTrace + ")";
    return line;
}

// Addresses of the files below content/<folder>, as the catalog names them: "Templates/Views/MessageView".
std::vector<std::string> ShippedAddresses(const std::string& folder) {
    std::vector<std::string> out;
    const fs::path root = fs::path(PF_CONTENT_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".yaml") continue;
        fs::path relative = fs::relative(entry.path(), root);
        relative.replace_extension();
        out.push_back(relative.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Every template: the files under content/Templates, and what the catalog lists as a template
// elsewhere ("SocialPortraitLarge" in Data/), each file once.
std::vector<std::string> ShippedTemplates() {
    std::set<std::string> files;
    std::vector<std::string> out;
    const Engine::Value catalog = Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/catalog.yaml", "catalog.yaml");
    if (const Engine::Value* entries = catalog.Find("entries"))
        for (const auto& [address, entry] : entries->Entries()) {
            const Engine::Value* type = entry.IsMap() ? entry.Find("type") : nullptr;
            if (!type || type->Text() != "template") continue;
            files.insert(fs::path(entry.At("path").Text()).replace_extension().generic_string());
            out.push_back(address);
        }
    for (const auto& address : ShippedAddresses("Templates"))
        if (!files.count(address)) out.push_back(address);
    return out;
}

class ContentCheck : public ::testing::Test {
protected:
    // No keys for the attribution and app-event stand-ins, as in a local run: their missing
    // keys are notes, not warnings.
    TestSupport::TempFolder tmp{"content-check"};
    TestSupport::LogCapture log;
    std::set<std::string> built;  // scenes the apps built

    Pebblefen::Startup::AppOptions Options(const std::string& folder, const std::string& firstScene = "Bootstrap") {
        Pebblefen::Startup::AppOptions o;
        o.headless = true;
        o.dataDir = (tmp / folder).string();
        o.fixedDt = 1.0 / 60;
        o.firstScene = firstScene;
        return o;
    }
    void Track(Pebblefen::Startup::App& app) {
        app.GetRuntime().Scenes().OnSceneLoaded([this](Engine::Scene& s) { built.insert(s.Name()); });
    }
    static bool Loaded(Pebblefen::Startup::App& app, const char* scene) {
        return AppTest::SceneOf(app, scene) != nullptr;
    }
    // Runs a routine of the world loader to its end.
    static bool Run(Pebblefen::Startup::App& app, Async::Task<void> task) {
        auto running = app.GetRuntime().Scheduler().Start(std::move(task));
        return StepUntil(app, [&] { return running.IsDone(); });
    }
    std::string Unexpected() const {
        std::ostringstream out;
        for (const auto& e : log.Entries())
            if (e.level >= Engine::LogLevel::Warning && !ExpectedFor(e)) out << "\n  " << Describe(e);
        return out.str();
    }
    std::string GoneExpected() const {
        std::set<const Expected*> seen;
        for (const auto& e : log.Entries())
            if (const Expected* x = ExpectedFor(e)) seen.insert(x);
        std::ostringstream out;
        for (const auto& x : kExpected)
            if (!seen.count(&x)) out << "\n  \"" << x.prefix << "..." << x.suffix << "\" (" << x.why << ")";
        return out.str();
    }
};

TEST_F(ContentCheck, EveryShippedSceneAndTemplateBuildsWithoutAWarning) {
    const auto templates = ShippedTemplates();
    ASSERT_FALSE(templates.empty());
    {
        // The boot, the preload scene and the world, then every island in turn.
        Pebblefen::Startup::App app(Options("game"));
        Track(app);
        ASSERT_TRUE(StepUntil(app, [&] { return Loaded(app, "Preloader"); })) << Unexpected();
        app.Step(2);
        int worlds = 0;
        auto sub = Global(app).Bus().Subscribe<WorldLoader::FinishedLoading>(
            [&](const WorldLoader::FinishedLoading&) { ++worlds; });
        AcceptPrivacy(app);
        ASSERT_TRUE(StepUntil(app, [&] { return worlds > 0; })) << Unexpected();
        // The player's land stays 0, so each island loads land 0's records right after the one
        // before saved them as it unloaded: the return trip to an island.
        auto loader = Global(app).Resolve<WorldLoader>();
        for (int land = 1; land < 3; ++land) {
            ASSERT_TRUE(Run(app, loader->UnloadWorld(land - 1))) << Unexpected();
            ASSERT_TRUE(Run(app, loader->LoadWorld(land))) << Unexpected();
        }
        ASSERT_TRUE(Loaded(app, "Island01"));
        app.Step(60);
        // The cutscenes, over the island as the tutorial's cutscene step loads them.
        for (const char* cutscene : {"IntroCutscene", "CafeCutscene01"}) {
            app.GetRuntime().Scenes().LoadScene(cutscene, Engine::LoadSceneMode::Additive);
            ASSERT_TRUE(StepUntil(app, [&] { return Loaded(app, cutscene); })) << Unexpected();
            app.Step(30);
        }

        // Every template, copied into the island with injection from the island's container,
        // which reaches every level above it.
        Di::Container& island = *app.Contexts().ContainerOf("Island01");
        std::vector<Engine::GameObject*> copies;
        for (const auto& address : templates) {
            SCOPED_TRACE(address);
            const NotYet* notYet = NotYetFor(address);
            try {
                copies.push_back(&island.CopyTemplate(address, {}, false, nullptr));
                if (notYet)
                    ADD_FAILURE() << address << " builds now: take it out of kNotBuiltYet (" << notYet->why << ")";
            } catch (const std::exception& e) {
                if (!notYet) ADD_FAILURE() << address << ": " << e.what();
            }
        }
        for (const auto& x : kNotBuiltYet)
            EXPECT_NE(std::find(templates.begin(), templates.end(), x.address), templates.end())
                << x.address << " is no longer shipped: take it out of kNotBuiltYet";
        app.Step(30);
        for (auto* copy : copies) app.GetRuntime().Destroy(*copy);
        app.Step(2);

        // The error scene, as a fatal error loads it.
        app.Contexts().App().Resolve<Pebblefen::Framework::Core::IExceptionHandler>()->FatalErrorScreen(
            "ContentCheck", "the check is done");
        ASSERT_TRUE(StepUntil(
            app, [&] { return Loaded(app, "Error"); }, 30))
            << Unexpected();
        app.Step(10);
    }
    {
        // The gallery of widgets, opened on its own as --scene opens it.
        Pebblefen::Startup::App app(Options("gallery", "UiGallery"));
        Track(app);
        app.Step(30);
    }
    {
        // The shared widgets' screen, likewise.
        Pebblefen::Startup::App app(Options("widgets", "WidgetGallery"));
        Track(app);
        app.Step(30);
    }

    std::set<std::string> shipped;
    for (const auto& address : ShippedAddresses("Scenes")) shipped.insert(fs::path(address).filename().string());
    std::vector<std::string> neverBuilt;
    for (const auto& scene : shipped)
        if (!built.count(scene)) neverBuilt.push_back(scene);
    EXPECT_TRUE(neverBuilt.empty()) << "shipped scenes the check never built (add them to this check): "
                                    << ::testing::PrintToString(neverBuilt);
    EXPECT_EQ(Unexpected(), "") << "log entries at warning level or above";
    EXPECT_EQ(GoneExpected(), "") << "expected warnings that no longer occur: take them out of kExpected";
}

// The question popup shows a price beside its currency's icon and refuses a price without one:
// the shipped popup has an icon, drawn in the icons atlas, for every currency a price is paid in.
TEST(ShippedQuestionPopup, HasAnIconForEveryCurrencyAPriceIsPaidIn) {
    const std::string root = PF_CONTENT_DIR;
    const Engine::Value popup = Engine::LoadYamlFile(root + "/Templates/Views/pnlQuestionPopup.yaml");
    const Engine::Value icons = Engine::LoadYamlFile(root + "/Art/Icons.atlas.yaml");
    const Engine::Value* currencyIcons = nullptr;
    for (const auto& component : popup.At("components").Items())
        if (component.GetString("type") == "QuestionPopupView") currencyIcons = component.Find("currencyIcons");
    ASSERT_NE(currencyIcons, nullptr) << "the question popup names no currency icons";
    for (const char* currency : {"Coins", "Gems"}) {
        SCOPED_TRACE(currency);
        const Engine::Value* address = currencyIcons->Find(currency);
        ASSERT_NE(address, nullptr) << "no icon for a price in " << currency;
        const std::string text = address->Text();
        ASSERT_EQ(text.rfind("Atlas/Icons/", 0), 0u) << text;
        EXPECT_TRUE(icons.At("frames").Has(text.substr(std::string("Atlas/Icons/").size())))
            << text << " is not drawn in the icons atlas";
    }
}

// A grouped draw gives each of its groups once for the producer's whole life, so a producer that
// recharges would go dry after its first round and its rushes would sell nothing: every
// rechargeable producer of the shipped items draws another way.
TEST(ShippedProducers, NoRechargeableProducerDrawsEachGroupOnlyOnce) {
    const Engine::Value tiles = Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/Data/Yaml/TileConfig.yaml");
    int rechargeable = 0;
    for (const auto& [chain, levels] : tiles.At("Tiles").Entries())
        for (const auto& level : levels.Items()) {
            const Engine::Value* producer = level.Find("Producer");
            if (!producer || !producer->Has("IsRechargable") || !producer->At("IsRechargable").AsBool()) continue;
            ++rechargeable;
            EXPECT_NE(producer->GetString("ProducerType"), "GroupedRandom")
                << level.GetString("NameTag") << " recharges but draws each group once";
        }
    EXPECT_GT(rechargeable, 0) << "the shipped items have rechargeable producers";
}

// Every popup and view the game ships leaves the screen the way the player expects: by a button
// that the back key taps too (its close, collect or continue button, marked BackKeyButton). A
// view template without one would hold the player with no way on.
TEST_F(ContentCheck, EveryPopupAndViewTemplateHasAWayOut) {
    Pebblefen::Startup::App app(Options("views"));
    ASSERT_TRUE(StepUntil(app, [&] { return Loaded(app, "Preloader"); })) << Unexpected();
    int worlds = 0;
    auto sub = Global(app).Bus().Subscribe<WorldLoader::FinishedLoading>(
        [&](const WorldLoader::FinishedLoading&) { ++worlds; });
    AcceptPrivacy(app);
    ASSERT_TRUE(StepUntil(app, [&] { return worlds > 0; })) << Unexpected();
    Di::Container& island = *app.Contexts().ContainerOf("GameHub");

    std::vector<std::string> views, withoutWayOut;
    for (const auto& address : ShippedTemplates()) {
        SCOPED_TRACE(address);
        Engine::GameObject* copy = nullptr;
        try {
            copy = &island.CopyTemplate(address, {}, false, nullptr);
        } catch (const std::exception& e) {
            ADD_FAILURE() << address << ": " << e.what();
            continue;
        }
        if (!copy->GetComponents<Pebblefen::Framework::Ui::IAbstractView>().empty()) {
            views.push_back(address);
            bool wayOut = false;
            for (auto* marker : copy->GetComponentsInChildren<Pebblefen::Framework::Ui::BackKeyButton>(true))
                wayOut = wayOut || marker->Owner()->GetComponent<Engine::Button>() != nullptr;
            // The save-conflict popup is left only by one of its two choices, on purpose: the back
            // key must not pick one of two progresses for the player.
            // The victory banner of a celebration goes by itself after its few seconds, with the
            // player's input off.
            if (!wayOut && address != "Templates/Views/SaveConflictView" &&
                address != "Templates/Views/VictoryEffectView")
                withoutWayOut.push_back(address);
        }
        app.GetRuntime().Destroy(*copy);
    }
    app.Step(2);
    EXPECT_THAT(views, testing::Contains("Templates/Views/pnlPopupDialog")) << "the walk sees the popups";
    EXPECT_THAT(views, testing::Contains("Templates/Views/PlayerXpView"));
    EXPECT_EQ(withoutWayOut, std::vector<std::string>{})
        << "views whose template marks no button with BackKeyButton: the player could not leave them";
    EXPECT_EQ(Unexpected(), "") << "log entries at warning level or above";
}

}  // namespace

// The content update check over the real remote settings: the prompt comes at the next minute's
// check once the settings name another variant or version, No brings it back a minute later,
// and Yes reloads once.
#include <gtest/gtest.h>

#include <memory>

#include "core/KeyTexts.h"
#include "core/RemoteSettingsTestSupport.h"
#include "data/GameData.h"
#include "framework/core/Versioning.h"
#include "framework/ui/QuestionPopupView.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/WebRequests.h"
#include "ui/AssetUpdateCheck.h"
#include "ui/IContentReload.h"

namespace {

using Pebblefen::Framework::Ui::QuestionPopupView;
using Pebblefen::Ui::AssetUpdateCheck;

// Runs the update check in a simulated world of server, settings, timers and scheduler, and counts
// what it asks and reloads. The fixture records show and hide signals from the bus, so a test
// plays the player by calling the Yes or No callback stored in a recorded question. Remote changes
// the server's answer and resumes the app, after which the test lets simulated seconds pass until
// the next check. Reload stands at the end of the Yes path and just counts.
class Reload final : public Pebblefen::Ui::IContentReload {
public:
    Async::Task<void> ReloadContent() override {
        ++reloads;
        // The bare co_return makes this function a coroutine, which is what produces the returned
        // task.
        co_return;
    }
    int reloads = 0;
};

class AssetUpdateCheckTest : public testing::Test {
protected:
    AssetUpdateCheckTest() {
        world.Server(R"({"values": {}})");
        world.Start();
        world.RunUntilChecked();
        versioning->SetBuildNumber("317");
        // Variant default and asset version 0 are what the player has; a remote value that differs
        // from them leads to a question.
        versioning->SetVariant("default");
        versioning->SetAssetVersion("0");
        bus->DeclareSignal<QuestionPopupView::ShowSignal>();
        bus->DeclareSignal<QuestionPopupView::HideSignal>();
        shown = bus->Subscribe<QuestionPopupView::ShowSignal>(
            [this](const QuestionPopupView::ShowSignal& s) { questions.push_back(s); });
        hidden = bus->Subscribe<QuestionPopupView::HideSignal>([this] { ++hides; });
        check = std::make_shared<AssetUpdateCheck>(
            bus, std::make_shared<CoreTest::KeyTexts>(), std::make_shared<Pebblefen::Data::GameData>(), world.settings,
            versioning, reload, TestSupport::Lend(world.timers), TestSupport::Lend(world.runtime.Scheduler()));
        check->Initialize();
    }
    // Disposed in the destructor body, while the bus, the world and the other members still exist.
    ~AssetUpdateCheckTest() override { check->Dispose(); }

    // The settings the server now gives, fetched and activated as at a resume.
    void Remote(const std::string& values) {
        // The argument is a whole JSON object, so {"AssetVersion": "x"} becomes {"values":
        // {"AssetVersion": "x"}}.
        world.Server(R"({"values": )" + values + "}");
        world.lifecycle->Resume();
        world.RunUntilChecked();
    }

    // Declared first because the initializer of versioning below already uses its runtime and
    // folder.
    RemoteSettingsTest::RemoteSettingsWorld world;
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("GameStart");
    std::shared_ptr<Pebblefen::Framework::Core::Versioning> versioning =
        std::make_shared<Pebblefen::Framework::Core::Versioning>(std::make_shared<Engine::WebRequests>(world.runtime),
                                                                 world.folder.Path(), "1.4.2");
    std::shared_ptr<Reload> reload = std::make_shared<Reload>();
    std::shared_ptr<AssetUpdateCheck> check;
    std::vector<QuestionPopupView::ShowSignal> questions;
    int hides = 0;
    // Declared last and so destroyed first, before the question list and counter that the
    // callbacks write to.
    Di::Subscription shown, hidden;
};

TEST_F(AssetUpdateCheckTest, ANewVariantOrVersionAsksAtTheNextMinuteAndNoAsksAgainAMinuteLater) {
    struct Case {
        const char* values;
        bool asks;
    };
    // Both settings are lists of player version and value; this player is on 1.4.2.317.
    const Case cases[] = {
        {R"({"AssetVariant": "1.4.2.317:default", "AssetVersion": "1.4.2.317:0"})", false},
        {R"({"AssetVariant": "1.4.2.317:Default"})", true},  // case counts
        {R"({"AssetVersion": "1.0.0:0,1.4.2.317:1"})", true},
        {R"({"AssetVariant": "1.4.2.317:winter"})", true},
        {R"({"AssetVariant": "9.9.9.1:winter"})", false},  // another version's
        {R"({"AssetVariant": "winter"})", false},          // no list: the default, logged
    };
    // The cases share one world and one check, so a case that asks must end with its question
    // closed.
    for (const auto& c : cases) {
        Remote(c.values);
        // Drops the questions left by the previous case, so the count below covers this one alone.
        questions.clear();
        world.RunSeconds(AssetUpdateCheck::CheckSeconds + 1);
        EXPECT_EQ(questions.size(), c.asks ? 1u : 0u) << c.values;
        if (questions.empty()) continue;
        // This reference into the vector holds only while nothing is appended; once the second
        // question has arrived the code goes through back() instead.
        const auto& q = questions.front();
        EXPECT_EQ(q.Message, "ASSET_UPDATE");
        EXPECT_EQ(q.YesButtonText, "DIALOG_YES");
        EXPECT_EQ(q.NoButtonText, "DIALOG_NO");
        EXPECT_EQ(q.Priority, std::numeric_limits<int>::min());

        // Open, it is not asked again; No closes it and the next minute asks again.
        world.RunSeconds(AssetUpdateCheck::CheckSeconds);
        EXPECT_EQ(questions.size(), 1u) << c.values;
        q.NoCallback();
        EXPECT_EQ(hides, 1);
        world.RunSeconds(AssetUpdateCheck::CheckSeconds);
        EXPECT_EQ(questions.size(), 2u) << c.values;
        // Closes the second question, so the next case starts with none open; the counter then
        // returns to zero because the check after the first No expects exactly 1.
        questions.back().NoCallback();
        hides = 0;
    }
    EXPECT_EQ(reload->reloads, 0);
}

TEST_F(AssetUpdateCheckTest, YesReloadsOnceAndIsNeverAskedAgainInThatWorld) {
    Remote(R"({"AssetVersion": "1.4.2.317:2"})");
    world.RunSeconds(AssetUpdateCheck::CheckSeconds + 1);
    ASSERT_EQ(questions.size(), 1u);
    questions.front().YesCallback();
    // The reload is counted after the world has run for a moment, which gives the scheduler time
    // to run it.
    world.RunSeconds(1);
    EXPECT_EQ(reload->reloads, 1);
    // The test's Reload changes no version, and still three more intervals bring no second
    // question.
    world.RunSeconds(AssetUpdateCheck::CheckSeconds * 3);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_TRUE(check->UpdatesFound());
}

}  // namespace

// The group event's button on the card strip: made under its window's key when an instance
// activates, its tap opening the window, gone when the instance ends; a button still being made
// when the instance ends is never shown; one the strip could not make is asked for again.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CommunityWorld.h"
#include "board/Later.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/base/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "support/LogCapture.h"
#include "ui/EventButton.h"

namespace CommunityTest {
namespace {

constexpr const char* kKey = "CommunityEventView";

// Makes plain buttons in a scene of its own; can hold a button back or fail to make it.
class ButtonStrip final : public Pebblefen::Orders::IEventButtonStrip {
public:
    explicit ButtonStrip(std::shared_ptr<Async::Scheduler> s) : scheduler(std::move(s)) {}
    Async::Task<Pebblefen::Ui::EventButton*> InstantiateEventButton(
        std::string, std::string viewType, std::optional<Pebblefen::Data::ConsumeData::ConsumeType>,
        int siblingIndex) override {
        made.push_back(viewType + " " + std::to_string(siblingIndex));
        if (fail) throw std::runtime_error("no template");
        auto* self = this;
        if (held) co_await scheduler->WaitUntil([self] { return !self->held; });
        auto& object = scene.CreateObject("CommunityEventButton");
        object.SetActive(false);
        auto& tap = object.AddComponent<Engine::Button>();
        auto& button = object.AddComponent<Pebblefen::Ui::EventButton>();
        button.Button = tap.SelfRef<Engine::Button>();
        co_return &button;
    }
    void DestroyEventButton(const std::string& viewType) override { destroyed.push_back(viewType); }
    void MarkStripDirty() override {}

    std::shared_ptr<Async::Scheduler> scheduler;
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("GameStart");
    std::vector<std::string> made, destroyed;
    bool held = false, fail = false;
};

struct StripWorld : CommunityWorld {
    StripWorld() {
        services->strip = std::make_shared<Community::CommunityEventServices::Strip>(
            [this] { return std::shared_ptr<Pebblefen::Orders::IEventButtonStrip>(&strip, [](auto*) {}); });
    }
    // The instance leaves the schedule and the next refresh ends it.
    void EndInstance() {
        event->records.clear();
        event->StartRefresh();
        Run(1.0);
    }
    int WindowsOpened() const {
        int n = 0;
        for (const auto& s : shown) n += !s.RefreshDataOnly;
        return n;
    }

    ButtonStrip strip{scheduler};
};

TEST(CommunityEventButton, ComesWithTheInstanceOpensTheWindowAndGoesAtTheEnd) {
    StripWorld w;
    w.Start();
    ASSERT_EQ(w.strip.made, std::vector<std::string>{std::string(kKey) + " -1"});
    auto* button = w.event->Button();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->Owner()->ActiveSelf());

    button->Button.Get()->onClick.Invoke();
    EXPECT_EQ(w.WindowsOpened(), 1) << "a tap opens the event window";

    w.EndInstance();
    EXPECT_EQ(w.strip.destroyed, std::vector<std::string>{kKey});
    EXPECT_EQ(w.event->Button(), nullptr);
    EXPECT_EQ(w.activity, (std::vector<bool>{true, false}));
}

TEST(CommunityEventButton, OneStillBeingMadeWhenTheInstanceEndsIsNeverShown) {
    StripWorld w;
    w.strip.held = true;
    w.Start();
    ASSERT_EQ(w.strip.made.size(), 1u);
    w.EndInstance();

    w.strip.held = false;
    w.Run(0.5);
    EXPECT_EQ(w.event->Button(), nullptr) << "the late button is not kept";
    auto* late = w.strip.scene.Find("CommunityEventButton");
    EXPECT_TRUE(!late || !late->ActiveSelf()) << "nor shown";
}

TEST(CommunityEventButton, OneTheStripCouldNotMakeIsAskedForAgain) {
    TestSupport::LogCapture log;
    StripWorld w;
    w.strip.fail = true;
    w.Start();
    ASSERT_EQ(w.strip.made.size(), 1u);
    EXPECT_EQ(w.event->Button(), nullptr);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "The event button was not made"));

    w.strip.fail = false;
    w.rewards.bus->Fire(Community::CommunityEventSignals::EventActivityChangedSignal{true, typeid(ScriptedEvent)});
    w.Run(0.5);
    EXPECT_EQ(w.strip.made.size(), 2u);
    EXPECT_NE(w.event->Button(), nullptr);
}

}  // namespace
}  // namespace CommunityTest

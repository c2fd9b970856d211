// An event's button slot: one wish at a time, whose generation a new wish or a drop voids; an
// adopted button shows and routes its taps until it is dropped, when the strip is asked to
// destroy it under its key; the button counts only while its object lives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "orders/cards/EventButtonSlot.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/base/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "ui/EventButton.h"

namespace {

using namespace Pebblefen;
using Orders::EventButtonSlot;

// Records the keys it is asked to destroy and leaves the button objects alone. It never makes a
// button: the tests create their own and hand them to the slot directly.
class RecordingStrip final : public Orders::IEventButtonStrip {
public:
    Async::Task<Ui::EventButton*> InstantiateEventButton(std::string, std::string,
                                                         std::optional<Data::ConsumeData::ConsumeType>, int) override {
        co_return nullptr;
    }
    void DestroyEventButton(const std::string& viewType) override { destroyed.push_back(viewType); }
    void MarkStripDirty() override {}
    // Keeps the keys in call order with repeats, so a key destroyed twice would show as two
    // entries.
    std::vector<std::string> destroyed;
};

class EventButtonSlotTest : public ::testing::Test {
protected:
    // Makes an object with a tap button and an event button joined to it. It is inactive unless
    // asked otherwise, so a test can see Adopt switch it on.
    Ui::EventButton& NewButton(bool active = false) {
        auto& object = scene.CreateObject("EventButton");
        object.SetActive(active);
        auto& tap = object.AddComponent<Engine::Button>();
        auto& button = object.AddComponent<Ui::EventButton>();
        // Without this link Tap would have no button to invoke.
        button.Button = tap.SelfRef<Engine::Button>();
        return button;
    }
    // Fires the click event directly without pointer input, so a tap that does nothing means the
    // handler is gone and not merely that the button is hidden.
    static void Tap(Ui::EventButton& button) { button.Button.Get()->onClick.Invoke(); }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    // Taken from the runtime, so it must be declared after it, as the runtime must come after the
    // clock.
    Engine::Scene& scene = runtime.Scenes().CreateScene("GameStart");
    RecordingStrip strip;
    // Stands for the lifetime of whoever listens to the taps. Resetting it must end the taps, so
    // the slot may not keep it alive by holding a strong reference.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    int taps = 0;
};

TEST_F(EventButtonSlotTest, OneWishAtATimeAndADropVoidsItsGeneration) {
    EventButtonSlot slot;
    ASSERT_TRUE(slot.Want());
    // Held weakly, because a strong reference in the test would keep the generation alive and hide
    // that Drop ended it.
    std::weak_ptr<int> first = slot.Generation();
    EXPECT_FALSE(slot.Want()) << "a standing wish is not renewed";
    EXPECT_FALSE(first.expired());
    slot.Drop(&strip);
    EXPECT_TRUE(first.expired()) << "a button still being made for the dropped wish is not wanted";
    EXPECT_FALSE(slot.IsWanted());
    EXPECT_TRUE(strip.destroyed.empty()) << "nothing was held, so nothing is destroyed";
    ASSERT_TRUE(slot.Want());
    // A weak pointer is built from the returned value and is still live, so the slot itself holds
    // the new generation.
    EXPECT_FALSE(std::weak_ptr<int>(slot.Generation()).expired());
}

TEST_F(EventButtonSlotTest, AnAdoptedButtonShowsAndTapsUntilDropped) {
    EventButtonSlot slot;
    auto& button = NewButton();
    // No Want comes before this: adopting a button makes the slot count as wanted by itself.
    slot.Adopt(
        button, "CardPackEventView", [this] { ++taps; }, alive);
    EXPECT_EQ(slot.Get(), &button);
    EXPECT_TRUE(slot.IsWanted());
    EXPECT_TRUE(button.Owner()->ActiveSelf());
    Tap(button);
    EXPECT_EQ(taps, 1);

    slot.Drop(&strip);
    EXPECT_EQ(slot.Get(), nullptr);
    EXPECT_FALSE(button.Owner()->ActiveSelf());
    // The strip here only records the request, so the button still exists and can be tapped after
    // the drop.
    Tap(button);
    EXPECT_EQ(taps, 1) << "a dropped button's taps go nowhere";
    EXPECT_EQ(strip.destroyed, std::vector<std::string>{"CardPackEventView"});
    slot.Drop(&strip);
    EXPECT_EQ(strip.destroyed.size(), 1u) << "a second drop destroys nothing";
}

TEST_F(EventButtonSlotTest, TapsStopWithTheListenersLifetime) {
    EventButtonSlot slot;
    auto& button = NewButton();
    slot.Adopt(
        button, "Key", [this] { ++taps; }, alive);
    alive.reset();
    Tap(button);
    EXPECT_EQ(taps, 0);
}

TEST_F(EventButtonSlotTest, AButtonWhoseObjectIsGoneCountsNoMoreButItsKeyIsStillReleased) {
    EventButtonSlot slot;
    auto& button = NewButton(true);
    slot.Adopt(
        button, "DailyChallengeView", [this] { ++taps; }, alive);
    // No frame runs between Destroy and the next check, so the slot must notice at once that the
    // object has gone.
    runtime.Destroy(*button.Owner());
    EXPECT_EQ(slot.Get(), nullptr);
    // The drop without a strip still has to forget the key. The same slot is used again below, and
    // the single entry expected at the end would become two if this key were carried over.
    slot.Drop(nullptr);  // no strip any more: nothing to ask
    EXPECT_TRUE(strip.destroyed.empty());

    auto& again = NewButton(true);
    slot.Adopt(
        again, "DailyChallengeView", [this] { ++taps; }, alive);
    runtime.Destroy(*again.Owner());
    slot.Drop(&strip);
    EXPECT_EQ(strip.destroyed, std::vector<std::string>{"DailyChallengeView"})
        << "the strip's entry for the key is cleared even when the object went first";
}

}  // namespace

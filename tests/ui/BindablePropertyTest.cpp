// Observable values: who hears a change and in which order, unsubscribing during a
// notification, and a subscriber that writes a new value while it is being told.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/binding/BindableProperty.h"

using Pebblefen::Ui::BindableProperty;

namespace {

TEST(BindableProperty, WritingTheHeldValueTellsNobodyAndADifferentOneTellsEachSubscriberOnce) {
    Pebblefen::Ui::BindableProperty<std::string> title{"Shop"};
    Pebblefen::Ui::BindableProperty<bool> open{true};
    std::vector<std::string> heard;
    auto offA = title.Subscribe([&](const std::string& t) { heard.push_back("a:" + t); });
    auto offB = title.Subscribe([&](const std::string& t) { heard.push_back("b:" + t); });
    auto offOpen = open.Subscribe([&](bool) { heard.push_back("open"); });
    title.SetValue("Shop");
    open.SetValue(true);
    EXPECT_TRUE(heard.empty());
    title.SetValue("Daily deals");
    // Each subscriber is told once, the newest first, so b comes before a.
    EXPECT_EQ(heard, (std::vector<std::string>{"b:Daily deals", "a:Daily deals"}));
}

TEST(BindableProperty, StartsAtTheDefaultOfItsType) {
    EXPECT_FALSE(Pebblefen::Ui::BindableProperty<bool>().Value());
    EXPECT_EQ(Pebblefen::Ui::BindableProperty<int>().Value(), 0);
    EXPECT_EQ(Pebblefen::Ui::BindableProperty<Engine::Color>().Value(), Engine::Color::Clear());
}

TEST(BindableProperty, TheLatestSubscriberHearsFirst) {
    Pebblefen::Ui::BindableProperty<int> count;
    std::string order;
    auto a = count.Subscribe([&](int) { order += "A"; });
    auto b = count.Subscribe([&](int) { order += "B"; });
    auto c = count.Subscribe([&](int) { order += "C"; });
    // The value must differ from the starting 0, or nobody would be told.
    count.SetValue(1);
    EXPECT_EQ(order, "CBA");
}

TEST(BindableProperty, ASubscriberThatUnsubscribesItselfLetsTheOthersHearAndIsNotCalledAgain) {
    Pebblefen::Ui::BindableProperty<int> count;
    std::string order;
    // It is declared ahead of the subscription so the callback can refer to it; it is filled in
    // before the callback first runs.
    std::function<void()> offB;
    auto offA = count.Subscribe([&](int) { order += "A"; });
    offB = count.Subscribe([&](int) {
        order += "B";
        offB();
    });
    auto offC = count.Subscribe([&](int) { order += "C"; });
    count.SetValue(1);
    count.SetValue(2);
    // In the first pass B removes itself and A, which is older, is still reached. The second pass
    // finds only C and A.
    EXPECT_EQ(order,
              "CBA"
              "CA");
}

TEST(BindableProperty, ASubscriberThatWritesAgainStartsANestedPassAndTheRestHearOnlyTheNewestValue) {
    Pebblefen::Ui::BindableProperty<int> level;
    std::vector<std::string> heard;
    // Makes a subscriber that records its label with the value it was given, so the list shows who
    // heard what and when.
    auto note = [&](const char* who) { return [&heard, who](int v) { heard.push_back(who + std::to_string(v)); }; };
    auto offAfter = level.Subscribe(note("after"));  // oldest: called last
    auto offWriter = level.Subscribe([&](int v) {
        heard.push_back("writer" + std::to_string(v));
        // The write runs a full nested pass before the outer one goes on. The check for 1 keeps
        // the nested call from writing again.
        if (v == 1) level.SetValue(2);
    });
    auto offBefore = level.Subscribe(note("before"));  // newest: called first
    level.SetValue(1);
    // The outer pass tells "before" and "writer" about 1, then the nested pass tells all three
    // about 2. When the outer pass resumes it hands "after" the current value, so "after2" appears
    // twice and "after1" never does.
    EXPECT_EQ(heard, (std::vector<std::string>{"before1", "writer1", "before2", "writer2", "after2", "after2"}));
}

TEST(BindableProperty, OneCallbackSubscribedTwiceIsCalledTwiceAndEachActionRemovesOneEntry) {
    Pebblefen::Ui::BindableProperty<int> count;
    int calls = 0;
    // Subscribe also takes a shared callback, which lets one and the same object be entered twice.
    auto callback = std::make_shared<const Pebblefen::Ui::BindableProperty<int>::Callback>([&](int) { ++calls; });
    auto first = count.Subscribe(callback);
    auto second = count.Subscribe(callback);
    count.SetValue(1);
    EXPECT_EQ(calls, 2);
    // This removes one of the two entries, so the next write adds a single call and the total goes
    // from 2 to 3.
    first();
    count.SetValue(2);
    EXPECT_EQ(calls, 3);
    second();
    count.SetValue(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(count.SubscriberCount(), 0u);
}

// The action of a property that is gone must not reach another property, not even one that
// holds the very same callback (a view bound again after its old model went).
TEST(BindableProperty, AnUnsubscribeActionOutlivingItsPropertyDoesNothing) {
    int calls = 0;
    auto callback = std::make_shared<const Pebblefen::Ui::BindableProperty<int>::Callback>([&](int) { ++calls; });
    // It is declared outside the block so that it outlives the property it came from.
    std::function<void()> off;
    {
        Pebblefen::Ui::BindableProperty<int> gone;
        off = gone.Subscribe(callback);
    }
    Pebblefen::Ui::BindableProperty<int> next;
    auto offNext = next.Subscribe(callback);
    off();
    EXPECT_EQ(next.SubscriberCount(), 1u);
    next.SetValue(1);
    // One call shows that the stale action left the new property's entry in place and that the
    // callback still works.
    EXPECT_EQ(calls, 1);
}

TEST(BindableProperty, ASubscriberThatRemovesAnotherDuringTheWalkDoesNotReadPastTheList) {
    Pebblefen::Ui::BindableProperty<int> count;
    std::string order;
    // C is the newest subscriber and so is called first, and it removes both of the others before
    // the walk can reach them.
    std::function<void()> offA, offB;
    offA = count.Subscribe([&](int) { order += "A"; });
    offB = count.Subscribe([&](int) { order += "B"; });
    auto offC = count.Subscribe([&](int) {
        order += "C";
        offA();
        offB();
    });
    count.SetValue(1);  // the walk repeats C at the freed position, but never reads past the list
    // Only the absence of A and B is checked; how often C itself is called is left open.
    EXPECT_EQ(order.find_first_of("AB"), std::string::npos);
}

}  // namespace

// Observable lists: what each change raises and in which order, out-of-range indexes, and
// changes made while the list is being enumerated.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/binding/BindableList.h"

using Pebblefen::Ui::BindableList;

namespace {

// Legend: the list before, the change, the events raised in order, the list after.
struct ListCase {
    // It becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from the other cases.
    const char* name;
    std::vector<std::string> before;
    std::function<void(Pebblefen::Ui::BindableList<std::string>&)> change;
    std::vector<std::string> events;
    std::vector<std::string> after;
};

// Each case runs one change on a filled list while handlers write down, as text, what they are
// told. Comparing that text checks the kind, the index and the order of the events together.
class ListEvents : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListEvents, RaiseAfterTheChange) {
    const auto& c = GetParam();
    Pebblefen::Ui::BindableList<std::string> list;
    // The list is filled before any handler is attached, so this Replace leaves no trace in the
    // events.
    list.Replace(c.before);
    std::vector<std::string> events;
    // The text is read from the list when the event arrives. An entry such as "changed xyzw"
    // therefore proves that the change was already made, and that a handler may enumerate the
    // list.
    auto contents = [&] {
        std::string s;
        for (auto& item : list) s += item;
        return s;
    };
    // Added and removed are single slots set by assignment, so a second assignment replaces the
    // first. Modified and changed take many subscribers.
    list.OnItemAdded = [&](const std::string& item, int index) {
        events.push_back("added " + item + " " + std::to_string(index));
    };
    list.OnItemRemoved = [&](const std::string& item, int index) {
        events.push_back("removed " + item + " " + std::to_string(index));
    };
    auto offModified =
        list.OnItemModified.Subscribe([&](int index) { events.push_back("modified " + std::to_string(index)); });
    auto offChanged = list.OnListChanged.Subscribe([&] { events.push_back("changed " + contents()); });
    c.change(list);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(list.Items(), c.after);
}

// A change to one item raises its own event first and "changed" second, while a Remove that finds
// nothing raises neither. ItemModified passes its index on unchecked, even 7 in a list of two.
// Clear raises "changed" on an empty list too, with no text after the space.
INSTANTIATE_TEST_SUITE_P(
    Changes, ListEvents,
    ::testing::Values(
        ListCase{"AddToThree",
                 {"x", "y", "z"},
                 [](auto& l) { l.Add("w"); },
                 {"added w 3", "changed xyzw"},
                 {"x", "y", "z", "w"}},
        ListCase{"InsertInFront", {"x"}, [](auto& l) { l.Insert(0, "w"); }, {"added w 0", "changed wx"}, {"w", "x"}},
        ListCase{"RemoveAtZero", {"x", "y"}, [](auto& l) { l.RemoveAt(0); }, {"removed x 0", "changed y"}, {"y"}},
        ListCase{"RemoveFound",
                 {"x", "y"},
                 [](auto& l) { EXPECT_TRUE(l.Remove("y")); },
                 {"removed y 1", "changed x"},
                 {"x"}},
        ListCase{"RemoveAbsent", {"x"}, [](auto& l) { EXPECT_FALSE(l.Remove("q")); }, {}, {"x"}},
        ListCase{"WriteItem", {"x", "y"}, [](auto& l) { l.Set(1, "q"); }, {"modified 1", "changed xq"}, {"x", "q"}},
        ListCase{"ItemModifiedUnchecked",
                 {"x", "y"},
                 [](auto& l) { l.ItemModified(7); },
                 {"modified 7", "changed xy"},
                 {"x", "y"}},
        ListCase{"ClearEmpty", {}, [](auto& l) { l.Clear(); }, {"changed "}, {}},
        ListCase{"ReplaceWithTheSame",
                 {"x", "y"},
                 [](auto& l) {
                     // Replace raises a single "changed" with no event per item, and does so even
                     // when the contents stay equal.
                     l.Replace({"x", "y"});
                 },
                 {"changed xy"},
                 {"x", "y"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(BindableList, AnIndexOutsideTheListFailsBeforeAnythingChanges) {
    Pebblefen::Ui::BindableList<std::string> list;
    list.Replace({"x", "y"});
    int events = 0;
    auto off = list.OnListChanged.Subscribe([&] { ++events; });
    // Insert accepts 0 up to the count, so 3 is out of range for two items. RemoveAt, Set and
    // reading need an existing item, so for them 2 is already too far.
    EXPECT_THROW(list.Insert(3, "q"), std::out_of_range);
    EXPECT_THROW(list.RemoveAt(2), std::out_of_range);
    EXPECT_THROW(list.Set(-1, "q"), std::out_of_range);
    EXPECT_THROW(static_cast<void>(list[2]), std::out_of_range);
    list.Insert(2, "z");  // Count itself is a valid place to insert
    // A count of 1 shows that the failed calls raised nothing and only the valid insert did.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"x", "y", "z"}));
}

TEST(BindableList, ChangingTheContentsWhileEnumeratingFailsAtTheNextStepButItemModifiedDoesNot) {
    Pebblefen::Ui::BindableList<std::string> list;
    list.Replace({"x", "y", "z"});
    // Add itself succeeds while "x" is visited, and the throw comes when the loop steps on. The
    // list therefore keeps "w" and has four items from here.
    EXPECT_THROW(for (auto& item : list) if (item == "x") list.Add("w"), std::logic_error);
    int seen = 0;
    for (auto& item : list) {
        // ItemModified leaves the contents as they are, so it does not upset the enumeration.
        list.ItemModified(0);
        seen += !item.empty();
    }
    EXPECT_EQ(seen, 4);
}

TEST(BindableList, FindsByPredicateAndHandlersRunInTheOrderAdded) {
    Pebblefen::Ui::BindableList<std::string> list;
    list.Replace({"oak", "elm"});
    EXPECT_EQ(list.FindIndex([](const std::string& s) { return s[0] == 'e'; }), 1);
    EXPECT_EQ(list.IndexOf("ash"), -1);
    std::string order;
    auto first = list.OnListChanged.Subscribe([&] { order += "1"; });
    auto second = list.OnListChanged.Subscribe([&] { order += "2"; });
    list.Clear();
    first();
    list.Clear();
    // The first Clear adds "12". Once the first handler is removed, the second Clear adds only
    // "2", though the list was already empty.
    EXPECT_EQ(order, "122");
}

}  // namespace

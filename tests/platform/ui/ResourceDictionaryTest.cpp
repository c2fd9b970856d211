// The declarative views' text dictionaries: values per configuration, the selected one, notices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ResourceDictionary.h"

namespace {

TEST(ResourceDictionaryTest, GivesTheSelectedConfigurationsValues) {
    Engine::ResourceDictionary d;
    d.SetResource("HELLO", "Hello", "en");
    d.SetResource("HELLO", "Hallo", "de");
    EXPECT_FALSE(d.Get("HELLO"));
    d.SelectConfiguration("de");
    EXPECT_EQ(d.Get("HELLO"), "Hallo");
    EXPECT_FALSE(d.Get("BYE"));
    EXPECT_EQ(d.Count("en"), 1u);
}

TEST(ResourceDictionaryTest, TellsObserversWhatChangedOrEverythingWhenForced) {
    Engine::ResourceDictionary d;
    d.SelectConfiguration("en");
    std::vector<std::vector<std::string>> heard;
    auto owner = std::make_shared<int>(0);
    d.AddObserver(
        [&](const Engine::ResourceDictionary&, const std::vector<std::string>& keys) { heard.push_back(keys); }, owner);
    d.SetResource("A", "1", "en");
    d.SetResource("B", "2", "en");
    d.NotifyObservers(false);
    d.SetResource("A", "1", "en");  // the same value: no change
    d.NotifyObservers(false);
    d.NotifyObservers(true);
    owner.reset();  // its owner gone, the observer hears no more
    d.SetResource("C", "3", "en");
    d.NotifyObservers(true);
    const std::vector<std::vector<std::string>> expected{{"A", "B"}, {"A", "B"}};
    EXPECT_EQ(heard, expected);
}

}  // namespace

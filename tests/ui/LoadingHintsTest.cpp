// The loading screen's hints: which lines of the hint file count, and which hint a level gets.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "ui/widgets/LoadingHints.h"

namespace {

using Hint = Pebblefen::Ui::LoadingHints::Hint;
using Pebblefen::Ui::LoadingHints;

TEST(LoadingHints, TheHintFileKeepsLinesWithALowestLevel) {
    struct Case {
        const char* line;
        std::vector<Hint> hints;
    };
    const Case cases[] = {
        {"key,minLevel,maxLevel", {}},  // the header: no integer
        {"HINT_A,1,5", {{"HINT_A", 1, 5}}},
        {"  HINT_A , 3 , 7 \r", {{"HINT_A", 3, 7}}},  // trimmed, a Windows line end
        {"HINT_A,3", {{"HINT_A", 3, INT_MAX}}},       // two fields: no upper level
        {"HINT_A,3,lots", {{"HINT_A", 3, INT_MAX}}},  // no integer: no upper level
        {"HINT_A,3,", {{"HINT_A", 3, INT_MAX}}},
        {"HINT_A,three,5", {}},
        {"HINT_A", {}},
        {"", {}},
        {"HINT_A,2.5,9", {}},
        {"HINT_A,1,5,extra", {{"HINT_A", 1, 5}}},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadingHints::ParseHints(c.line), c.hints) << c.line;
    EXPECT_EQ(LoadingHints::ParseHints("key,min,max\nA,1,5\nB,3\n").size(), 2u);
}

TEST(LoadingHints, ALevelGetsTheHintsOfItsRangeNotTheLastOneWhileAnotherFits) {
    const auto hints = LoadingHints::ParseHints("A,1,5\nB,3\nC,6,8\nNOTEXT,1\n");
    auto hasText = [](const std::string& key) { return key != "NOTEXT"; };
    using Keys = std::vector<std::string>;
    struct Case {
        int level;
        const char* last;
        Keys keys;
    };
    const Case cases[] = {
        {4, "", {"A", "B"}},  {4, "A", {"B"}},  // A was shown last: B
        {4, "C", {"A", "B"}}, {1, "A", {"A"}},  // the only one fits: shown again
        {6, "", {"B", "C"}},  {9, "B", {"B"}},  // B is open-ended
        {0, "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadingHints::Candidates(hints, c.level, c.last, hasText), c.keys) << c.level;
}

}  // namespace

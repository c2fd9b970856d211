// The game's list and map helpers: a list used as a stack, filling a map from another, and
// lookups with a fallback.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Extensions.h"

namespace {

using Pebblefen::Core::Extensions;

// Despite its name, Dequeue takes from the back, so c comes out of a, b, c. The item is also
// removed from the caller's list.
TEST(CollectionExtensionsTest, DequeueTakesTheLastItem) {
    std::vector<std::string> list{"a", "b", "c"};
    EXPECT_EQ(Extensions::Dequeue(list), "c");
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
}

TEST(CollectionExtensionsTest, DequeueOfAnEmptyListThrows) {
    std::vector<int> empty;
    // Written out instead of using EXPECT_THROW because the exact message is checked too.
    try {
        Extensions::Dequeue(empty);
        FAIL() << "an empty list gave an item";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Attempting to pop item on empty list.");
    }
}

// Key 1 is in both maps and keeps x; key 2 is missing and is added.
TEST(CollectionExtensionsTest, MergeAddsOnlyMissingKeys) {
    std::map<int, std::string> target{{1, "x"}};
    Extensions::Merge(target, std::map<int, std::string>{{1, "y"}, {2, "z"}});
    EXPECT_EQ(target, (std::map<int, std::string>{{1, "x"}, {2, "z"}}));
}

TEST(CollectionExtensionsTest, TryGetDefaultValueFallsBackOnlyForMissingKeys) {
    const std::map<std::string, int> counts{{"wood", 3}, {"zero", 0}};
    EXPECT_EQ(Extensions::TryGetDefaultValue(counts, "wood", 7), 3);
    // A stored 0 is a real value and must come back as 0. The fallback depends on the key being
    // absent, not on what is stored.
    EXPECT_EQ(Extensions::TryGetDefaultValue(counts, "zero", 7), 0);
    EXPECT_EQ(Extensions::TryGetDefaultValue(counts, "stone", 7), 7);
}

}  // namespace

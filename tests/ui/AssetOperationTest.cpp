// Load handles: completion once, groups that wait for all their members, and release.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/ui/AssetOperation.h"

using Pebblefen::Framework::Ui::AssetOperation;

namespace {

// Drives load handles by hand through success, failure, grouping and release, and checks what
// callbacks and queries report after every step. A handle starts with an address, gets its
// callbacks, and is then settled with Succeed or Fail; a later attempt to settle it changes
// nothing. Failures travel as exception pointers, so this helper wraps a plain message that
// ErrorMessage can give back.
std::exception_ptr Failure(const char* message) { return std::make_exception_ptr(std::runtime_error(message)); }

TEST(AssetOperationTest, CompletesOnceAndAnswersLateCallbacksAtOnce) {
    auto op = AssetOperation::Start("GameData");
    std::vector<std::string> calls;
    op.OnCompleted(
        [&](const AssetOperation& done) { calls.push_back("first " + std::to_string(*done.ResultAs<int>())); });
    EXPECT_FALSE(op.IsDone());
    EXPECT_FLOAT_EQ(op.PercentComplete(), 0.0f);

    op.Succeed(std::type_index(typeid(int)), std::make_shared<int>(7));
    op.Fail(Failure("too late"));  // a completed load stays as it is
    op.OnCompleted([&](const AssetOperation&) { calls.push_back("late"); });

    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "late"}));
    EXPECT_TRUE(op.Succeeded());
    // The result was stored under the type index of int, so a request for another type gives null
    // instead of a wrongly cast pointer.
    EXPECT_EQ(op.ResultAs<double>(), nullptr);  // not a double
}

TEST(AssetOperationTest, AGroupCompletesWhenEveryMemberHasAndCarriesTheFirstFailure) {
    auto a = AssetOperation::Start("A"), b = AssetOperation::Start("B"), c = AssetOperation::Start("C");
    auto group = AssetOperation::Group({a, b, c, Pebblefen::Framework::Ui::AssetOperation()}, "Preload");
    int completions = 0;
    group.OnCompleted([&](const AssetOperation&) { ++completions; });

    EXPECT_FLOAT_EQ(group.PercentComplete(), 0.25f);  // the empty handle counts as done
    b.Fail(Failure("B is broken"));
    // A failed member counts towards progress like a successful one: b and the empty handle are
    // done, 2 / 4 = 0.5.
    EXPECT_FLOAT_EQ(group.PercentComplete(), 0.5f);
    a.Succeed(std::type_index(typeid(int)), std::make_shared<int>(1));
    // b's failure does not end the group early; c is still pending.
    EXPECT_FALSE(group.IsDone());
    c.Fail(Failure("C is broken"));

    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(group.Failed());
    // c failed after b, and its message does not replace the one already kept.
    EXPECT_EQ(group.ErrorMessage(), "B is broken");
    EXPECT_FLOAT_EQ(group.PercentComplete(), 1.0f);
}

TEST(AssetOperationTest, AnEmptyGroupHasSucceededAlready) {
    auto group = AssetOperation::Group({}, "Nothing");
    EXPECT_TRUE(group.Succeeded());
    EXPECT_FLOAT_EQ(group.PercentComplete(), 1.0f);
}

TEST(AssetOperationTest, ReleasingAnUnfinishedLoadFailsItSoNobodyWaitsForever) {
    auto op = AssetOperation::Start("Atlas/Items");
    std::string seen;
    op.OnCompleted([&](const AssetOperation& done) { seen = done.ErrorMessage(); });
    op.Release();
    // Release runs the waiting callback before it returns, and the message carries the address
    // given to Start.
    EXPECT_EQ(seen, "Load of 'Atlas/Items' was released before it finished");
    EXPECT_TRUE(op.WasReleased());
    EXPECT_FALSE(op.IsValid());

    op.Succeed(std::type_index(typeid(int)), std::make_shared<int>(1));  // arrives after the release
    EXPECT_EQ(op.Result(), nullptr);
}

TEST(AssetOperationTest, ReleasingALoadedAssetLetsGoOfIt) {
    auto op = AssetOperation::Start("GameData");
    auto object = std::make_shared<int>(3);
    op.Succeed(std::type_index(typeid(int)), object);
    op.Release();
    EXPECT_EQ(op.Result(), nullptr);
    // Succeed had given the handle a share of the object; after Release the local pointer is the
    // sole owner.
    EXPECT_EQ(object.use_count(), 1);
    // Release drops the object but keeps the outcome of a load that had finished.
    EXPECT_TRUE(op.Succeeded());
}

}  // namespace

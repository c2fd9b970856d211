// The "visible" conditions of dialog choices: what they may say, and everything they may not.
#include <gtest/gtest.h>

#include <string>

#include "platform/story/ConditionEvaluator.h"

namespace {

using Story::ConditionError;
using Story::ConditionEvaluator;
using Story::ConditionValue;

// A player who has cleared the door (task "Door", done twice) and is working on "Oven".
ConditionEvaluator TaskQueries() {
    ConditionEvaluator e;
    // Accepts exactly one argument, which must hold a string, and otherwise throws ConditionError.
    // That text is what the Refused row for Task.IsCompleted(3) looks for, so that error comes
    // from the query itself and not from the parser. The queries below capture this helper by
    // copy, so they stay valid after this function returns.
    auto arg = [](std::span<const ConditionValue> args) {
        if (args.size() != 1 || !std::holds_alternative<std::string>(args[0]))
            throw ConditionError("expects a task id");
        return std::get<std::string>(args[0]);
    };
    e.AddQuery("Task.IsCompleted", [arg](auto args) -> ConditionValue { return arg(args) == "Door"; });
    e.AddQuery("Task.IsActive", [arg](auto args) -> ConditionValue { return arg(args) == "Oven"; });
    // Counts are given as doubles, so a condition may compare them with whole or fractional
    // literals: 2.0 <= 2.5 holds for "Door", and 0.0 > -1 holds for "Oven".
    e.AddQuery("Task.Count", [arg](auto args) -> ConditionValue { return arg(args) == "Door" ? 2.0 : 0.0; });
    return e;
}

struct Holds {
    const char* condition;
    bool result;
};

class Conditions : public testing::TestWithParam<Holds> {};

TEST_P(Conditions, EvaluateToTheirValue) {
    EXPECT_EQ(TaskQueries().Evaluate(GetParam().condition), GetParam().result) << GetParam().condition;
}

// The rows rest on the answers of TaskQueries. For example, (IsCompleted("Oven") ||
// IsActive("Oven")) && Count("Door") > 2 becomes (false || true) && 2 > 2, which is false. The raw
// strings let a condition carry its own quotes, and in the "a\"b" row the backslashes reach the
// evaluator as escapes.
INSTANTIATE_TEST_SUITE_P(
    ConditionEvaluator, Conditions,
    testing::Values(Holds{"true", true}, Holds{"false", false}, Holds{"!false", true}, Holds{"!!true", true},
                    Holds{R"(Task.IsCompleted("Door"))", true}, Holds{R"(Task.IsCompleted("Oven"))", false},
                    Holds{R"(!Task.IsCompleted("Oven"))", true},
                    Holds{R"(Task.IsCompleted("Door") && Task.IsActive("Oven"))", true},
                    Holds{R"(Task.IsCompleted("Oven") || Task.IsActive("Door"))", false},
                    Holds{R"(Task.IsCompleted("Oven") || Task.IsActive("Oven") && Task.Count("Door") == 2)", true},
                    Holds{R"((Task.IsCompleted("Oven") || Task.IsActive("Oven")) && Task.Count("Door") > 2)", false},
                    Holds{R"(Task.Count("Door") >= 2)", true}, Holds{R"(Task.Count("Door") < 2)", false},
                    Holds{R"(Task.Count("Door") <= 2.5)", true}, Holds{R"(Task.Count("Oven") != 0)", false},
                    Holds{R"(Task.Count("Oven") > -1)", true}, Holds{R"("a" == "a")", true},
                    Holds{R"("a\"b" != "a\"b")", false}, Holds{"  ( ( true ) )  ", true},
                    Holds{R"(Task.IsCompleted("Door")==true)", true}));

// A row passes when `says` occurs somewhere in the message, so the rest of the wording may change
// without breaking the test.
struct Refused {
    const char* condition;
    const char* says;
};

class RefusedConditions : public testing::TestWithParam<Refused> {};

// FAIL records the failure and returns, so an accepted condition can't pass unnoticed. Only
// ConditionError is caught; an exception of another type leaves the body and gtest counts it as a
// failure.
TEST_P(RefusedConditions, AreNamedErrors) {
    try {
        TaskQueries().Evaluate(GetParam().condition);
        FAIL() << "accepted " << GetParam().condition;
    } catch (const ConditionError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
    }
}

// The refusals come from different stages. "3" is a good value but not a bool as the final result,
// "x = true" already fails at the name x, and "true && 1" shows that the right operand must be a
// bool too. Mixed types can't be compared at all, while two strings can be tested for equality but
// not ordered.
INSTANTIATE_TEST_SUITE_P(
    ConditionEvaluator, RefusedConditions,
    testing::Values(Refused{"", "expected a value"}, Refused{"3", "needs a bool"}, Refused{R"("yes")", "needs a bool"},
                    Refused{R"(Task.Delete("Door"))", "unknown name 'Task.Delete'"},
                    Refused{R"(System.Exit(1))", "unknown name"}, Refused{"Task", "unknown name"},
                    Refused{R"(Task.IsCompleted)", "expected '('"},
                    Refused{R"(Task.IsCompleted(Task.IsActive("Oven")))", "arguments must be literals"},
                    Refused{R"(Task.Count("Door") + 1 > 2)", "unexpected '+'"}, Refused{"x = true", "unknown name 'x'"},
                    Refused{"true;false", "unexpected ';'"}, Refused{"(true", "expected ')'"},
                    Refused{R"("open)", "unterminated string"}, Refused{R"(Task.Count("Door") > "2")", "can't compare"},
                    Refused{R"("a" < "b")", "can't order"}, Refused{"!3", "needs a bool"},
                    Refused{"true && 1", "needs a bool"}, Refused{R"(Task.IsCompleted(3))", "expects a task id"}));

TEST(ConditionEvaluator, RefusesConditionsTooLongOrTooDeep) {
    ConditionEvaluator e = TaskQueries();
    EXPECT_THROW(e.Evaluate(std::string(40, '(') + "true" + std::string(40, ')')), ConditionError);
    EXPECT_THROW(e.Evaluate(std::string(40, '!') + "true"), ConditionError);
    // Grows by eight characters a turn and stops at the first length above kMaxLength. The
    // condition stays well formed.
    std::string longOne = "true";
    while (longOne.size() <= ConditionEvaluator::kMaxLength) longOne += " && true";
    EXPECT_THROW(e.Evaluate(longOne), ConditionError);
    // Twenty levels still pass where forty are refused, so the nesting limit must stay between
    // them. The same evaluator is used again here, which shows that the three refusals before it
    // left it usable.
    EXPECT_TRUE(e.Evaluate(std::string(20, '(') + "true" + std::string(20, ')')));
}

}  // namespace

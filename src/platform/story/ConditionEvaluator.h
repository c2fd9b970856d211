#pragma once
// The small language of "visible" conditions on dialog choices, evaluated to a bool. It knows
// literals, comparisons, !, && and || with parentheses, and the named queries the caller adds
// ("Task.IsCompleted", ...); nothing else is accepted, so a condition in the story can only ask.
//
//   condition  := or
//   or         := and { "||" and }
//   and        := not { "&&" not }
//   not        := "!" not | comparison
//   comparison := operand [ ( "==" | "!=" | "<" | "<=" | ">" | ">=" ) operand ]
//   operand    := "(" or ")" | literal | query
//   query      := name { "." name } "(" [ literal { "," literal } ] ")"
//   literal    := number | string | "true" | "false"
//
// Numbers are decimal ("3", "-1", "2.5"), strings are in double quotes (\" and \\ escape).
// !, && and || take bools; <, <=, >, >= take numbers; == and != take two of one kind. The whole
// condition must be a bool. Anything outside this throws ConditionError naming the condition and
// what was wrong.
#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace Story {

class ConditionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using ConditionValue = std::variant<bool, double, std::string>;

class ConditionEvaluator {
public:
    using Query = std::function<ConditionValue(std::span<const ConditionValue> args)>;
    // Longer conditions, or deeper nesting, are refused.
    static constexpr std::size_t kMaxLength = 1000;
    static constexpr int kMaxDepth = 32;

    // name: the dotted name the condition calls ("Task.Count").
    void AddQuery(const std::string& name, Query query);
    bool Evaluate(std::string_view condition) const;

private:
    std::map<std::string, Query, std::less<>> queries_;
};

}  // namespace Story

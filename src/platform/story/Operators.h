#pragma once
// The story's built-in operators and functions ("+", "==", "MIN", "FLOOR", ...): what compiled
// ink calls a native function. Operands of different kinds are coerced to the highest kind
// first (Bool < Int < Float < String), as the reference runtime does.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/story/InkValue.h"

namespace Story {

enum class Operator : std::uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    Mod,
    Negate,
    Equal,
    Greater,
    Less,
    GreaterOrEqual,
    LessOrEqual,
    NotEqual,
    Not,
    And,
    Or,
    Min,
    Max,
    Pow,
    Floor,
    Ceiling,
    ToInt,
    ToFloat,
    Has,
    Hasnt,
};

struct OperatorInfo {
    Operator op;
    int arity;
    std::string_view name;
};

// The operator a compiled name stands for; none for names that are not operators.
std::optional<OperatorInfo> FindOperator(std::string_view name);
// True for the list operators ("LIST_COUNT", "^", ...), which this runtime does not run.
bool IsListOperator(std::string_view name);
std::string_view OperatorName(Operator op);

// Applies op to its operands (in the order they were pushed); throws RuntimeError for operands
// the operator does not take ("Cannot perform operation < on String").
InkValue ApplyOperator(Operator op, std::span<const InkValue> operands);

}  // namespace Story

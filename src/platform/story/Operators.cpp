/*
 * Evaluates the story's built-in operators on InkValues. FindOperator turns a compiled name into
 * an entry of one constant table, and ApplyOperator does the work: it refuses void and tag
 * operands, casts the rest to the highest kind among them and hands numbers or strings to the
 * helper for that kind. Divert targets are compared in ApplyOperator itself. An operator that does
 * not fit the kind ends in Unsupported, which throws RuntimeError. Nothing here keeps state
 * between calls.
 */
#include "platform/story/Operators.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/story/Path.h"
#include "platform/story/StoryError.h"

namespace Story {

namespace {

// OperatorName uses the enum value as an index into this table, so the entries must stand in the
// order of Operator's enumerators; a new operator goes in at the same place in both.
constexpr std::array<OperatorInfo, 24> kOperators{{
    {Operator::Add, 2, "+"},          {Operator::Subtract, 2, "-"},
    {Operator::Multiply, 2, "*"},     {Operator::Divide, 2, "/"},
    {Operator::Mod, 2, "%"},          {Operator::Negate, 1, "_"},
    {Operator::Equal, 2, "=="},       {Operator::Greater, 2, ">"},
    {Operator::Less, 2, "<"},         {Operator::GreaterOrEqual, 2, ">="},
    {Operator::LessOrEqual, 2, "<="}, {Operator::NotEqual, 2, "!="},
    {Operator::Not, 1, "!"},          {Operator::And, 2, "&&"},
    {Operator::Or, 2, "||"},          {Operator::Min, 2, "MIN"},
    {Operator::Max, 2, "MAX"},        {Operator::Pow, 2, "POW"},
    {Operator::Floor, 1, "FLOOR"},    {Operator::Ceiling, 1, "CEILING"},
    {Operator::ToInt, 1, "INT"},      {Operator::ToFloat, 1, "FLOAT"},
    {Operator::Has, 2, "?"},          {Operator::Hasnt, 2, "!?"},
}};

// Being noreturn lets the switches below end in a default that calls this, with no return after
// it.
[[noreturn]] void Unsupported(Operator op, InkValue::Kind kind) {
    throw RuntimeError("Cannot perform operation " + std::string(OperatorName(op)) + " on " + ToString(kind));
}

// A computed number: NaN has no value in the story (the reference runtime fails on it too).
InkValue Checked(Operator op, InkValue v) {
    // Only NaN is refused: 0 / 0 and 5 % 0 throw here, while an infinity passes.
    if (std::isnan(v.Number())) {
        throw RuntimeError("Operation " + std::string(OperatorName(op)) + " gave no number (division by zero?)");
    }
    return v;
}

InkValue NumberBinary(Operator op, InkValue::Kind kind, double x, double y) {
    bool isInt = kind == InkValue::Kind::Int;
    switch (op) {
        case Operator::Add: return Checked(op, InkValue::Number(x + y));
        case Operator::Subtract: return Checked(op, InkValue::Number(x - y));
        case Operator::Multiply: return Checked(op, InkValue::Number(x * y));
        // Int division rounds down, not towards zero: 7 / 2 is 3 and -7 / 2 is -4. One Float
        // operand makes the kind Float, and 7 / 2.0 is 3.5.
        case Operator::Divide: return Checked(op, InkValue::Number(isInt ? std::floor(x / y) : x / y));
        // The result takes the sign of x: -7 % 3 is -1.
        case Operator::Mod: return Checked(op, InkValue::Number(std::fmod(x, y)));
        case Operator::Equal: return InkValue::Bool(x == y);
        case Operator::Greater: return InkValue::Bool(x > y);
        case Operator::Less: return InkValue::Bool(x < y);
        case Operator::GreaterOrEqual: return InkValue::Bool(x >= y);
        case Operator::LessOrEqual: return InkValue::Bool(x <= y);
        case Operator::NotEqual: return InkValue::Bool(x != y);
        // Both operands are already evaluated by now, so the story gets no short-circuiting.
        case Operator::And: return InkValue::Bool(x != 0 && y != 0);
        case Operator::Or: return InkValue::Bool(x != 0 || y != 0);
        case Operator::Min: return InkValue::Number(std::min(x, y));
        case Operator::Max: return InkValue::Number(std::max(x, y));
        case Operator::Pow: return Checked(op, InkValue::Number(std::pow(x, y)));
        default: Unsupported(op, kind);
    }
}

// Unary operators keep a Float a Float (so FLOOR(2.5) is the Float 2, and "not" of a Float is
// the Float 1 or 0); on an Int they give what the result is.
InkValue NumberUnary(Operator op, InkValue::Kind kind, double x) {
    bool isFloat = kind == InkValue::Kind::Float;
    auto keep = [&](double r) { return Checked(op, isFloat ? InkValue::Float(r) : InkValue::Number(r)); };
    switch (op) {
        case Operator::Negate: return keep(-x);
        case Operator::Not: return isFloat ? InkValue::Float(x == 0 ? 1 : 0) : InkValue::Bool(x == 0);
        case Operator::Floor: return keep(isFloat ? std::floor(x) : x);
        case Operator::Ceiling: return keep(isFloat ? std::ceil(x) : x);
        // Rounds down as well, so INT(-2.5) is -3; unlike FLOOR, the result is not forced to stay
        // a Float.
        case Operator::ToInt: return Checked(op, InkValue::Number(isFloat ? std::floor(x) : x));
        case Operator::ToFloat: return Checked(op, InkValue::Float(x));
        default: Unsupported(op, kind);
    }
}

InkValue StringBinary(Operator op, const std::string& x, const std::string& y) {
    switch (op) {
        case Operator::Add: return InkValue::String(x + y);
        case Operator::Equal: return InkValue::Bool(x == y);
        case Operator::NotEqual: return InkValue::Bool(x != y);
        // A case-sensitive substring search; an empty y is found in any x.
        case Operator::Has: return InkValue::Bool(x.find(y) != std::string::npos);
        case Operator::Hasnt: return InkValue::Bool(x.find(y) == std::string::npos);
        default: Unsupported(op, InkValue::Kind::String);
    }
}

}  // namespace

std::optional<OperatorInfo> FindOperator(std::string_view name) {
    for (const OperatorInfo& info : kOperators) {
        if (info.name == name) return info;
    }
    return std::nullopt;
}

// None of these names is in kOperators, so this test is what tells a list operator from an unknown
// name after FindOperator found nothing.
bool IsListOperator(std::string_view name) {
    return name == "L^" || name == "LIST_MIN" || name == "LIST_MAX" || name == "LIST_ALL" || name == "LIST_COUNT" ||
           name == "LIST_VALUE" || name == "LIST_INVERT";
}

std::string_view OperatorName(Operator op) { return kOperators[static_cast<std::size_t>(op)].name; }

InkValue ApplyOperator(Operator op, std::span<const InkValue> operands) {
    // Starting from Int lifts Bools to numbers: true + true is computed as 1 + 1 and gives 2.
    InkValue::Kind kind = InkValue::Kind::Int;
    for (const InkValue& v : operands) {
        if (v.IsVoid()) {
            throw RuntimeError("Attempting to perform " + std::string(OperatorName(op)) +
                               " on a void value. Did you forget to \"return\" a value from a function you called "
                               "here?");
        }
        if (v.IsTag()) throw RuntimeError("Attempting to perform " + std::string(OperatorName(op)) + " on a tag");
        // std::max relies on InkValue::Kind being declared from lowest to highest rank. Void and
        // tag are refused first, or one of them could become the common kind.
        kind = std::max(kind, v.GetKind());
    }
    // One operand means unary; otherwise the first two are read, so the caller must not pass an
    // empty span. A binary operator given one number, or a unary one given two, reaches a default
    // branch and throws.
    if (operands.size() == 1) {
        InkValue a = operands[0].CastTo(kind);
        if (kind == InkValue::Kind::Int || kind == InkValue::Kind::Float) return NumberUnary(op, kind, a.Number());
        Unsupported(op, kind);
    }
    InkValue a = operands[0].CastTo(kind);
    InkValue b = operands[1].CastTo(kind);
    switch (kind) {
        case InkValue::Kind::Int:
        case InkValue::Kind::Float: return NumberBinary(op, kind, a.Number(), b.Number());
        case InkValue::Kind::String: return StringBinary(op, a.Text(), b.Text());
        case InkValue::Kind::DivertTarget:
            // Targets are parsed before they are compared, so two spellings of one position are
            // equal: "knot.00" and "knot.0" both end in index 0.
            if (op == Operator::Equal) return InkValue::Bool(Path(a.Text()) == Path(b.Text()));
            if (op == Operator::NotEqual) return InkValue::Bool(!(Path(a.Text()) == Path(b.Text())));
            Unsupported(op, kind);
        default: Unsupported(op, kind);
    }
}

}  // namespace Story

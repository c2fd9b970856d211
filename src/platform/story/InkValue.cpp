/*
 * Holds one story value as a kind plus a number, a text and a context index, of which each kind
 * uses only some. Bool, Int and Float all keep their value in the same double, so casts among them
 * mostly just change the kind. The As... readers are strict and throw StoryError on a wrong kind,
 * while IsTruthy and CastTo follow the story's own rules and throw RuntimeError. Text for output
 * goes through ToText, which leaves numbers to FormatNumber.
 */
#include "platform/story/InkValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/story/StoryError.h"

namespace Story {

InkValue::InkValue(Kind kind, double number, std::string text, int contextIndex)
    : kind_(kind), number_(number), text_(std::move(text)), contextIndex_(contextIndex) {}

InkValue InkValue::Bool(bool b) { return {Kind::Bool, b ? 1.0 : 0.0}; }

InkValue InkValue::Int(double n) { return {Kind::Int, n}; }

InkValue InkValue::Float(double n) { return {Kind::Float, n}; }

// Whole results become Int and the rest Float: 3.0 gives Int 3, 2.5 stays Float. The isfinite test
// is needed because trunc(infinity) equals infinity, which would otherwise count as whole.
InkValue InkValue::Number(double n) { return std::isfinite(n) && std::trunc(n) == n ? Int(n) : Float(n); }

InkValue InkValue::String(std::string s) { return {Kind::String, 0, std::move(s)}; }

InkValue InkValue::DivertTarget(std::string path) { return {Kind::DivertTarget, 0, std::move(path)}; }

InkValue InkValue::VariablePointer(std::string name, int contextIndex) {
    return {Kind::VariablePointer, 0, std::move(name), contextIndex};
}

InkValue InkValue::Void() { return {Kind::Void, 0}; }

InkValue InkValue::Tag(std::string text) { return {Kind::Tag, 0, std::move(text)}; }

bool InkValue::AsBool() const {
    if (kind_ == Kind::Bool || IsNumber()) return number_ != 0;
    throw StoryError(std::string("Expected a bool, got a ") + Story::ToString(kind_));
}

std::int64_t InkValue::AsInt() const {
    if (IsNumber() || kind_ == Kind::Bool) {
        // Converting a double outside the int64 range is undefined behaviour, so the limit sits
        // slightly below the largest int64, about 9.22e18. The cast drops the fraction towards
        // zero: 2.9 gives 2 and -2.9 gives -2.
        if (!std::isfinite(number_) || std::fabs(number_) > 9.2e18)
            throw StoryError("Number out of range: " + ToText());
        return static_cast<std::int64_t>(number_);
    }
    throw StoryError(std::string("Expected a number, got a ") + Story::ToString(kind_));
}

double InkValue::AsFloat() const {
    if (IsNumber() || kind_ == Kind::Bool) return number_;
    throw StoryError(std::string("Expected a number, got a ") + Story::ToString(kind_));
}

const std::string& InkValue::AsString() const {
    if (kind_ == Kind::String) return text_;
    throw StoryError(std::string("Expected a string, got a ") + Story::ToString(kind_));
}

std::string InkValue::ToText() const {
    switch (kind_) {
        case Kind::Bool: return number_ != 0 ? "true" : "false";
        case Kind::Int:
        case Kind::Float: return FormatNumber(number_);
        case Kind::String: return text_;
        case Kind::DivertTarget: return "DivertTargetValue(" + text_ + ")";
        case Kind::VariablePointer: return "VariablePointerValue(" + text_ + ")";
        case Kind::Void: return "";
        case Kind::Tag: return "# " + text_;
    }
    return {};
}

bool InkValue::IsTruthy() const {
    switch (kind_) {
        case Kind::Bool:
        case Kind::Int:
        case Kind::Float: return number_ != 0;
        // Only the empty string is false; "0" and "false" both count as true.
        case Kind::String: return !text_.empty();
        case Kind::DivertTarget:
            throw RuntimeError("Shouldn't use a divert target (to " + text_ +
                               ") as a conditional value. Did you intend a function call 'likeThis()' or a read count "
                               "check 'likeThis'? (no arrows)");
        case Kind::VariablePointer: throw RuntimeError("Shouldn't be checking the truthiness of a variable pointer");
        case Kind::Void:
        case Kind::Tag: return false;
    }
    return false;
}

InkValue InkValue::CastTo(Kind kind) const {
    // Returns a copy for the same kind, including those that can't be cast to anything else, so
    // the switch below sees only real changes of kind.
    if (kind == kind_) return *this;
    // Builds the exception without throwing it; each throw stands in the switch, so no path there
    // runs off the end without a value.
    auto bad = [&] {
        return RuntimeError("Can't cast " + ToText() + " from " + Story::ToString(kind_) + " to " +
                            Story::ToString(kind));
    };
    switch (kind_) {
        case Kind::Bool:
        case Kind::Int:
        case Kind::Float:
            if (kind == Kind::Bool) return Bool(number_ != 0);
            if (kind == Kind::Int) return Int(kind_ == Kind::Bool ? (number_ != 0 ? 1 : 0) : number_);
            if (kind == Kind::Float) return Float(number_);
            if (kind == Kind::String) return String(ToText());
            throw bad();
        case Kind::String:
            // Only reached for a String among lower kinds, which the coercion order rules out.
            throw bad();
        default: throw bad();
    }
}

// Kinds must match exactly: Int 1 equals neither Float 1 nor Bool true. All fields can be compared
// because the factories give the fields a kind doesn't use the same values every time. A NaN is
// unequal even to itself.
bool InkValue::operator==(const InkValue& o) const {
    if (kind_ != o.kind_) return false;
    return number_ == o.number_ && text_ == o.text_ && contextIndex_ == o.contextIndex_;
}

const char* ToString(InkValue::Kind kind) {
    switch (kind) {
        case InkValue::Kind::Bool: return "Bool";
        case InkValue::Kind::Int: return "Int";
        case InkValue::Kind::Float: return "Float";
        case InkValue::Kind::String: return "String";
        case InkValue::Kind::DivertTarget: return "DivertTarget";
        case InkValue::Kind::VariablePointer: return "VariablePointer";
        case InkValue::Kind::Void: return "Void";
        case InkValue::Kind::Tag: return "Tag";
    }
    return "?";
}

// Writes a number the way JavaScript does: the shortest digits that read back as the same double,
// with an exponent only for very large or very small values.
std::string FormatNumber(double n) {
    if (std::isnan(n)) return "NaN";
    // Catches negative zero too, which prints without a sign.
    if (n == 0) return "0";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    std::string sign;
    if (n < 0) {
        sign = "-";
        n = -n;
    }
    // Shortest round-trip digits in exponent form: "d.ddde+XX".
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e)) {
        if (c != '.') digits += c;
    }
    int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    int k = static_cast<int>(digits.size());
    // The number of digits before the decimal point. For 1234.5 the text is "1.2345e+03", so
    // digits is "12345", exponent is 3 and point is 4.
    int point = exponent + 1;  // digits * 10^(point - k)
    std::string out;
    // A whole number, padded with zeros: 1500 has digits "15" and point 4, giving "1500". From
    // 1e21 on, point is above 21 and the exponent form is used.
    if (k <= point && point <= 21) {
        out = digits + std::string(static_cast<std::size_t>(point - k), '0');
    } else if (0 < point && point <= 21) {
        out = digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
    } else if (-6 < point && point <= 0) {
        // 0.05 has digits "5" and point -1, so one zero goes in between, giving "0.05".
        out = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else {
        // 1e-7 has point -6 and ends up here, while 0.000001 with point -5 is still written out.
        // The exponent is rebuilt from the number because to_chars pads it to two digits: "e-07"
        // becomes "e-7".
        int shown = point - 1;
        std::string exp = (shown < 0 ? "-" : "+") + std::to_string(shown < 0 ? -shown : shown);
        out = digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        out += "e" + exp;
    }
    return sign + out;
}

}  // namespace Story

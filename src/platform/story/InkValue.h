#pragma once
// A value of the story: what variables hold, what expressions compute, what external functions
// take and return. Numbers follow the reference runtime, which keeps every number as a double:
// an Int is a double with no fraction, arithmetic whose result has no fraction gives an Int,
// integer division floors (-7 / 2 == -4), and numbers print as that runtime prints them
// (3, 2.5, 1e+21, Infinity).
#include <cstdint>
#include <string>
#include <string_view>

namespace Story {

class InkValue {
public:
    // The order of Bool..VariablePointer is the order in which mixed operands are coerced
    // (an Int and a Float compute as Floats, anything with a String as Strings).
    enum class Kind : std::int8_t {
        Bool = -1,
        Int = 0,
        Float = 1,
        String = 3,
        DivertTarget = 4,
        VariablePointer = 5,
        Void = 10,  // what a function without a return value leaves
        Tag = 11,   // a tag of a choice's text, on its way to the choice
    };

    InkValue() = default;  // Int 0
    static InkValue Bool(bool b);
    static InkValue Int(double n);
    static InkValue Float(double n);
    // An Int when n has no fraction, else a Float.
    static InkValue Number(double n);
    static InkValue String(std::string s);
    static InkValue DivertTarget(std::string path);
    static InkValue VariablePointer(std::string name, int contextIndex = -1);
    static InkValue Void();
    static InkValue Tag(std::string text);

    Kind GetKind() const { return kind_; }
    bool IsNumber() const { return kind_ == Kind::Int || kind_ == Kind::Float; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsVoid() const { return kind_ == Kind::Void; }
    bool IsTag() const { return kind_ == Kind::Tag; }
    bool IsDivertTarget() const { return kind_ == Kind::DivertTarget; }
    bool IsVariablePointer() const { return kind_ == Kind::VariablePointer; }

    // Readers for external functions and the game; each throws StoryError for another kind.
    bool AsBool() const;
    std::int64_t AsInt() const;  // a Float is cut toward zero
    double AsFloat() const;
    const std::string& AsString() const;

    double Number() const { return number_; }
    // Text of a String or Tag, path of a DivertTarget, name of a VariablePointer.
    const std::string& Text() const { return text_; }
    int ContextIndex() const { return contextIndex_; }

    // How the value prints into the story's text ("true", "3", "2.5", the string itself).
    std::string ToText() const;
    // Conditions: numbers are true when not 0, strings when not empty.
    bool IsTruthy() const;
    // The value as another kind, for mixed operands; throws RuntimeError when there is none.
    InkValue CastTo(Kind kind) const;

    bool operator==(const InkValue& o) const;

private:
    InkValue(Kind kind, double number, std::string text = {}, int contextIndex = -1);

    Kind kind_ = Kind::Int;
    double number_ = 0;
    std::string text_;
    int contextIndex_ = -1;
};

const char* ToString(InkValue::Kind kind);

// A number as the reference runtime prints it: the shortest digits that read back exactly,
// in plain notation from 1e-7 to 1e21 and in exponent notation outside ("1e+21", "1.5e-7").
std::string FormatNumber(double n);

}  // namespace Story

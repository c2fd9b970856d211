#pragma once
// Composite formatting of texts with numbered placeholders, as text tables write them:
//   "{0} of {1} MB"        -> "12.5 of 80 MB"
//   "{0:N0} coins"         -> "1,250 coins"        (N<d>: group separators, d decimals)
//   "{0:F1}s", "{0:0.0}s"  -> "2.5s"               (F<d> or 0.0...: d fixed decimals)
//   "{{literal}}"          -> "{literal}"
// Texts and numbers are written in the invariant form. An argument the text does not use is
// ignored; a placeholder without an argument, or a brace that opens nothing, is a caller's
// error (std::invalid_argument naming the text).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Pebblefen::Framework::Core {

class FormatArg {
public:
    FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}         // NOLINT: implicit on purpose
    FormatArg(const char* text) : kind_(Kind::Text), text_(text) {}              // NOLINT
    FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}       // NOLINT
    FormatArg(int value) : kind_(Kind::Integer), integer_(value) {}              // NOLINT
    FormatArg(long value) : kind_(Kind::Integer), integer_(value) {}             // NOLINT
    FormatArg(long long value) : kind_(Kind::Integer), integer_(value) {}        // NOLINT
    FormatArg(unsigned value) : kind_(Kind::Integer), integer_(value) {}         // NOLINT
    FormatArg(float value) : kind_(Kind::Real), real_(value), isFloat_(true) {}  // NOLINT
    FormatArg(double value) : kind_(Kind::Real), real_(value) {}                 // NOLINT

    // The argument written with a format item's pattern ("", "N0", "F2", "0.0", "D3").
    std::string Format(std::string_view pattern) const;

private:
    enum class Kind { Text, Integer, Real };
    Kind kind_;
    std::string text_;
    std::int64_t integer_ = 0;
    double real_ = 0;
    bool isFloat_ = false;
};

std::string FormatComposite(std::string_view format, const std::vector<FormatArg>& args);

}  // namespace Pebblefen::Framework::Core

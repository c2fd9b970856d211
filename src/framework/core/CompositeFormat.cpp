/*
 * Expands numbered placeholders in a text. FormatComposite scans once from left to right, copies
 * plain characters, splits each placeholder into index, width and pattern, and asks the chosen
 * argument to write itself. FormatArg::Format lets ParsePattern reduce the pattern to a kind
 * letter and a number of decimals, then writes fixed, grouped or zero-padded digits; a pattern it
 * does not recognise gives the number's plain form.
 */
#include "framework/core/CompositeFormat.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace Pebblefen::Framework::Core {
namespace {

std::string Fixed(double value, int decimals) {
    // The longest double has 309 digits before the point; with a sign, the point and the 99
    // decimals that "N" and "F" may ask for, that is 410 characters.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// "1234567.5" -> "1,234,567.5"
std::string Grouped(std::string digits) {
    std::size_t start = digits[0] == '-' ? 1 : 0;
    std::size_t end = digits.find('.');
    if (end == std::string::npos) end = digits.size();
    // Works from right to left so that insertions do not shift the positions still to come:
    // "-1234567.50" gets commas at 5 and then 2, giving "-1,234,567.50". The index is signed
    // because it can fall below zero, and stopping at the start keeps "-123" from becoming
    // "-,123".
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(end) - 3; at > static_cast<std::ptrdiff_t>(start); at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    return digits;
}

// Decimals asked for by "N2"/"F2"/"D2" (default `fallback`) or by a custom "0.00" pattern.
bool ParsePattern(std::string_view pattern, char& kind, int& decimals) {
    if (pattern.empty()) return false;
    // Clearing this bit makes an ASCII letter upper case, so "n2" works like "N2"; the characters
    // of custom patterns turn into none of the three letters.
    char first = static_cast<char>(pattern[0] & ~0x20);
    if (first == 'N' || first == 'F' || first == 'D') {
        kind = first;
        if (pattern.size() == 1) return true;
        auto r = std::from_chars(pattern.data() + 1, pattern.data() + pattern.size(), decimals);
        return r.ec == std::errc() && r.ptr == pattern.data() + pattern.size() && decimals >= 0 && decimals <= 99;
    }
    if (pattern.find_first_not_of("0#.,") == std::string_view::npos) {
        kind = pattern.find(',') != std::string_view::npos ? 'N' : 'F';
        auto dot = pattern.find('.');
        // "0.00" has four characters with the point at 1, so 4 - 1 - 1 gives two decimals; "#,##0"
        // has no point and gives grouping with none.
        decimals = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);
        return true;
    }
    return false;
}
}  // namespace

std::string FormatArg::Format(std::string_view pattern) const {
    if (kind_ == Kind::Text) return text_;
    char kind = 0;
    int decimals = -1;
    if (!ParsePattern(pattern, kind, decimals)) {
        if (kind_ == Kind::Integer) return std::to_string(integer_);
        char buffer[64];
        // A value that came in as a float is written as one, so 0.1f gives "0.1" and not the
        // longer digits of its double value.
        auto r = isFloat_ ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(real_))
                          : std::to_chars(buffer, buffer + sizeof buffer, real_);
        return std::string(buffer, r.ptr);
    }
    const double value = kind_ == Kind::Integer ? static_cast<double>(integer_) : real_;
    if (kind == 'D') {
        if (kind_ != Kind::Integer) return Fixed(value, 0);
        // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose magnitude
        // does not fit the signed type. The sign is put back after the padding, so -7 with "D3"
        // gives "-007".
        const auto magnitude =
            integer_ < 0 ? 0 - static_cast<std::uint64_t>(integer_) : static_cast<std::uint64_t>(integer_);
        std::string digits = std::to_string(magnitude);
        if (decimals > 0 && static_cast<int>(digits.size()) < decimals)
            digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
        return (integer_ < 0 ? "-" : "") + digits;
    }
    if (decimals < 0) decimals = 2;  // "N" and "F" alone: two decimals
    std::string text = Fixed(value, decimals);
    return kind == 'N' ? Grouped(text) : text;
}

std::string FormatComposite(std::string_view format, const std::vector<FormatArg>& args) {
    // Throws every time, so the code after each check below can rely on the condition it tested.
    auto fail = [&](const char* problem) {
        throw std::invalid_argument(std::string(problem) + " in the format text \"" + std::string(format) + "\"");
    };
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            fail("A '}' that closes nothing");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        auto close = format.find('}', i);
        if (close == std::string_view::npos) fail("A '{' that is never closed");
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view pattern;
        // The pattern is cut off before the comma is looked for, so the comma in "{0:#,##0}" is
        // not taken for a width. For "{0,-6:N0}" and 1250 this leaves index 0, width -6 and
        // pattern "N0", and the result is "1,250" with one space after it.
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            pattern = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        std::string_view alignment;
        if (auto comma = item.find(','); comma != std::string_view::npos) {
            alignment = item.substr(comma + 1);
            item = item.substr(0, comma);
        }
        std::size_t index = 0;
        auto r = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || r.ec != std::errc() || r.ptr != item.data() + item.size())
            fail("A placeholder without a number");
        if (index >= args.size()) fail("A placeholder without an argument");
        std::string text = args[index].Format(pattern);
        int width = 0;
        if (!alignment.empty()) {
            auto w = std::from_chars(alignment.data(), alignment.data() + alignment.size(), width);
            if (w.ec != std::errc() || width < -1000 || width > 1000) fail("A placeholder with a bad width");
        }
        std::size_t pad = static_cast<std::size_t>(width < 0 ? -width : width);
        if (text.size() < pad) {
            // A positive width aligns right and a negative one left; text already wide enough is
            // never cut.
            if (width > 0)
                text.insert(0, pad - text.size(), ' ');
            else
                text.append(pad - text.size(), ' ');
        }
        out += text;
        // Continues after the closing brace; the inserted text is not scanned, so braces in an
        // argument stay as they are.
        i = close;
    }
    return out;
}

}  // namespace Pebblefen::Framework::Core

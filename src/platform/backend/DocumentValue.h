#pragma once
// One value of a document: null, a boolean, a 64-bit integer, a double, a text, a timestamp (UTC,
// kept to the microsecond), a map of named values or an array. A document is a map of its fields
// by name (Fields).
//
//   Fields command{{"CommandType", 2}, {"Id", "Gems"}, {"Quantity", 50}, {"IsProcessed", false}};
//   if (auto quantity = snapshot.GetInteger("Quantity")) ...
//
// Values compare as queries compare them: an integer and a double of the same number are equal,
// every other pair only when kind and content are equal.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Backend {

class DocumentValue;
using Fields = std::map<std::string, DocumentValue, std::less<>>;

class DocumentValue {
public:
    using Timestamp = std::chrono::sys_time<std::chrono::microseconds>;
    using Array = std::vector<DocumentValue>;
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Double, String, Timestamp, Map, Array };

    DocumentValue() = default;                                 // null
    DocumentValue(std::nullptr_t) {}                           // NOLINT: implicit on purpose, as the literals below
    DocumentValue(bool value) : value_(value) {}               // NOLINT
    DocumentValue(int value) : value_(std::int64_t{value}) {}  // NOLINT
    DocumentValue(std::int64_t value) : value_(value) {}       // NOLINT
    DocumentValue(double value) : value_(value) {}             // NOLINT
    DocumentValue(std::string value) : value_(std::move(value)) {}    // NOLINT
    DocumentValue(const char* value) : value_(std::string(value)) {}  // NOLINT
    DocumentValue(Timestamp value) : value_(value) {}                 // NOLINT
    // Any time point, truncated to the microsecond.
    static DocumentValue Time(std::chrono::system_clock::time_point time);
    // A placeholder the server replaces with its own time when a write stores it as a field.
    static DocumentValue ServerTimestamp() { return DocumentValue(Timestamp::min()); }
    bool IsServerTimestamp() const { return AsTimestamp() == Timestamp::min(); }
    DocumentValue(Fields map);   // NOLINT
    DocumentValue(Array array);  // NOLINT

    Kind GetKind() const { return static_cast<Kind>(value_.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }

    // The value when it is of that kind, else none (AsDouble also takes an integer).
    std::optional<bool> AsBool() const;
    std::optional<std::int64_t> AsInteger() const;
    std::optional<double> AsDouble() const;
    const std::string* AsString() const;
    std::optional<Timestamp> AsTimestamp() const;
    const Fields* AsMap() const;
    const Array* AsArray() const;

    friend bool operator==(const DocumentValue& a, const DocumentValue& b);
    // "null", "true", "42", "\"text\"", "timestamp(1800000000000006 us)", "{...}" (logs and tests).
    std::string ToString() const;

private:
    // Maps and arrays are shared when copied; a value never changes once made.
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Timestamp, std::shared_ptr<const Fields>,
                 std::shared_ptr<const Array>>
        value_;
};

const char* ToString(DocumentValue::Kind kind);

}  // namespace Backend

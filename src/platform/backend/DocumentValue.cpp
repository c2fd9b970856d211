/*
 * Builds, reads, compares and prints the tagged values that documents are made of. A value's Kind
 * is the index of the variant alternative it holds, so the enum and the variant must list their
 * kinds in the same order. The readers test which alternative is held and give none or null on a
 * mismatch instead of converting, except that AsDouble widens an integer. Comparing and printing
 * pick a case by kind, read through these methods and recurse into maps and arrays.
 */
#include "platform/backend/DocumentValue.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/backend/DocumentException.h"

namespace Backend {

std::string ToString(DocumentErrorCode code) {
    switch (code) {
        case DocumentErrorCode::Ok: return "Ok";
        case DocumentErrorCode::Cancelled: return "Cancelled";
        case DocumentErrorCode::Unknown: return "Unknown";
        case DocumentErrorCode::InvalidArgument: return "InvalidArgument";
        case DocumentErrorCode::NotFound: return "NotFound";
        case DocumentErrorCode::AlreadyExists: return "AlreadyExists";
        case DocumentErrorCode::PermissionDenied: return "PermissionDenied";
        case DocumentErrorCode::Aborted: return "Aborted";
        case DocumentErrorCode::Internal: return "Internal";
        case DocumentErrorCode::Unavailable: return "Unavailable";
        case DocumentErrorCode::Unauthenticated: return "Unauthenticated";
    }
    // A number outside the enum leaves the switch and is given as its digits, so 42 becomes "42".
    return std::to_string(static_cast<int>(code));
}

const char* ToString(DocumentValue::Kind kind) {
    switch (kind) {
        case DocumentValue::Kind::Null: return "null";
        case DocumentValue::Kind::Boolean: return "boolean";
        case DocumentValue::Kind::Integer: return "integer";
        case DocumentValue::Kind::Double: return "double";
        case DocumentValue::Kind::String: return "string";
        case DocumentValue::Kind::Timestamp: return "timestamp";
        case DocumentValue::Kind::Map: return "map";
        case DocumentValue::Kind::Array: return "array";
    }
    return "?";
}

// The cast cuts toward the epoch: 1.7 us becomes 1 us, and -1.7 us becomes -1 us.
DocumentValue DocumentValue::Time(std::chrono::system_clock::time_point time) {
    return DocumentValue(std::chrono::time_point_cast<std::chrono::microseconds>(time));
}

// The map moves into one shared constant block, so copying a large nested value costs a reference
// count and no copy can change another.
DocumentValue::DocumentValue(Fields map) : value_(std::make_shared<const Fields>(std::move(map))) {}
DocumentValue::DocumentValue(Array array) : value_(std::make_shared<const Array>(std::move(array))) {}

std::optional<bool> DocumentValue::AsBool() const {
    if (const bool* b = std::get_if<bool>(&value_)) return *b;
    return std::nullopt;
}

std::optional<std::int64_t> DocumentValue::AsInteger() const {
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value_)) return *i;
    return std::nullopt;
}

std::optional<double> DocumentValue::AsDouble() const {
    if (const double* d = std::get_if<double>(&value_)) return *d;
    // Integers beyond 2^53 are rounded here: 9007199254740993 reads as 9007199254740992.0.
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*i);
    return std::nullopt;
}

const std::string* DocumentValue::AsString() const { return std::get_if<std::string>(&value_); }

std::optional<DocumentValue::Timestamp> DocumentValue::AsTimestamp() const {
    if (const Timestamp* t = std::get_if<Timestamp>(&value_)) return *t;
    return std::nullopt;
}

// The pointer leads into the shared block and holds while some value still shares it. An empty map
// gives a pointer to an empty map; null means another kind.
const Fields* DocumentValue::AsMap() const {
    const auto* p = std::get_if<std::shared_ptr<const Fields>>(&value_);
    return p ? p->get() : nullptr;
}

const DocumentValue::Array* DocumentValue::AsArray() const {
    const auto* p = std::get_if<std::shared_ptr<const Array>>(&value_);
    return p ? p->get() : nullptr;
}

bool operator==(const DocumentValue& a, const DocumentValue& b) {
    using Kind = DocumentValue::Kind;
    const Kind ka = a.GetKind(), kb = b.GetKind();
    const bool na = ka == Kind::Integer || ka == Kind::Double, nb = kb == Kind::Integer || kb == Kind::Double;
    if (na && nb) {
        // Two integers are compared as integers to stay exact: 9007199254740993 and
        // 9007199254740992 differ here, yet would be equal as doubles. A mixed pair does go
        // through double, and a NaN equals nothing, itself included.
        if (ka == Kind::Integer && kb == Kind::Integer) return *a.AsInteger() == *b.AsInteger();
        return *a.AsDouble() == *b.AsDouble();
    }
    if (ka != kb) return false;
    switch (ka) {
        case Kind::Null: return true;
        case Kind::Boolean: return *a.AsBool() == *b.AsBool();
        case Kind::String: return *a.AsString() == *b.AsString();
        case Kind::Timestamp: return *a.AsTimestamp() == *b.AsTimestamp();
        case Kind::Map: return *a.AsMap() == *b.AsMap();
        case Kind::Array: return *a.AsArray() == *b.AsArray();
        // Numbers were settled above, so equal kinds that get this far have a case of their own.
        default: return false;
    }
}

std::string DocumentValue::ToString() const {
    switch (GetKind()) {
        case Kind::Null: return "null";
        case Kind::Boolean: return *AsBool() ? "true" : "false";
        case Kind::Integer: return std::to_string(*AsInteger());
        // JSON keeps the kinds apart in the text: the double 5.0 prints as "5.0", the integer as
        // "5". NaN and the infinities print as "null".
        case Kind::Double: return nlohmann::json(*AsDouble()).dump();
        case Kind::String: return nlohmann::json(*AsString()).dump();
        case Kind::Timestamp: return "timestamp(" + std::to_string(AsTimestamp()->time_since_epoch().count()) + " us)";
        case Kind::Map: {
            std::string out = "{";
            for (const auto& [name, value] : *AsMap()) {
                // A length above 1 means that an entry already follows the opening bracket.
                if (out.size() > 1) out += ", ";
                out += nlohmann::json(name).dump() + ": " + value.ToString();
            }
            return out + "}";
        }
        case Kind::Array: {
            std::string out = "[";
            for (const auto& value : *AsArray()) {
                if (out.size() > 1) out += ", ";
                out += value.ToString();
            }
            return out + "]";
        }
    }
    return "?";
}

}  // namespace Backend

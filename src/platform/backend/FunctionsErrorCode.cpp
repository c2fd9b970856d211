/*
 * Names an error code by using its number as the index into a table, whose order must therefore
 * follow the enum's values.
 */
#include "platform/backend/FunctionsErrorCode.h"

#include <array>

namespace Backend {

std::string ToString(FunctionsErrorCode code) {
    static constexpr std::array<const char*, 17> names = {
        "None",          "Cancelled",        "Unknown",         "InvalidArgument",   "DeadlineExceeded",   "NotFound",
        "AlreadyExists", "PermissionDenied", "Unauthenticated", "ResourceExhausted", "FailedPrecondition", "Aborted",
        "OutOfRange",    "Unimplemented",    "Internal",        "Unavailable",       "DataLoss",
    };
    const auto value = static_cast<std::int32_t>(code);
    // 3 gives "InvalidArgument"; 17 or -1, possible through a cast, would index outside the table
    // and comes back as its digits.
    if (value >= 0 && value < static_cast<std::int32_t>(names.size())) return names[static_cast<std::size_t>(value)];
    return std::to_string(value);
}

}  // namespace Backend

#pragma once
// Error codes of callable functions, 0 to 16, as the callable SDK numbers them. Where a code is
// printed, its name is printed ("InvalidArgument").
#include <cstdint>
#include <string>

namespace Backend {

enum class FunctionsErrorCode : std::int32_t {
    None = 0,
    Cancelled = 1,
    Unknown = 2,
    InvalidArgument = 3,
    DeadlineExceeded = 4,
    NotFound = 5,
    AlreadyExists = 6,
    PermissionDenied = 7,
    Unauthenticated = 8,
    ResourceExhausted = 9,
    FailedPrecondition = 10,
    Aborted = 11,
    OutOfRange = 12,
    Unimplemented = 13,
    Internal = 14,
    Unavailable = 15,
    DataLoss = 16,
};

// The member's name; the number for a value outside 0 to 16.
std::string ToString(FunctionsErrorCode code);

}  // namespace Backend

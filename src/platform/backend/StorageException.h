#pragma once
// How a cloud file operation failed. Codes follow the storage SDK's list; where a code is
// printed, its name is printed ("ObjectNotFound").
#include <cstdint>
#include <string>

#include "platform/backend/BackendErrors.h"

namespace Backend {

enum class StorageErrorCode : std::int32_t {
    None = 0,
    Unknown = 1,
    ObjectNotFound = 2,
    BucketNotFound = 3,
    Unauthenticated = 6,     // nobody is signed in, or the session has ended
    Unauthorized = 7,        // signed in, but this caller may not do this
    RetryLimitExceeded = 8,  // the network gave up
    DownloadSizeExceeded = 10,
    Cancelled = 11,
    InvalidUrl = 12,  // not a "gs://bucket/path" address of plain names
};

class StorageException : public BackendException {
public:
    StorageException(StorageErrorCode code, const std::string& message) : BackendException(message), code_(code) {}
    StorageErrorCode Code() const { return code_; }

private:
    StorageErrorCode code_;
};

}  // namespace Backend

#pragma once
// How a document database operation failed. The codes are the usual remote-call status codes the
// database SDK reports; where a code is printed, its name is printed ("PermissionDenied").
#include <cstdint>
#include <string>

#include "platform/backend/BackendErrors.h"

namespace Backend {

enum class DocumentErrorCode : std::int32_t {
    Ok = 0,
    Cancelled = 1,
    Unknown = 2,
    InvalidArgument = 3,   // a malformed path, field name or value, or a document that is too large
    NotFound = 5,          // an update of a document that does not exist
    AlreadyExists = 6,     // a create over a document that exists
    PermissionDenied = 7,  // the access rules refuse the caller this operation
    Aborted = 10,          // the database was busy for too long; try again
    Internal = 13,         // the server could not read or write its database
    Unavailable = 14,      // the network gave up
    Unauthenticated = 16,  // nobody is signed in, or the caller's token is not (or no longer) valid
};

std::string ToString(DocumentErrorCode code);

class DocumentException : public BackendException {
public:
    DocumentException(DocumentErrorCode code, const std::string& message) : BackendException(message), code_(code) {}
    DocumentErrorCode Code() const { return code_; }

private:
    DocumentErrorCode code_;
};

}  // namespace Backend

#pragma once
// The answers of the backend client's dependency check, in the SDK's own terms: only Available
// lets a client start. Our local backend answers from the folders it keeps its state in.
namespace Backend {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,     // something the backend needs is there but is not what it must be
    UnavailableMissing,     // something the backend needs is not there and can't be made
    UnavailablePermission,  // the backend may not write where it keeps its state
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther
};

}  // namespace Backend

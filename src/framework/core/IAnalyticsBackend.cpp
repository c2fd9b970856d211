/*
 * Turns a dependency status into its enumerator's name as a string literal, which the caller need
 * not free.
 */
#include "framework/core/IAnalyticsBackend.h"

namespace Pebblefen::Framework::Core {

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // The switch has no default, so a compiler can warn about an unhandled enumerator; a value
    // outside the enumeration, such as a cast 99, ends here.
    return "UnavailableOther";
}

}  // namespace Pebblefen::Framework::Core

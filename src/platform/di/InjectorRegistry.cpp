/*
 * Builds the shared injector table on first use, ready for static registrations.
 */
#include "platform/di/InjectorRegistry.h"

namespace Di {

InjectorRegistry& InjectorRegistry::Global() {
    static InjectorRegistry registry;
    return registry;
}

}  // namespace Di

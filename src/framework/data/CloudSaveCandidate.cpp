/*
 * Measures an archive's age as a floating-point duration, so 90 minutes come out as 1.5 hours
 * rather than 1.
 */
#include "framework/data/CloudSaveCandidate.h"

#include <chrono>

namespace Pebblefen::Framework::Data {

double CloudSaveCandidate::AgeHours(Engine::UtcTime now) const {
    return std::chrono::duration<double, std::ratio<3600>>(now - Updated).count();
}

}  // namespace Pebblefen::Framework::Data

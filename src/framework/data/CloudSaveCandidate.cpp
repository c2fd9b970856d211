#include "framework/data/CloudSaveCandidate.h"

#include <chrono>

namespace TeskCore::Storage {

double CloudSaveCandidate::AgeHours(Engine::UtcTime now) const {
    return std::chrono::duration<double, std::ratio<3600>>(now - Updated).count();
}

}  // namespace TeskCore::Storage

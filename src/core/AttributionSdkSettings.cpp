/*
 * Reads the key and secret once, at construction; later changes to the environment go unnoticed.
 */
#include "core/AttributionSdkSettings.h"

#include <cstdlib>

namespace Pebblefen::Core {
namespace {
std::string Read(const AttributionSdkSettings::EnvLookup& env, const char* name) {
    // An empty lookup falls back to getenv. Null, an unset variable, becomes an empty string.
    const char* value = env ? env(name) : std::getenv(name);
    return value ? value : "";
}
}  // namespace

AttributionSdkSettings::AttributionSdkSettings() : AttributionSdkSettings(EnvLookup{}) {}

AttributionSdkSettings::AttributionSdkSettings(const EnvLookup& env)
    : apiKey_(Read(env, KeyVariable)), secret_(Read(env, SecretVariable)) {}

}  // namespace Pebblefen::Core

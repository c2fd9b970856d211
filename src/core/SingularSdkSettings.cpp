/*
 * Takes the SDK's key and secret once, at construction, from the caller's lookup or, when that is
 * empty, from the process environment; an unset variable gives empty text.
 */
#include "core/SingularSdkSettings.h"

#include <cstdlib>

namespace Pebblefen::External::Singular {
namespace {
std::string Read(const SingularSdkSettings::EnvLookup& env, const char* name) {
    const char* value = env ? env(name) : std::getenv(name);
    return value ? value : "";
}
}  // namespace

SingularSdkSettings::SingularSdkSettings() : SingularSdkSettings(EnvLookup{}) {}

SingularSdkSettings::SingularSdkSettings(const EnvLookup& env)
    : apiKey_(Read(env, KeyVariable)), secret_(Read(env, SecretVariable)) {}

}  // namespace Pebblefen::External::Singular

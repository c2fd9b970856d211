#include "framework/core/DefaultServerSettings.h"

#include <stdexcept>

namespace Pebblefen::Framework::Core {

DefaultServerSettings::ListenerId DefaultServerSettings::AddOnCoreSettingsUpdated(
    std::function<void(ICoreServerSettings&)>) {
    // Nothing is ever raised, so the handler is not kept; the id only has to be valid for Remove.
    return nextId_++;
}

std::string DefaultServerSettings::NetworkStatusUrl() { return "{ContentRoot}/status.txt"; }

std::string DefaultServerSettings::GetValueOrDefault(std::string_view key) {
    throw std::logic_error("DefaultServerSettings.GetValueOrDefault('" + std::string(key) + "') is not implemented");
}

std::string DefaultServerSettings::FeedUrl() { return "gs://pebblefen.appspot.com/feed/{language}/Feed.json"; }

}  // namespace Pebblefen::Framework::Core

/*
 * Looks one flag up by name in the settings store and wraps its text as a remote value, whose own
 * parser decides what counts as true.
 */
#include "data/command/RemoteCommandSettings.h"

#include "framework/core/ICoreServerSettings.h"
#include "platform/backend/RemoteConfigBackend.h"
#include "platform/base/Log.h"

namespace Pebblefen::Data {

RemoteCommandSettings::RemoteCommandSettings(std::shared_ptr<Framework::Core::ICoreServerSettings> store)
    : store_(std::move(store)) {}

bool RemoteCommandSettings::IsReady() const { return store_->IsReady(); }

bool RemoteCommandSettings::RemoteCommands() {
    using Value = Backend::RemoteConfigBackend::ConfigValue;
    const Value value(RemoteCommandsKey, store_->GetValueOrDefault(RemoteCommandsKey),
                      Backend::RemoteConfigBackend::Source::Remote);
    // Only the parse is guarded: a text it rejects ends as false, while an exception from the
    // store read above reaches the caller.
    try {
        return value.AsBool();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[RemoteCommandProcessor] ") + e.what());
        return false;
    }
}

}  // namespace Pebblefen::Data

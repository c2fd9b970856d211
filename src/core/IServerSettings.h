#pragma once
// The game's remote settings as one store: every key of Data/RemoteSettingsDefaults.yaml (its
// type, in-code default and reader), read by name as its type, with the server's value once it
// is activated. Features do not read keys from here themselves: each reads its own few through a
// narrow view of its own, a small interface in its folder implemented over this store and bound
// by its install file beside the feature's services (IBootSettings for the boot chain,
// IRawEventsSettings for the event pipeline, IAttributionServerSettings for attribution, ...):
//
//   class IEnergySettings { virtual int EnergyRegenCap() = 0; ... };
//   int RemoteEnergySettings::EnergyRegenCap() { return store_->GetCachedValue<int>("EnergyRegenCap"); }
//
// A key's value is read once from the remote-config client and then kept until the next
// activation. Reading one key under two types before then throws SettingCastError; a value
// that does not read as its type (text in an integer key) throws to the caller and is not kept.
// Handlers of OnSettingsUpdated run on the main thread, in the order they were added, after
// each activation; the id an Add returns is what its Remove takes.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "core/SettingValue.h"

namespace Pebblefen::Core {

class IServerSettings {
public:
    using ListenerId = std::uint64_t;

    virtual ~IServerSettings() = default;

    // T is bool, int, float or std::string.
    template <class T>
    T GetCachedValue(std::string_view key) {
        static_assert(IsReadableSetting<T>, "a setting is read as bool, int, float or std::string");
        return std::get<T>(ReadCachedValue(key, Core::SettingTypeOf<T>()));
    }
    // What GetCachedValue stands on: the value of `type` for the key, kept until the next
    // activation. The reference is valid until then.
    virtual const Core::SettingValue& ReadCachedValue(std::string_view key, Core::SettingType type) = 0;

    // True from the first activation on (whether or not that fetch reached the server).
    virtual bool IsReady() const = 0;
    virtual ListenerId AddOnSettingsUpdated(std::function<void(IServerSettings&)> handler) = 0;
    virtual void RemoveOnSettingsUpdated(ListenerId id) = 0;
    // The value for playerVersion in a version list ("1.0.0:0,2.0.0:9"), matched as a whole
    // string; defaultValue when the list is empty, has no such version or does not parse (that
    // last case is logged as an error). Never throws.
    virtual std::string GetSettingForVersion(std::string_view setting, std::string_view playerVersion,
                                             std::string_view defaultValue) = 0;
    // A comma-separated list of name:value pairs as a map. Nothing is trimmed; text after a
    // second ':' is dropped. Throws SettingFormatError for a piece without ':' or a name listed
    // twice.
    virtual std::map<std::string, std::string> ParseSetting(std::string_view setting) = 0;
};

}  // namespace Pebblefen::Core

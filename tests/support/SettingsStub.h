/*
 * Answers settings reads from a map the test fills through the constructor or the public `values`.
 * The rest of the interface is inert: the stub is ready from the start, update listeners are
 * dropped, and a versioned read gives back the default passed in.
 */
#pragma once
// Remote settings held in memory by key, for services under test; a key not set reads as its
// type's default (false, 0, 0.0, empty).
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/IServerSettings.h"

namespace TestSupport {

class SettingsStub final : public Pebblefen::Core::IServerSettings {
public:
    SettingsStub() = default;
    explicit SettingsStub(std::map<std::string, Pebblefen::Core::SettingValue> v) : values(std::move(v)) {}
    const Pebblefen::Core::SettingValue& ReadCachedValue(std::string_view key,
                                                         Pebblefen::Core::SettingType type) override {
        // A held value is returned whatever `type` asks for, so a test must store the alternative
        // its reader expects: an int stored under a key read as Double comes back as an int.
        if (auto it = values.find(std::string(key)); it != values.end()) return it->second;
        // Static because the method returns a reference, which must stay valid after the call.
        static const Pebblefen::Core::SettingValue none = false, zero = 0, real = 0.0f, twice = 0.0,
                                                   text = std::string();
        switch (type) {
            case Pebblefen::Core::SettingType::String: return text;
            case Pebblefen::Core::SettingType::Int: return zero;
            case Pebblefen::Core::SettingType::Float: return real;
            case Pebblefen::Core::SettingType::Double: return twice;
            default: return none;
        }
    }
    bool IsReady() const override { return true; }
    ListenerId AddOnSettingsUpdated(std::function<void(IServerSettings&)>) override { return 1; }
    void RemoveOnSettingsUpdated(ListenerId) override {}
    std::string GetSettingForVersion(std::string_view, std::string_view, std::string_view d) override {
        return std::string(d);
    }
    std::map<std::string, std::string> ParseSetting(std::string_view) override { return {}; }

    std::map<std::string, Pebblefen::Core::SettingValue> values;
};

}  // namespace TestSupport

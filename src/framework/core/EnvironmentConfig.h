#pragma once
// One deployment environment of the app: its name, the per-platform keys of the crash-report
// and push services, and where downloadable content lives. The game's main data asset lists the
// environments; the one named "prod" is in use. The keys are secrets of those services: they
// come from the data asset and are never logged.
//
// A platform is named as the engine names the running one (Engine::DeviceInfo::Platform():
// "Linux", "Android", ...).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class Value;
}

namespace Pebblefen::Framework::Core {

struct AppKeyConfig {
    std::string Platform;
    std::string AppKey;
};

struct AppSecretKeyConfig {
    std::string Platform;
    std::string AppKey;
    std::string SecretKey;
};

// Marks a data asset that describes an environment.
class IEnvironmentConfig {
public:
    virtual ~IEnvironmentConfig() = default;
};

class EnvironmentConfig : public IEnvironmentConfig {
public:
    // Reads the fields "environmentName", "hockeyAppConfigs" and "oneSignalConfigs" (lists of
    // {Platform, AppKey[, SecretKey]}) and "assetBundleLocation"; missing ones stay empty.
    // Throws Engine::DataError for a value of the wrong shape.
    static EnvironmentConfig Read(const Engine::Value& doc);

    virtual const std::string& EnvironmentName() const { return environmentName_; }
    virtual void SetEnvironmentName(std::string name) { environmentName_ = std::move(name); }
    virtual const std::vector<AppSecretKeyConfig>& HockeyAppConfigs() const { return hockeyAppConfigs_; }
    virtual void SetHockeyAppConfigs(std::vector<AppSecretKeyConfig> configs) {
        hockeyAppConfigs_ = std::move(configs);
    }
    virtual const std::vector<AppKeyConfig>& OneSignalConfigs() const { return oneSignalConfigs_; }
    virtual void SetOneSignalConfigs(std::vector<AppKeyConfig> configs) { oneSignalConfigs_ = std::move(configs); }

    // The push service's keys of the first entry for `platform`, in list order; none when the
    // platform has no entry.
    std::optional<AppKeyConfig> GetOneSignalConfig(std::string_view platform) const;
    // The crash-report service's keys, the same way.
    std::optional<AppSecretKeyConfig> GetHockeyAppConfig(std::string_view platform) const;
    const std::string& AssetBundleLocation() const { return assetBundleLocation_; }
    void SetAssetBundleLocation(std::string location) { assetBundleLocation_ = std::move(location); }

private:
    std::string environmentName_;
    std::vector<AppSecretKeyConfig> hockeyAppConfigs_;
    std::vector<AppKeyConfig> oneSignalConfigs_;
    std::string assetBundleLocation_;
};

}  // namespace Pebblefen::Framework::Core

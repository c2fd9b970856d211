#pragma once
// The app's version facts: the build number read from the app's files, the content variant and
// version the boot chain picks, and the version texts made from them.
//
//   PlayerVersion()   "1.4.2.317"        app version "." build number ("1.4.2." before the read)
//   GetVersionText()  "1.4.2.317_12"     PlayerVersion "_" AssetVersion
//
// One instance lives for the whole process (bound in the app-wide container), so the values
// survive restarts of the boot scene; everything that reports them (analytics parameters, error
// and memory reports, the settings view) gets it by injection. It records the app version when
// it is made; the boot chain reads the build number and picks the content variant and version.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"

namespace Engine {
class ContentSystem;
class DeviceInfo;
class WebRequests;
}  // namespace Engine

namespace Pebblefen::Framework::Core {

class Versioning {
public:
    static constexpr const char* BuildNumberFileName = "buildNumber";

    using Deps = Di::Deps<Engine::WebRequests, Engine::ContentSystem, Engine::DeviceInfo>;

    // The app version comes from the device facts, the build number file from the built-in
    // content folder.
    Versioning(std::shared_ptr<Engine::WebRequests> requests, std::shared_ptr<Engine::ContentSystem> content,
               std::shared_ptr<Engine::DeviceInfo> device);
    Versioning(std::shared_ptr<Engine::WebRequests> requests, std::filesystem::path streamingFolder,
               std::string appVersion);

    // Reads "buildNumber" in the streaming-content folder with a web request; sets BuildNumber to
    // its text without surrounding white space and gives it. A failed read logs the result as an
    // error and throws std::runtime_error "Error getting current build number"; BuildNumber then
    // keeps its value. The object must outlive the task.
    Async::Task<std::string> InitBuildNumber();

    std::string PlayerVersion() const;
    std::string GetVersionText() const;

    const std::string& AppVersion() const { return appVersion_; }
    void SetAppVersion(std::string version) { appVersion_ = std::move(version); }
    // "default" until the boot chain picks one.
    const std::string& Variant() const { return variant_; }
    void SetVariant(std::string variant) { variant_ = std::move(variant); }
    // "0" until the boot chain picks one.
    const std::string& AssetVersion() const { return assetVersion_; }
    void SetAssetVersion(std::string version) { assetVersion_ = std::move(version); }
    // None until read.
    const std::optional<std::string>& BuildNumber() const { return buildNumber_; }
    void SetBuildNumber(std::optional<std::string> buildNumber) { buildNumber_ = std::move(buildNumber); }

private:
    std::shared_ptr<Engine::WebRequests> requests_;
    std::filesystem::path streamingFolder_;
    std::string appVersion_;
    std::string variant_ = "default";
    std::string assetVersion_ = "0";
    std::optional<std::string> buildNumber_;
};

}  // namespace Pebblefen::Framework::Core

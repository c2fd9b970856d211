#pragma once
// The app's version facts: the build number read from the app's files, the content variant and
// version the boot chain picks, and the version texts made from them.
//
//   PlayerVersion()   "1.4.2.317"        app version "." build number ("1.4.2." before the read)
//   GetVersionText()  "1.4.2.317_12"     PlayerVersion "_" AssetVersion
//
// The values are one copy per process, shared by everything that reads them (analytics
// parameters, error and memory reports, the settings view). The Versioning service, bound in
// the boot container, records the app version when it is made and reads the build number.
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

namespace Tesk::Core::System {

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

    static std::string PlayerVersion();
    static std::string GetVersionText();

    static const std::string& AppVersion();
    static void SetAppVersion(std::string version);
    // "default" until the boot chain picks one.
    static const std::string& Variant();
    static void SetVariant(std::string variant);
    // "0" until the boot chain picks one.
    static const std::string& AssetVersion();
    static void SetAssetVersion(std::string version);
    // None until read.
    static const std::optional<std::string>& BuildNumber();
    static void SetBuildNumber(std::optional<std::string> buildNumber);

private:
    std::shared_ptr<Engine::WebRequests> requests_;
    std::filesystem::path streamingFolder_;
};

}  // namespace Tesk::Core::System

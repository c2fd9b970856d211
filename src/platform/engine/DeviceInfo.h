#pragma once
// Facts about the device and the app build, read once when the service is made: what analytics,
// support mails and the load report name.
#include <string>
#include <string_view>

#include "platform/engine/AppFiles.h"

namespace Engine {

// The app's own version, handed in by the app (it comes with the build, not from the device).
struct AppBuild {
    std::string version;      // "1.4.2"
    std::string buildNumber;  // "312"
};

class DeviceInfo {
public:
    // Kept in the files folder: the device's id, made the first time and kept from then on,
    // readable only by the account running the game (0600 in a 0700 folder).
    static constexpr const char* IdFileName = "device-id";

    // Reads the device facts; makes the device id when the files folder has none (or only a
    // damaged one, which is replaced with a warning logged).
    DeviceInfo(const AppFiles& files, AppBuild build, const AppFiles::EnvLookup& env = {});

    const std::string& DeviceModel() const { return model_; }   // "LENOVO 20XW", else the CPU architecture
    const std::string& OperatingSystem() const { return os_; }  // "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12)"
    int SystemMemorySize() const { return memoryMb_; }          // megabytes of physical memory
    int ProcessorCount() const { return processors_; }
    const std::string& DeviceUniqueIdentifier() const { return id_; }  // 32 lower-case hex digits
    const std::string& AppVersion() const { return build_.version; }
    const std::string& BuildNumber() const { return build_.buildNumber; }
    const char* Platform() const { return "Linux"; }
    // The ISO 639-1 code from LANG ("de" for "de_DE.UTF-8"); empty when LANG names no language
    // (unset, "C", "POSIX").
    const std::string& Language() const { return language_; }

    static std::string LanguageFromLocale(std::string_view locale);

private:
    static std::string ReadOrMakeId(const AppFiles& files);

    AppBuild build_;
    std::string model_, os_, id_, language_;
    int memoryMb_ = 0;
    int processors_ = 1;
};

}  // namespace Engine

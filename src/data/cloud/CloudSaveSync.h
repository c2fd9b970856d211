#pragma once
// Which cloud copy this installation is in step with, and the three questions that decide
// between uploading, restoring and asking the player:
//
//   IsNewerThanLastSync   the latest cloud copy was written after the sync point (or there is
//                         no sync point yet)
//   IsChangedElsewhere    ... and another installation wrote it (its "InstallId" differs or is
//                         missing)
//   IsFromNewerVersion    its "AppVersion" is a higher version than this app's
//
// The sync point is the preference "LastSaveDate" (round-trip text): the update time of the cloud
// copy this installation last uploaded or restored. "CloudSaveInstallId" identifies this
// installation (a random id, 32 hex digits, made on first use). One instance app-wide, shared by
// the boot chain's save gate and the cloud-save policy; it keeps nothing but preferences.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/Task.h"
#include "platform/base/Clock.h"
#include "platform/di/Deps.h"

namespace Async {
class Scheduler;
}
namespace Backend {
class IAuthentication;
class IBackendInfo;
class IStorage;
}  // namespace Backend
namespace Engine {
class DeviceInfo;
class IClock;
class Preferences;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
class StorageReference;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Data {

class CloudSaveSync {
public:
    static constexpr const char* LastSaveDateKey = "LastSaveDate";
    static constexpr const char* InstallIdKey = "CloudSaveInstallId";
    // An account switch left open: the device signed in as another account (a sign-in the player
    // tried to link belonged to it) and the player has not yet chosen whose progress stays. The
    // preference names the user the local progress was played under. While it is open the boot
    // keeps the local progress, restores nothing of the new account's on its own, and the
    // cloud-save policy asks before its first upload.
    static constexpr const char* AccountSwitchKey = "AccountSwitchFrom";

    using MetadataMap = std::map<std::string, std::string>;

    // The summary of one cloud archive.
    struct CloudSaveInfo {
        Engine::UtcTime Updated{};
        MetadataMap Metadata;
        // The value of a metadata key; none when absent.
        std::optional<std::string> Get(const std::string& key) const;
    };
    using Cloud = std::optional<CloudSaveInfo>;

    using Deps = Di::Deps<Engine::Preferences, Engine::DeviceInfo, Backend::IStorage, Backend::IAuthentication,
                          Backend::IBackendInfo, Async::Scheduler, Engine::IClock>;
    CloudSaveSync(std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Engine::DeviceInfo> device,
                  std::shared_ptr<Backend::IStorage> storage, std::shared_ptr<Backend::IAuthentication> auth,
                  std::shared_ptr<Backend::IBackendInfo> backend, std::shared_ptr<Async::Scheduler> scheduler,
                  std::shared_ptr<Engine::IClock> clock);

    // This installation's id, made and stored (preferences saved) when there is none.
    std::string InstallId();
    // Sets, in this order, "AppVersion", "InstallId", "Platform", "DeviceModel" and "SavedUtc"
    // (now, round-trip text); existing keys are overwritten.
    void AddWriterMetadata(MetadataMap& map);

    // The signed-in user's "latest.zip": none when there is no such archive; other failures throw.
    Async::Task<Cloud> GetLatest();
    // The sync point := the copy's update time; nothing for none.
    void MarkSynced(const Cloud& cloud);
    // The sync point as stored; empty when there is none.
    std::string LastSyncText() const;

    bool IsNewerThanLastSync(const Cloud& cloud) const;
    bool IsChangedElsewhere(const Cloud& cloud);
    bool IsFromNewerVersion(const Cloud& cloud) const;
    // Whether version text `a` is a higher version than `b`: both two to four non-negative whole
    // numbers joined by "."; a missing part counts as lower than 0. Text that does not read as a
    // version is never higher, nor lower.
    static bool IsHigherVersion(const std::string& a, const std::string& b);

    // The account switch (preferences saved at once, so a switch is known after any end).
    static void OpenAccountSwitch(Engine::Preferences& preferences, const std::string& fromUserId);
    static bool IsAccountSwitchOpen(const Engine::Preferences& preferences);
    static void CloseAccountSwitch(Engine::Preferences& preferences);
    bool HasOpenAccountSwitch() const;
    // Ends an open switch; with takeCloud the sync point goes too, so that the next boot restores
    // the account's cloud copy whenever it was written.
    void EndAccountSwitch(bool takeCloud);

    // Deletes the signed-in user's latest archive and seven snapshots, side by side; a missing
    // one counts as deleted, any other failure fails the whole (after all eight ended).
    Async::Task<void> DeleteAll();

private:
    Framework::Data::StorageReference Root() const;
    std::string UserId() const;
    Async::Task<void> DeleteOne(std::string url);

    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<Engine::DeviceInfo> device_;
    std::shared_ptr<Backend::IStorage> storage_;
    std::shared_ptr<Backend::IAuthentication> auth_;
    std::shared_ptr<Backend::IBackendInfo> backend_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Engine::IClock> clock_;
};

}  // namespace Pebblefen::Data

#pragma once
// Finishing a data reset the player asked for: the local save files, and the cloud saves of a
// user, each marked pending in the preferences so that a reset interrupted by a crash is
// finished at the next boot.
#include <functional>
#include <string>

#include "platform/async/Task.h"

namespace Backend {
class IAuthentication;
}
namespace Engine {
class Preferences;
}

namespace Pebblefen::Framework::Data {

class IFileIO;

class DataReset {
public:
    static constexpr const char* LocalPendingKey = "DataResetLocalPending";
    static constexpr const char* CloudPendingKey = "DataResetCloudPending";
    // Deletes every cloud save of a user; throws on failure.
    using CloudDeleter = std::function<Async::Task<void>(const std::string& userId)>;

    // Asks for a full reset: marks the local half, and the cloud half of the signed-in user
    // (none when signed out), saves the preferences, waits up to 5 s for pending writes and
    // deletes the local save files. The caller then restarts the game at its first scene, so
    // that no save manager writes its record back; the boot chain finishes the cloud half.
    static void Request(IFileIO& fileIO, Engine::Preferences& preferences, const Backend::IAuthentication& auth);
    // With the local reset pending: waits up to 5 s for pending writes, deletes the local save
    // files and clears the mark; otherwise nothing.
    static Async::Task<void> FinishLocal(IFileIO& fileIO, Engine::Preferences& preferences);
    // With the cloud reset pending for this user: deletes the user's cloud saves and clears the
    // mark (a mark of another user is just cleared). A failure, or no cloud store to delete
    // from, keeps the mark for the next boot. Never fails towards its caller.
    static Async::Task<void> FinishCloud(Engine::Preferences& preferences, std::string userId,
                                         CloudDeleter deleteCloud = {});
    // Deletes "*.json", "*.backup" and "*.version" files of the save folder's top level, except
    // names beginning "frc_" or holding "PersistedInstallation" (the backend SDK's) and the
    // engine's preferences; markers such as "first_open" stay.
    static void DeleteLocalSaveFiles(IFileIO& fileIO);
};

}  // namespace Pebblefen::Framework::Data

/*
 * Carries out a data reset in two halves that survive a restart, each driven by its own preference
 * mark. Request sets the marks and deletes the local files at once; FinishLocal and FinishCloud
 * each look at their mark, do the work still owed and then clear it. Both local paths share
 * DeleteLocalSaveFiles, which can be run again without harm.
 */
#include "framework/data/DataReset.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "framework/data/IFileIO.h"
#include "platform/backend/IAuthentication.h"
#include "platform/base/Log.h"
#include "platform/engine/Preferences.h"

namespace Pebblefen::Framework::Data {

void DataReset::Request(IFileIO& fileIO, Engine::Preferences& preferences, const Backend::IAuthentication& auth) {
    preferences.SetInt(LocalPendingKey, 1);
    if (const auto user = auth.CurrentUser()) preferences.SetString(CloudPendingKey, user->UserId);
    // Saved before the first deletion, so a crash from here on still leaves the marks for the next
    // boot. The local mark stays at 1 even when the deletion below completes, and FinishLocal then
    // repeats it.
    preferences.Save();
    fileIO.WaitForPendingWrites(std::chrono::seconds(5));
    DeleteLocalSaveFiles(fileIO);
}

Async::Task<void> DataReset::FinishLocal(IFileIO& fileIO, Engine::Preferences& preferences) {
    if (preferences.GetInt(LocalPendingKey, 0) == 0) co_return;
    fileIO.WaitForPendingWrites(std::chrono::seconds(5));
    DeleteLocalSaveFiles(fileIO);
    preferences.DeleteKey(LocalPendingKey);
    preferences.Save();
    Engine::Log::Info("Data reset: local save files deleted");
}

// The user id and the deleter are taken by value so that they live in the coroutine while it is
// suspended; the preferences are a reference and must outlive the task.
Async::Task<void> DataReset::FinishCloud(Engine::Preferences& preferences, std::string userId,
                                         CloudDeleter deleteCloud) {
    std::string pending = preferences.GetString(CloudPendingKey, "");
    if (pending.empty()) co_return;
    if (pending != userId) {
        preferences.DeleteKey(CloudPendingKey);
        preferences.Save();
        co_return;
    }
    if (!deleteCloud) {
        Engine::Log::Warning("Data reset: no cloud store to delete the saves of " + userId +
                             " from; kept for the next boot");
        co_return;
    }
    try {
        co_await deleteCloud(userId);
        Engine::Log::Info("Data reset: cloud saves deleted");
        // Reached only when the awaited deletion did not throw.
        preferences.DeleteKey(CloudPendingKey);
        preferences.Save();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Data reset: cloud saves could not be deleted: ") + e.what());
    }
}

void DataReset::DeleteLocalSaveFiles(IFileIO& fileIO) {
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(fileIO.SaveFolder(), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        // Only the last suffix counts: "a.json.backup" compares as ".backup".
        if (ext != ".json" && ext != ".backup" && ext != ".version") continue;
        if (name.rfind("frc_", 0) == 0 || name.find("PersistedInstallation") != std::string::npos) continue;
        if (name == Engine::Preferences::FileName) continue;  // the engine's, not a save file
        fileIO.Delete(entry.path());
    }
    fileIO.NoteFolderReplaced();
}

}  // namespace Pebblefen::Framework::Data

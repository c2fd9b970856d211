/*
 * Loads one record, gathers save requests and hands writes to the file layer once they are due.
 * Request methods set flags; Tick, Force and the pause or quit flush carry them through DoSave and
 * IsDue to Write, and OnWriteEnded makes a failed write pending again. SaveManager's constructor
 * calls Load, applies the fixes, then calls Start. A counter of folder replacements tells when the
 * record must be read again.
 */
#include "framework/data/SaveManagerBase.h"

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "framework/data/SaveFile.h"
#include "framework/data/SaveRecoveredEvent.h"
#include "platform/base/Log.h"
#include "platform/base/TypeName.h"

namespace Pebblefen::Framework::Data {

namespace fs = std::filesystem;
using Engine::Log;

SaveManagerBase::SaveManagerBase(const RecordType& type, CorruptStatePolicy policy, Services services, int saveSlot)
    : type_(type), policy_(policy), services_(std::move(services)), saveSlot_(saveSlot) {
    const std::string who = "SaveManager<" + type_.fullName + ">";
    if (!services_.exceptionHandler) throw std::invalid_argument(who + " needs an exception handler");
    if (!services_.fileIO) throw std::invalid_argument(who + " needs a file layer");
    if (!services_.clock) throw std::invalid_argument(who + " needs a clock");
    if (!services_.pauseBudget) throw std::invalid_argument(who + " needs the pause budget");
    path_ = GetDataFilePath(services_.fileIO->SaveFolder(), type_, saveSlot_);
}

SaveManagerBase::~SaveManagerBase() { Unsubscribe(); }

fs::path SaveManagerBase::GetDataFilePath(const fs::path& saveFolder, const RecordType& type, int slot) {
    return saveFolder / (type.fullName + std::to_string(slot) + ".json");
}

SaveTime SaveManagerBase::Now() const {
    return std::chrono::floor<std::chrono::milliseconds>(services_.clock->UtcNow());
}

void SaveManagerBase::Load() {
    Log::Info("Loading " + type_.shortName + " data from " + path_.string());
    // Read before the files: a replacement during the load then still shows as a difference in
    // ReloadIfReplaced.
    loadedReplacements_ = services_.fileIO->FolderReplacements();
    data_ = services_.fileIO->LoadOrCreate(type_, path_);
    if (data_) return;
    if (policy_ == CorruptStatePolicy::Recreate) {
        Recreate();
        return;
    }
    // Nothing of this container may run against the missing record until the restart.
    if (services_.restart) services_.restart->Request(type_.shortName + " can't be loaded from any local copy");
    if (services_.corruptStateHandler)
        services_.corruptStateHandler->OnUnreadable(type_.fullName, path_);
    else
        services_.exceptionHandler->FatalErrorScreen("NullReferenceException", "Player data was null! Cannot continue");
}

// The old files and companions go first, so no unreadable content can stay behind as the backup of
// the new record.
void SaveManagerBase::Recreate() {
    Log::Error(type_.shortName + " is unreadable, recreating it");
    const SaveFile file(path_);
    services_.fileIO->Delete(file.Path());
    services_.fileIO->Delete(file.BackupPath());
    services_.fileIO->Delete(file.VersionPath());
    services_.fileIO->Delete(file.BackupVersionPath());
    data_ = type_.create();
    Write();
    SaveRecoveredEvent::Send(services_.analyticsProvider.get(), type_.shortName, SaveRecoverySource::Recreated,
                             SaveRecoveryReason::Unreadable);
}

// With stored version 3 and fixes 4 and 6, target is 6 and one write covers both; when no fix ran,
// target equals the stored version and nothing is written.
void SaveManagerBase::StoreFixedVersion(int target) {
    if (!data_ || data_->Version() >= target) return;
    data_->SetVersion(target);
    Write();  // at once, outside the throttle
}

void SaveManagerBase::Start() {
    if (auto& lifecycle = services_.lifecycle) {
        pauseListener_ = lifecycle->AddOnApplicationPaused([this](bool isPaused) {
            if (isPaused) FlushPendingSave();
        });
        quitListener_ = lifecycle->AddOnApplicationDidQuit([this] { FlushPendingSave(); });
    }
    Log::Info("Created SaveManager<" + type_.fullName + "> (" + std::to_string(saveSlot_) + ")");
}

// An id of 0 means not subscribed, so calling this from Dispose and again from the destructor is
// harmless.
void SaveManagerBase::Unsubscribe() {
    if (!services_.lifecycle) return;
    if (pauseListener_) services_.lifecycle->RemoveOnApplicationPaused(pauseListener_);
    if (quitListener_) services_.lifecycle->RemoveOnApplicationDidQuit(quitListener_);
    pauseListener_ = quitListener_ = 0;
}

void SaveManagerBase::ThrowNoRecord() const {
    throw std::logic_error("SaveManager<" + type_.fullName + "> has no record: " + type_.shortName +
                           " was unreadable and the game is restarting");
}

void SaveManagerBase::Request() { saveRequested_ = true; }

// The new time replaces an earlier one, whether sooner or later, and overrides the throttle;
// Request leaves such a time in place.
void SaveManagerBase::RequestIn(int timeoutSeconds) {
    saveRequested_ = true;
    dueAt_ = Now() + std::chrono::seconds(timeoutSeconds);
}

void SaveManagerBase::Force() {
    saveRequested_ = true;
    dueAt_ = SaveTime::min();
    DoSave();
}

// data_ must be set unless dueAt_ is. A last save in the future means the clock was turned back,
// and waiting would block saves until it catches up. At exactly ThrottleInterval after the last
// save, the record is not due yet.
bool SaveManagerBase::IsDue(SaveTime now) const {
    if (dueAt_) return now >= *dueAt_;
    const SaveTime last = data_->LastSaveTime();
    if (last > now) return true;
    return now - ThrottleInterval > last;
}

// Pending requests belong to the old record and must not overwrite the new files. Load stores the
// new counter, so a write caused by Reloaded does not reload again. After true, data_ may be null,
// and a reference taken from Data() earlier no longer names the live record.
bool SaveManagerBase::ReloadIfReplaced() {
    if (isDisposed_ || services_.fileIO->FolderReplacements() == loadedReplacements_) return false;
    Log::Info(type_.shortName + " is read again: another set of save files took the folder's place");
    saveRequested_ = savePending_ = false;
    dueAt_.reset();
    failedRetries_ = 0;
    Load();
    if (data_) Reloaded();
    return true;
}

void SaveManagerBase::Tick() {
    ReloadIfReplaced();
    if (saveRequested_ || savePending_) DoSave();
    if (saveException_) {
        // Cleared before the listeners run, so a failure is raised once even if one of them
        // throws; without a listener it is dropped.
        const auto failure = std::exchange(saveException_, nullptr);
        if (services_.errorEvents && services_.errorEvents->OnSaveException) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                services_.errorEvents->OnSaveException(e);
            } catch (...) {
                services_.errorEvents->OnSaveException(std::runtime_error("unknown failure"));
            }
        }
    }
}

void SaveManagerBase::DoSave() {
    if (isDisposed_) {
        Log::Error("Cannot save with a Disposed SaveManager<" + type_.fullName + ">");
        return;
    }
    if (!data_) return;  // unreadable: the game is restarting
    // saveRequested_ means the listeners have not heard of the change, savePending_ that they have
    // and the write waits. While it is not due, later ticks come back here without raising again.
    if (saveRequested_) {
        savePending_ = true;
        saveRequested_ = false;  // before raising, so a request made by a listener is kept
        RaiseDataChanged();
    }
    if (!savePending_) return;
    const SaveTime now = Now();
    if (!IsDue(now)) return;
    data_->SetLastSaveTime(now);  // first, so the file carries the time of its own write
    savePending_ = false;
    dueAt_.reset();
    Write();
}

void SaveManagerBase::Write() {
    if (ReloadIfReplaced()) return;
    const std::uint64_t write = ++lastWrite_;
    try {
        // alive_ expires with this object, so an outcome that arrives later does not touch it.
        services_.fileIO->SaveDataToFile(
            *data_, path_, [this, alive = std::weak_ptr<char>(alive_), write](std::exception_ptr failure) {
                if (!alive.expired()) OnWriteEnded(write, failure);
            });
    } catch (...) {
        // Encoding failed on this thread; the change goes out with the next request.
        ReportFailure(std::current_exception());
    }
}

void SaveManagerBase::OnWriteEnded(std::uint64_t write, std::exception_ptr failure) {
    if (!failure) {
        failedRetries_ = 0;
        return;
    }
    ReportFailure(failure);
    // A later write carries this change too; its own outcome decides.
    if (write != lastWrite_ || isDisposed_ || !data_) return;
    savePending_ = true;
    // The first failure is retried at the next Tick. From the second on dueAt_ is not set here,
    // and the throttle counts from the LastSaveTime that DoSave set before the failed write.
    if (++failedRetries_ == 1) dueAt_ = SaveTime::min();
}

// `failure` must not be null. It goes to the exception handler at once and to OnSaveException at
// the next Tick; of two failures between ticks, saveException_ keeps the later.
void SaveManagerBase::ReportFailure(const std::exception_ptr& failure) {
    std::string typeName;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        typeName = Engine::Demangle(typeid(e).name());
        services_.exceptionHandler->LogException("ErrorSaving", e);
    } catch (...) {
        typeName = "unknown";
        services_.exceptionHandler->LogException("ErrorSaving", std::runtime_error("unknown failure"));
    }
    saveException_ = failure;
    services_.fileIO->TryWriteFile(services_.fileIO->SaveFolder() / "saveexception", typeName);
}

void SaveManagerBase::FlushPendingSave() {
    if (isDisposed_) return;
    if ((saveRequested_ || savePending_) && data_) {
        dueAt_ = SaveTime::min();
        Tick();
    }
    // Waits even when nothing was pending, as an earlier write may still be under way.
    services_.fileIO->WaitForPendingWrites(services_.pauseBudget->Remaining(services_.clock->UtcNow()));
}

// Does not flush: a change still pending is not written, and a write that fails afterwards is
// reported but not retried.
void SaveManagerBase::Dispose() {
    isDisposed_ = true;
    Unsubscribe();
}

}  // namespace Pebblefen::Framework::Data

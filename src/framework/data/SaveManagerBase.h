#pragma once
// Everything of a save manager that does not depend on its record type (SaveManager.h is the
// typed face). One manager per record type and slot.
//
// Per record the save state moves: idle -> requested (RequestSave) -> pending (taken up by the
// next tick, OnDataChanged raised) -> written (due: LastSaveTime = now, the write is queued)
// -> idle. A write is due when
//   - a forced save, a flush or a RequestSave(seconds) made it due and that moment has come, or
//   - strictly more than ThrottleInterval has passed since LastSaveTime, or
//   - LastSaveTime lies after now: the clock was set back (or the file came from a device with
//     a clock ahead), and waiting for that time could block saving for days.
// A write that fails on the worker comes back to the main thread: it is reported as
// "ErrorSaving", noted in the file "saveexception", offered to ErrorEvents::OnSaveException on
// the next tick, and the record stays pending: the next tick writes it again. When that retry
// fails too, further retries wait for the throttle, so a full disk is not hammered every frame.
//
// Times come from the system clock (Engine::IClock, universal time), not from the game's time
// service with its debug shifts.
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "framework/core/ErrorEvents.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/data/CorruptStatePolicy.h"
#include "framework/data/ICorruptStateHandler.h"
#include "framework/data/IFileIO.h"
#include "framework/data/ISaveData.h"
#include "framework/data/PauseFlushBudget.h"
#include "framework/data/RecordType.h"
#include "framework/data/RestartRequest.h"
#include "platform/base/Clock.h"
#include "platform/di/Lifecycle.h"

namespace Pebblefen::Framework::Data {

class SaveManagerBase : public Di::ITickable, public Di::IDisposable {
public:
    static constexpr std::chrono::seconds ThrottleInterval{30};

    struct Services {
        std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler;    // required
        std::shared_ptr<IFileIO> fileIO;                                         // required
        std::shared_ptr<Framework::Core::ErrorEvents> errorEvents;               // may be null
        std::shared_ptr<Engine::IClock> clock;                                   // required
        std::shared_ptr<PauseFlushBudget> pauseBudget;                           // required
        std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle;       // optional
        std::shared_ptr<ICorruptStateHandler> corruptStateHandler;               // optional
        std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider;  // optional
        std::shared_ptr<RestartRequest> restart;                                 // optional
    };

    SaveManagerBase(const SaveManagerBase&) = delete;
    SaveManagerBase& operator=(const SaveManagerBase&) = delete;

    // Once per frame, by the container.
    void Tick() override;
    // When the owning container ends: no more saves, no more lifecycle calls. A pending save
    // is not written.
    void Dispose() override;
    // Pause and quit: writes a pending record at once, then waits for the queued writes of
    // every manager within what is left of the shared pause budget.
    void FlushPendingSave();

    bool IsDisposed() const { return isDisposed_; }
    const std::filesystem::path& FilePath() const { return path_; }
    // Save folder + "{full type name}{slot}.json".
    static std::filesystem::path GetDataFilePath(const std::filesystem::path& saveFolder, const RecordType& type,
                                                 int slot);

protected:
    SaveManagerBase(const RecordType& type, CorruptStatePolicy policy, Services services, int saveSlot);
    ~SaveManagerBase() override;

    // Construction steps, in this order: Load, the typed data fixes, StoreFixedVersion, Start.
    void Load();
    void StoreFixedVersion(int target);
    void Start();

    void Request();
    void RequestIn(int timeoutSeconds);
    void Force();
    int Slot() const { return saveSlot_; }
    ISaveData* Record() const { return data_.get(); }
    [[noreturn]] void ThrowNoRecord() const;

    // Calls every OnDataChanged callback with the record.
    virtual void RaiseDataChanged() = 0;
    // After the record was read again: the typed data fixes, then OnDataChanged.
    virtual void Reloaded() = 0;
    // Reads the record again when the save folder was replaced since it was read: a change not
    // yet written belongs to the files that were replaced and is dropped, never written over
    // the new ones. True when it did.
    bool ReloadIfReplaced();

private:
    SaveTime Now() const;
    bool IsDue(SaveTime now) const;
    void DoSave();
    void Write();
    void OnWriteEnded(std::uint64_t write, std::exception_ptr failure);
    void ReportFailure(const std::exception_ptr& failure);
    void Recreate();
    void Unsubscribe();

    const RecordType& type_;
    CorruptStatePolicy policy_;
    Services services_;
    int saveSlot_;
    std::filesystem::path path_;
    std::unique_ptr<ISaveData> data_;

    bool isDisposed_ = false;
    bool saveRequested_ = false;
    bool savePending_ = false;
    // Set by ForceSave, a flush and RequestSave(seconds): the write is due from then on,
    // whatever LastSaveTime says.
    std::optional<SaveTime> dueAt_;
    std::exception_ptr saveException_;
    std::uint64_t lastWrite_ = 0;
    std::uint64_t loadedReplacements_ = 0;  // the folder replacements when the record was read
    int failedRetries_ = 0;
    Framework::Core::IApplicationLifecycle::ListenerId pauseListener_ = 0;
    Framework::Core::IApplicationLifecycle::ListenerId quitListener_ = 0;
    // Write results arriving after the manager is gone find this expired.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Pebblefen::Framework::Data

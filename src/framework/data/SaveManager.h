#pragma once
// SaveManager<T>: owns the record T of one slot. It loads the record when it is created (file,
// backup, or a new record), runs T's data fixes, hands the live record to the feature's
// services, and writes it when asked (SaveManagerBase.h has the rules). It flushes at pause and
// quit, and applies T's corrupt-state policy when no local copy can be read.
//
// Bound by the container once per record type and slot:
//   Container.Bind<SaveManager<PlayerState>>().AsSingle();        // I+S: ISaveManager<PlayerState>
//   Container.BindInstance(0).WhenInjectedInto<SaveManager<PlayerState>>("saveSlot");
// It needs IExceptionHandler, IFileIO, ErrorEvents, Engine::IClock and PauseFlushBudget bound,
// takes every IDataFix<T>, and uses IApplicationLifecycle, ICorruptStateHandler,
// IAnalyticsProvider and the container's RestartRequest when they are bound.
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/data/CorruptStatePolicy.h"
#include "framework/data/IDataFix.h"
#include "framework/data/ISaveData.h"
#include "framework/data/ISaveManager.h"
#include "framework/data/RecordType.h"
#include "framework/data/SaveManagerBase.h"
#include "platform/base/Guarded.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Data {

template <class T>
class SaveManager final : public ISaveManager<T>, public SaveManagerBase {
    static_assert(std::is_base_of_v<ISaveData, T>, "a saved record implements ISaveData");
    static_assert(std::is_default_constructible_v<T>, "a saved record has a parameterless constructor");

public:
    // The slot the record is saved in (the land index of an island's records, else 0).
    using SaveManagerBase::Slot;
    using typename ISaveManager<T>::ListenerId;
    using Interfaces = Di::Interfaces<ISaveManager<T>>;
    using Deps = Di::Deps<Framework::Core::IExceptionHandler, IFileIO, Di::All<IDataFix<T>>,
                          Framework::Core::ErrorEvents, Di::Named<int, "saveSlot">, Engine::IClock, PauseFlushBudget,
                          Di::Optional<Framework::Core::IApplicationLifecycle>, Di::Optional<ICorruptStateHandler>,
                          Di::Optional<Framework::Core::IAnalyticsProvider>, Di::Optional<RestartRequest>>;

    SaveManager(std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler, std::shared_ptr<IFileIO> fileIO,
                Di::All<IDataFix<T>> dataFixes, std::shared_ptr<Framework::Core::ErrorEvents> errorEvents,
                Di::Named<int, "saveSlot"> saveSlot, std::shared_ptr<Engine::IClock> clock,
                std::shared_ptr<PauseFlushBudget> pauseBudget,
                Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle = {},
                Di::Optional<ICorruptStateHandler> corruptStateHandler = {},
                Di::Optional<Framework::Core::IAnalyticsProvider> analyticsProvider = {},
                Di::Optional<RestartRequest> restart = {})
        : SaveManagerBase(RecordTypeOf<T>(), CorruptStateAttribute::PolicyFor<T>(),
                          Services{std::move(exceptionHandler), std::move(fileIO), std::move(errorEvents),
                                   std::move(clock), std::move(pauseBudget), lifecycle.Shared(),
                                   corruptStateHandler.Shared(), analyticsProvider.Shared(), restart.Shared()},
                          saveSlot.get()),
          dataFixes_(std::move(dataFixes)) {
        std::erase(dataFixes_, nullptr);
        std::stable_sort(dataFixes_.begin(), dataFixes_.end(),
                         [](const auto& a, const auto& b) { return a->Version() < b->Version(); });
        Load();
        if (Record()) StoreFixedVersion(ApplyDataFixes(static_cast<T&>(*Record())));
        Start();
    }

    void RequestSave() override { Request(); }
    void RequestSave(int timeoutSeconds) override { RequestIn(timeoutSeconds); }
    ListenerId AddOnDataChanged(std::function<void(T&)> callback) override {
        const ListenerId id = ++lastListener_;
        listeners_.emplace_back(id, std::move(callback));
        return id;
    }
    void RemoveOnDataChanged(ListenerId id) override {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    T& Data() override {
        ReloadIfReplaced();
        if (!Record()) ThrowNoRecord();
        return static_cast<T&>(*Record());
    }
    int SaveSlot() const override { return Slot(); }
    void ForceSave() override { Force(); }

private:
    // Every fix above the stored version runs once, in ascending order; the stored version is
    // only raised afterwards. Returns the highest version reached.
    int ApplyDataFixes(T& data) {
        int target = data.Version();
        for (const auto& fix : dataFixes_) {
            if (data.Version() >= fix->Version()) continue;
            fix->Apply(data);
            target = fix->Version();
        }
        return target;
    }

    void Reloaded() override {
        StoreFixedVersion(ApplyDataFixes(static_cast<T&>(*Record())));
        RaiseDataChanged();
    }
    void RaiseDataChanged() override {
        std::vector<ListenerId> ids;
        ids.reserve(listeners_.size());
        for (const auto& entry : listeners_) ids.push_back(entry.first);
        for (ListenerId id : ids) {
            // A listener removed by an earlier one in this round is not called.
            auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& e) { return e.first == id; });
            if (it == listeners_.end() || !Record()) continue;
            auto callback = it->second;
            Engine::Guarded("SaveManager OnDataChanged", [&] { callback(static_cast<T&>(*Record())); });
        }
    }

    std::vector<std::shared_ptr<IDataFix<T>>> dataFixes_;
    std::vector<std::pair<ListenerId, std::function<void(T&)>>> listeners_;
    ListenerId lastListener_ = 0;
};

}  // namespace Pebblefen::Framework::Data

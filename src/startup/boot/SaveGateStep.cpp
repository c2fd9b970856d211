#include "startup/boot/SaveGateStep.h"

#include "core/framework/LoadTimeTracker.h"
#include "data/framework/DataReset.h"
#include "platform/backend/IBackendInfo.h"
#include "platform/engine/Preferences.h"
#include "startup/boot/BootRun.h"
#include "startup/boot/IBootScreen.h"

namespace Pebblefen::Boot {

SaveGateStep::SaveGateStep(std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Backend::IBackendInfo> backend,
                           std::shared_ptr<Tesk::Core::Time::LoadTimeTracker> loadTimeTracker)
    : preferences_(std::move(preferences)), backend_(std::move(backend)), loadTimeTracker_(std::move(loadTimeTracker)) {}

Async::Task<StepOutcome> SaveGateStep::Run(BootRun& run) {
    const std::string userId = run.UserId();
    loadTimeTracker_->StartEvent("CloudSave");
    co_await Tesk::Core::Save::DataReset::FinishCloud(*preferences_, userId);
    run.screen.Status("CHECK_CLOUD_SAVE");
    loadTimeTracker_->EndEvent("CloudSave");
    run.screen.SetUserIdText(userId + " " + backend_->ProjectId());
    co_return StepOutcome::Continue;
}

}  // namespace Pebblefen::Boot

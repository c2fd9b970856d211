/*
 * Makes sure a content host answers before the boot goes on. Run loads the host list when it isn't
 * there yet, lets hosts_ pick from it and hands the picked address to check_, whose answer decides
 * between Continue and Stop. The pick is kept in the shared CdnHostChoice, so Choose has to come
 * before BaseUrl.
 */
#include "startup/boot/ContentHostStep.h"

#include <functional>
#include <stdexcept>

#include "data/RandomUtil.h"
#include "framework/core/LoadTimeTracker.h"
#include "framework/ui/AddressableAssetLoader.h"
#include "platform/async/Scheduler.h"
#include "startup/boot/BootRun.h"
#include "startup/boot/CdnHostChoice.h"
#include "startup/boot/ConnectivityCheck.h"
#include "startup/boot/IBootScreen.h"
#include "ui/CdnConfig.h"

namespace Pebblefen::Startup {

ContentHostStep::ContentHostStep(std::shared_ptr<Framework::Ui::AddressableAssetLoader> assetLoader,
                                 std::shared_ptr<CdnHostChoice> hosts, std::shared_ptr<IRandomSource> random,
                                 std::shared_ptr<ConnectivityCheck> check, std::shared_ptr<Async::Scheduler> scheduler,
                                 std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker)
    : assetLoader_(std::move(assetLoader)),
      hosts_(std::move(hosts)),
      random_(std::move(random)),
      check_(std::move(check)),
      scheduler_(std::move(scheduler)),
      loadTimeTracker_(std::move(loadTimeTracker)) {}

Async::Task<StepOutcome> ContentHostStep::Run(BootRun& run) {
    // A chain run again in the same process can find the list loaded already and then skips the
    // preload.
    if (!assetLoader_->IsLoaded("CdnConfig")) {
        auto cdn = assetLoader_->PreloadAssetAsync<Ui::CdnConfig>("CdnConfig");
        std::function<bool()> done = [cdn] { return cdn.IsDone(); };
        co_await scheduler_->WaitUntil(done);
        // Without the list there is no host to choose, so this throws, which ends the chain on the
        // error panel.
        if (cdn.Failed()) throw std::runtime_error("CdnConfig could not be loaded: " + cdn.ErrorMessage());
    }
    hosts_->Choose(assetLoader_->GetAsset<Ui::CdnConfig>("CdnConfig"), *random_);

    const bool ok = co_await check_->Check(hosts_->BaseUrl());
    // Ended before ok is looked at, so the mark closes whether or not the host answered.
    loadTimeTracker_->EndEvent("NetworkCheck");
    if (!ok) {
        run.screen.ShowError(BootFailure::NoConnection);
        co_return StepOutcome::Stop;
    }
    co_return StepOutcome::Continue;
}

}  // namespace Pebblefen::Startup

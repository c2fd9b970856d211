/*
 * Replaces the text provider's contents with the bootstrap strings. The load runs through the
 * asset loader and is awaited by polling its handle from the scheduler; only after it has
 * succeeded are the old texts cleared and the new ones put in.
 */
#include "startup/boot/BootTextsStep.h"

#include <functional>
#include <stdexcept>

#include "core/ILocalizedTextProvider.h"
#include "core/LocalizedTextLoader.h"
#include "framework/core/LoadTimeTracker.h"
#include "framework/ui/AddressableAssetLoader.h"
#include "framework/ui/TextAsset.h"
#include "platform/async/Scheduler.h"

namespace Pebblefen::Startup {

BootTextsStep::BootTextsStep(std::shared_ptr<Framework::Ui::AddressableAssetLoader> assetLoader,
                             std::shared_ptr<Core::ILocalizedTextProvider> textProvider,
                             std::shared_ptr<Core::LocalizedTextLoader> textLoader,
                             std::shared_ptr<Async::Scheduler> scheduler,
                             std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker)
    : assetLoader_(std::move(assetLoader)),
      textProvider_(std::move(textProvider)),
      textLoader_(std::move(textLoader)),
      scheduler_(std::move(scheduler)),
      loadTimeTracker_(std::move(loadTimeTracker)) {}

Async::Task<StepOutcome> BootTextsStep::Run(BootRun&) {
    loadTimeTracker_->StartEvent("NetworkCheck");
    // Must come before the preload below, or the strings just requested would be released with the
    // rest.
    assetLoader_->ReleaseAll();
    auto strings = assetLoader_->PreloadAssetLabelAsync<Framework::Ui::TextAsset>("BootstrapStrings");
    std::function<bool()> done = [strings] { return strings.IsDone(); };
    co_await scheduler_->WaitUntil(done);
    // Checked before Clear, so a failed load leaves the provider's texts as they were. BootChain
    // catches the exception and shows the error panel.
    if (strings.Failed()) throw std::runtime_error("BootstrapStrings could not be loaded: " + strings.ErrorMessage());
    textProvider_->Clear();
    textProvider_->Load(textLoader_->GetText("BootstrapStrings"));
    co_return StepOutcome::Continue;
}

}  // namespace Pebblefen::Startup

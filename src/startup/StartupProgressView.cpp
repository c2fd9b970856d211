/*
 * Shows start-up progress on a timer. Construct stores the services and writes the version label,
 * then Start launches FillOnce, which calls SetProgress frame by frame until the bar is full and
 * then sets the status line. The setters look up their scene reference at call time and skip one
 * that is unset, so a panel without one of its parts still runs.
 */
#include "startup/StartupProgressView.h"

#include <algorithm>

#include "platform/async/Scheduler.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Pebblefen {

PF_INJECTABLE_COMPONENT(StartupProgressView, "StartupProgressView",
             .Field("status", &StartupProgressView::status)
             .Field("versionLabel", &StartupProgressView::versionLabel)
             .Field("progressFill", &StartupProgressView::progressFill)
             .Field("versionFormat", &StartupProgressView::versionFormat));

namespace {
Async::Task<void> FillOnce(Async::Scheduler& scheduler, StartupProgressView& view, double seconds) {
    double start = scheduler.Now().gameTime;
    for (;;) {
        // Game time passed as a share of the duration: 0.75 s into the 1.5 s fill gives 0.5. The
        // last step may overshoot 1, which SetProgress clamps. The exit test comes after that call
        // so that the bar ends exactly full.
        double t = (scheduler.Now().gameTime - start) / seconds;
        view.SetProgress(static_cast<float>(t));
        if (t >= 1.0) break;
        co_await scheduler.NextFrame();
    }
    view.SetStatus("Ready");
}
}  // namespace

void StartupProgressView::Construct(std::shared_ptr<Engine::DeviceInfo> device, std::shared_ptr<Async::Scheduler> scheduler) {
    device_ = std::move(device);
    scheduler_ = std::move(scheduler);
    if (device_) SetVersion(device_->AppVersion(), device_->BuildNumber());
}

void StartupProgressView::Start() {
    // The routine ends with the view: it is owned by the view's lifetime.
    if (scheduler_) scheduler_->Start(FillOnce(*scheduler_, *this, 1.5), Lifetime(), "startup progress");
}

void StartupProgressView::SetProgress(float fraction) {
    progress_ = std::clamp(fraction, 0.0f, 1.0f);
    if (auto* fill = progressFill.Get()) {
        auto& t = fill->GetTransform();
        t.isRect = true;
        t.anchorMin.x = 0;
        t.anchorMax.x = progress_;
    }
}

void StartupProgressView::SetStatus(const std::string& text) {
    if (auto* s = status.Get()) s->text = text;
}

void StartupProgressView::SetVersion(const std::string& version, const std::string& build) {
    std::string text = versionFormat;
    auto put = [&](const char* key, const std::string& value) {
        // The 3 is the length of a key such as "{0}". Only its first occurrence is replaced, and a
        // format without the key stays as it is. The default format with version 1.2 and build 34
        // gives "v1.2 (34)".
        if (auto p = text.find(key); p != std::string::npos) text.replace(p, 3, value);
    };
    put("{0}", version);
    put("{1}", build);
    if (auto* v = versionLabel.Get()) v->text = text;
}

}  // namespace Pebblefen

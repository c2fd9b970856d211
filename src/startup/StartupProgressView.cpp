#include "startup/StartupProgressView.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Pebblefen {

PF_COMPONENT(StartupProgressView, "StartupProgressView",
             .Field("status", &StartupProgressView::status)
             .Field("versionLabel", &StartupProgressView::versionLabel)
             .Field("progressFill", &StartupProgressView::progressFill)
             .Field("versionFormat", &StartupProgressView::versionFormat));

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
        if (auto p = text.find(key); p != std::string::npos) text.replace(p, 3, value);
    };
    put("{0}", version);
    put("{1}", build);
    if (auto* v = versionLabel.Get()) v->text = text;
}

}  // namespace Pebblefen

#include "board/OnboardingSwitches.h"

#include "board/SettingText.h"
#include "core/IServerSettings.h"
#include "platform/base/Log.h"

namespace Pebblefen::Board {

OnboardingSwitches::OnboardingSwitches(std::shared_ptr<Core::IServerSettings> settings)
    : settings_(std::move(settings)) {}

bool OnboardingSwitches::IsEnabled(std::string_view id) {
    const auto text = settings_->GetCachedValue<std::string>("OnboardingImprovements");
    if (!parsed_ || text != parsedText_) {
        parsed_ = true;
        parsedText_ = text;
        switches_.clear();
        try {
            if (!text.empty()) switches_ = settings_->ParseSetting(text);
        } catch (const std::exception&) {
            Engine::Log::Error("Error parsing OnboardingImprovements setting " + text);
        }
    }
    auto it = switches_.find(std::string(id));
    return it != switches_.end() && ParseSettingBool(it->second).value_or(false);
}

}  // namespace Pebblefen::Board

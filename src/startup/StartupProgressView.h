#pragma once
// The boot scene's status panel: a status line, the version label and a progress bar whose fill
// grows from the left as start-up advances.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class DeviceInfo;
class Text;
}

namespace Pebblefen {

class StartupProgressView : public Engine::Component {
public:
    // Set in the scene.
    Engine::Ref<Engine::Text> status;
    Engine::Ref<Engine::Text> versionLabel;
    Engine::Ref<Engine::GameObject> progressFill;  // stretched by its right anchor
    std::string versionFormat = "v{0} ({1})";

    // Until the boot chain drives the panel, it shows the version and fills the bar once.
    void Construct(std::shared_ptr<Engine::DeviceInfo> device, std::shared_ptr<Async::Scheduler> scheduler);
    void Start() override;

    void SetProgress(float fraction);
    float Progress() const { return progress_; }
    void SetStatus(const std::string& text);
    void SetVersion(const std::string& version, const std::string& build);

private:
    std::shared_ptr<Engine::DeviceInfo> device_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    float progress_ = 0;
};

}  // namespace Pebblefen

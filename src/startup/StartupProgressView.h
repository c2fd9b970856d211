#pragma once
// The boot scene's status panel: a status line, the version label and a progress bar whose fill
// grows from the left as start-up advances.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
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

    void SetProgress(float fraction);
    float Progress() const { return progress_; }
    void SetStatus(const std::string& text);
    void SetVersion(const std::string& version, const std::string& build);

private:
    float progress_ = 0;
};

}  // namespace Pebblefen

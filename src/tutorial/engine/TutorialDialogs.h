#pragma once
// The dialog player as the tutorial runner uses it.
#include <memory>

#include "platform/di/Deps.h"
#include "tutorial/engine/ITutorialDialogs.h"

namespace Pebblefen::Tasks {
class DialogPlayer;
}

namespace Pebblefen::Tutorial {

class TutorialDialogs final : public ITutorialDialogs {
public:
    using Interfaces = Di::Interfaces<ITutorialDialogs>;
    using Deps = Di::Deps<Tasks::DialogPlayer>;
    explicit TutorialDialogs(std::shared_ptr<Tasks::DialogPlayer> player);

    // Not a cutscene, not skippable.
    void Play(const std::string& knot, Data::RgbaColor overlayColor) override;
    bool IsComplete() const override;
    bool IsPlaying() const override;
    void CloseBox() override;

private:
    std::shared_ptr<Tasks::DialogPlayer> player_;
};

}  // namespace Pebblefen::Tutorial

#pragma once
// The user prompt dialog: a queued view with a title, a body, an icon and an OK action.
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/IAbstractQueuedView.h"

namespace Engine {
class Sprite;
}

namespace Pebblefen::Framework::Ui {

class IUserPromptDialogView : public virtual Framework::Ui::IAbstractQueuedView {
public:
    virtual void SetParams(const std::string& title, const std::string& body, std::shared_ptr<Engine::Sprite> icon,
                           std::function<void()> ok) = 0;
    virtual void CenterInScreen() = 0;
};

}  // namespace Pebblefen::Framework::Ui

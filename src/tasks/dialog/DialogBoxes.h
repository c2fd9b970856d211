#pragma once
// The dialog boxes of the user-interface scene. Their scene does not inject them (it loads
// without the tasks installed too): when the scene's container starts, every box found is
// injected, so it hears the dialog's steps. A scene without a box shows no dialogs.
#include <memory>
#include <vector>

#include "platform/di/Lifecycle.h"

namespace Di {
class Container;
}

namespace Pebblefen::Tasks {

class TutorialView;

class DialogBoxes final : public Di::IInitializable {
public:
    static std::shared_ptr<DialogBoxes> Create(Di::Container& container);
    explicit DialogBoxes(Di::Container& container) : container_(container) {}

    void Initialize() override;
    const std::vector<std::shared_ptr<TutorialView>>& Boxes() const { return boxes_; }

private:
    Di::Container& container_;
    std::vector<std::shared_ptr<TutorialView>> boxes_;
};

}  // namespace Pebblefen::Tasks

#include "tasks/dialog/DialogBoxes.h"

#include "data/GameData.h"
#include "data/NpcData.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/UiSystem.h"
#include "tasks/dialog/TutorialView.h"

namespace Pebblefen::Tasks {

std::shared_ptr<DialogBoxes> DialogBoxes::Create(Di::Container& container) {
    return std::make_shared<DialogBoxes>(container);
}

void DialogBoxes::Initialize() {
    for (auto& c :
         container_.SceneComponents([](Engine::Component& x) { return dynamic_cast<TutorialView*>(&x) != nullptr; })) {
        auto box = std::dynamic_pointer_cast<TutorialView>(c);
        container_.Inject(*box);
        boxes_.push_back(std::move(box));
    }
}

}  // namespace Pebblefen::Tasks

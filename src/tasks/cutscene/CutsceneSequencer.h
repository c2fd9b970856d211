#pragma once
// A cutscene told in shots, one per tap: each shot switches on its camera and its object (with an
// animation trigger), and shows its caption in the dialog box at the top; shots not kept switch
// off as the next starts. After the last shot the next tap ends the cutscene, as does a shot
// without caption once its delay is over. The end marks the intro done in the player's record
// (saved at once) and brings the HUD back; ending again does nothing.
//
// The taps come from the cutscene's own full-screen button (TapTarget), which stands in for the
// cutscene's input map: while it shows, the island takes no touch.
//
//   - {type: CutsceneSequencer, TapTarget: Canvas/Tap, SceneElements: [{Caption: "", ActivatedObject: Shot1,
//      DelayInSeconds: 3}]}
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
class GameObject;
}  // namespace Engine
namespace Pebblefen::Data {
class PlayerState;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Tasks {

class CutsceneSequencer final : public Engine::Component {
public:
    struct CutsceneElement {
        std::string Caption;  // empty: no box, and the cutscene ends after the delay
        Engine::Ref<Engine::GameObject> ActivatedObject;
        std::string AnimationTrigger;
        bool KeepEnabled = false;
        float DelayInSeconds = 0;
        Engine::Ref<Engine::GameObject> ActivatedCamera;
    };
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;

    // ---- Scene values ----
    std::vector<CutsceneElement> SceneElements;
    Engine::Ref<Engine::Button> TapTarget;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                   Di::Optional<PlayerRecord> player);

    void Start() override;
    void OnDestroy() override;

    // A tap, or the tutorial's advance: the next shot.
    void OnTouch() { AdvanceCutscene(); }
    void AdvanceCutscene();
    void EndCutscene();

    int CurrentElement() const { return currentElement_; }
    bool HasEnded() const { return ended_; }

private:
    void ShowElement(int index);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    Di::Optional<PlayerRecord> player_;
    int currentElement_ = 0;
    bool ended_ = false;
    bool listening_ = false;
};

}  // namespace Pebblefen::Tasks

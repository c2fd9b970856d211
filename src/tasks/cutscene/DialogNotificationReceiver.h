#pragma once
// A cutscene told by its timeline: playback loops between the last start marker and the current
// pause marker until the player taps; a tap moves both the dialog line and the timeline, to the
// start marker after the segment just shown and on to the next pause marker. A dialog marker in
// the first segment starts the cutscene's dialog; the dialog's end ends the cutscene and marks
// the intro done in the player's record (saved at once).
//
// A tap past the last start or pause marker, or a timeline without a pause marker, ends the
// cutscene (logged) instead of reading past the marker lists.
//
//   - {type: DialogNotificationReceiver, TapTarget: Canvas/Tap}   # beside a CutsceneTimeline
#include <map>
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "tasks/cutscene/CutsceneTimeline.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
}
namespace Pebblefen::Data {
class PlayerState;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Tasks {

class DialogPlayer;
struct DialogStepSignal;

class DialogNotificationReceiver final : public Engine::Component {
public:
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Marker = CutsceneTimeline::Marker;

    // ---- Scene values ----
    Engine::Ref<Engine::Button> TapTarget;

    void Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<DialogPlayer> dialogPlayer,
                   Di::Optional<PlayerRecord> player);

    void Start() override;
    void OnDestroy() override;

    void OnNotify(const Marker& marker);
    // A tap: the dialog's and the timeline's advance (one signal for both).
    void OnTouch();
    void AdvanceCutscene();
    void DialogStep(const DialogStepSignal& step);
    void EndCutscene();

    int PlaybackIndex() const { return playbackIndex_; }
    double LoopbackTime() const { return loopbackTime_; }
    const Marker* CurrentPausePoint() const;
    bool HasEnded() const { return ended_; }

private:
    CutsceneTimeline* Timeline() const;

    std::shared_ptr<Di::SignalBus> signals_;
    Di::Optional<DialogPlayer> dialogPlayer_;
    Di::Optional<PlayerRecord> player_;
    std::vector<const Marker*> startMarkers_, pauseMarkers_;
    int playbackIndex_ = 0;
    int pauseIndex_ = 0;
    double loopbackTime_ = 0;
    std::map<double, const Marker*> starts_;
    std::vector<Di::Subscription> subscriptions_;
    bool listening_ = false;
    bool ended_ = false;
};

}  // namespace Pebblefen::Tasks

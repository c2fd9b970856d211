#pragma once
// A cutscene's timeline: its playback time runs with game time from 0 to its duration, and every
// marker that playback passes is told to the receivers on the same object (in time order within
// a frame). Playback can be set to any time (a jump back does not tell the markers between).
//
//   - {type: CutsceneTimeline, Duration: 12, Markers: [{Time: 0, Kind: Start}, {Time: 4, Kind: Pause},
//      {Time: 4.5, Kind: Dialog, PlayDialogId: CafeCutscene01}]}
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Pebblefen::Tasks {

class CutsceneTimeline final : public Engine::Component {
public:
    enum class MarkerKind { Start, Pause, Dialog };
    struct Marker {
        double Time = 0;
        MarkerKind Kind = MarkerKind::Start;
        std::string PlayDialogId;  // the dialog marker's knot
        // The fixed notification id of each kind: "CutsceneStart", "CutscenePause", "CutsceneDialog".
        const char* Id() const;
    };

    // ---- Scene values ----
    double Duration = 10;
    std::vector<Marker> Markers;

    void Update() override;

    double Time() const { return time_; }
    // Playback jumps there; the markers between are not told.
    void SetTime(double time) { time_ = time; }
    // Playing (the graph is valid) while the object is on and the end is not reached.
    bool IsValid() const { return IsActiveAndEnabled() && time_ <= Duration; }
    // Runs playback forward `seconds` (the frame's step), telling each marker passed.
    void Advance(double seconds);

    std::function<void(const Marker&)> OnNotify;

private:
    double time_ = 0;
    bool startTold_ = false;
};

}  // namespace Pebblefen::Tasks

#pragma once
// A keyframe timeline on a scene object: tracks that move a property of an object of the same
// template (its opacity, uniform scale, rotation, x or y, or whether it is shown) through keys
// at given times, with straight lines between keys and the first and last key held outside
// them. It plays on game time from where it stands and holds at its end (it stays playing there
// until paused or stopped); Evaluate shows the current time at once.
//
//   - type: TimelinePlayer
//     duration: 1.2                       # optional: at least the last key's time
//     tracks:
//       - {target: Subject, property: scale, keys: [[0, 0.2], [0.4, 1.15], [0.6, 1]]}
//       - {target: Title, property: alpha, keys: [[0.3, 0], [0.6, 1]]}
//
// Properties: "alpha" (the object's CanvasGroup, else its graphic's colour alpha), "scale",
// "rotation" (degrees), "x", "y" (the anchored position on a canvas, else the local position),
// "active" (shown from a value of 0.5 up).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class GameObject;

class TimelinePlayer : public Component {
public:
    enum class Property : std::uint8_t { Alpha, Scale, Rotation, X, Y, Active };
    struct Key {
        double Time = 0;
        float Value = 0;
    };
    struct Track {
        Ref<GameObject> Target;
        Property Of = Property::Alpha;
        std::vector<Key> Keys;  // by time
        // The value at `time`: the keys' straight line, the first or last key outside them.
        float ValueAt(double time) const;
    };

    // The longer of the "duration" field and the last key's time.
    double Duration() const;
    double Time() const { return time_; }
    // Moves the play head (clamped to the timeline); Evaluate shows it.
    void SetTime(double time);
    // Puts every track's value at the current time on its object.
    void Evaluate();

    // Plays on from the current time.
    void Play();
    // Stops advancing where it is; raises `paused` when it was playing.
    void Pause();
    // Stops advancing; raises `stopped` when it was playing.
    void Stop();
    bool IsPlaying() const { return playing_; }

    void Update() override;

    double duration = 0;
    std::vector<Track> tracks;
    UiEvent<> paused;
    UiEvent<> stopped;

private:
    double time_ = 0;
    bool playing_ = false;
};

}  // namespace Engine

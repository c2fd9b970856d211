#pragma once
// What the season pass's window tells the pass: that it is shown, and that it was closed. The
// pass re-sends its data to the showing window when the achievements refresh.
namespace Pebblefen::Achievements {

struct MilestoneEventView {
    struct ShowSignal {};
    struct HideSignal {};
};

}  // namespace Pebblefen::Achievements

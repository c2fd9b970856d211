#pragma once
// A cutscene runs: the HUD's bars hide while it plays and come back when it ends.
namespace Pebblefen::Tasks {

struct CutsceneVisibilitySignal {
    bool IsPlaying = false;
};

}  // namespace Pebblefen::Tasks

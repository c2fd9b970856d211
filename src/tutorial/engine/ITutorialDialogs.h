#pragma once
// The dialogs as the tutorial runner uses them: a step's dialog, whether one is still running,
// and closing the dialog box while a step waits for its start. The dialog player serves it
// (TutorialDialogs).
#include <string>

#include "data/DataTypes.h"

namespace Pebblefen::Tutorial {

class ITutorialDialogs {
public:
    virtual ~ITutorialDialogs() = default;
    // A knot that is not in the story is logged by the dialog player and plays nothing.
    virtual void Play(const std::string& knot, Data::RgbaColor overlayColor) = 0;
    // Complete and not playing: no dialog is running.
    virtual bool IsComplete() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual void CloseBox() = 0;
};

}  // namespace Pebblefen::Tutorial

#pragma once
// The behaviour that goes with one splash timeline: it gets the splash's parameters before the
// timeline plays and is told when the splash shows its timeline and when it hides.
#include <any>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/Component.h"

namespace Engine {
class TimelinePlayer;
}

namespace Pebblefen::Framework::Ui {

class IFancyUnlockView;

class PlayableDirectorController : public Engine::Component {
public:
    using Parameters = std::map<int, std::any>;

    virtual void Show() {}
    virtual void Hide() {}
    virtual void PrepareToPlay(Engine::TimelinePlayer& timeline, IFancyUnlockView& splash) = 0;

    void SetParams(Parameters parameters) { parameters_ = std::move(parameters); }
    // None when absent (or no parameters were given).
    const std::any* GetParam(int key) const;
    // The value, or false, 0 or the empty text when absent or of another type.
    bool GetBoolParam(int key) const;
    int GetIntParam(int key) const;
    float GetFloatParam(int key) const;
    std::string GetStringParam(int key) const;

private:
    std::optional<Parameters> parameters_;
};

}  // namespace Pebblefen::Framework::Ui

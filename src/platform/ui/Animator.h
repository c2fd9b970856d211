#pragma once
// The parameters of an animation state machine (bools, floats and triggers by name), for components that
// drive one. Our engine has no state machines: what reads the parameters (a view's own code, a
// test) reads them here; `changed` tells it when one changes.
#include <map>
#include <set>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class Animator final : public Component {
public:
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;  // 0 when never set
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }

    // The parameter's name.
    UiEvent<std::string> changed;

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::set<std::string> triggers_;
};

}  // namespace Engine

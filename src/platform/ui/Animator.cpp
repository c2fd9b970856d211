/*
 * Stores parameters by name and announces each set through changed, even when the value stays the
 * same; clearing a trigger is silent.
 */
#include "platform/ui/Animator.h"

#include "platform/engine/ComponentRegistry.h"

namespace Engine {

void Animator::SetBool(const std::string& name, bool value) {
    // Stored before the event, so a listener reading it back gets the new value.
    bools_[name] = value;
    changed.Invoke(name);
}

// Uses find because operator[] would add an entry.
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
    changed.Invoke(name);
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
    triggers_.insert(name);
    changed.Invoke(name);
}

void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

PF_COMPONENT(Animator, "Animator");

}  // namespace Engine

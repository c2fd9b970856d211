/*
 * Holds a tutorial's steps in order, with names unique within the phase. Each step points back to
 * its phase, so both moves must repoint the steps at the new object.
 */
#include "tutorial/engine/TutorialPhase.h"

#include <stdexcept>

namespace Pebblefen::Tutorial {

TutorialPhase::TutorialPhase(std::string name) : name_(std::move(name)) {}

TutorialPhase::TutorialPhase(TutorialPhase&& other) noexcept
    : name_(std::move(other.name_)), popupsAllowed_(other.popupsAllowed_), steps_(std::move(other.steps_)) {
    Adopt();
}

TutorialPhase& TutorialPhase::operator=(TutorialPhase&& other) noexcept {
    name_ = std::move(other.name_);
    popupsAllowed_ = other.popupsAllowed_;
    steps_ = std::move(other.steps_);
    Adopt();
    return *this;
}

void TutorialPhase::Adopt() {
    for (auto& step : steps_) step->parent_ = this;
}

TutorialPhase& TutorialPhase::AllowPopups(bool allow) {
    popupsAllowed_ = allow;
    return *this;
}

// Steps are held by pointer, so the returned reference stays good when later steps make the list
// grow.
TutorialStep& TutorialPhase::Step(const std::string& name) {
    if (IndexOf(name) >= 0) throw std::invalid_argument("Tutorial phase already contains a step named " + name);
    steps_.push_back(std::make_unique<TutorialStep>(name, this));
    return *steps_.back();
}

int TutorialPhase::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < steps_.size(); ++i)
        if (steps_[i]->Name() == name) return static_cast<int>(i);
    // Step relies on this negative result to tell that a name is still free.
    return -1;
}

}  // namespace Pebblefen::Tutorial

#pragma once
// A tutorial as a definition builds it: a name (the tutorial's identity in the progress record),
// whether popups may show while it runs, and its steps in the order they run. Step names are
// unique within the phase. The phase owns its steps; moving it keeps them and their back
// references.
#include <memory>
#include <string>
#include <vector>

#include "tutorial/engine/TutorialStep.h"

namespace Pebblefen::Tutorial {

class TutorialPhase {
public:
    explicit TutorialPhase(std::string name);
    TutorialPhase(TutorialPhase&& other) noexcept;
    TutorialPhase& operator=(TutorialPhase&& other) noexcept;
    TutorialPhase(const TutorialPhase&) = delete;
    TutorialPhase& operator=(const TutorialPhase&) = delete;

    TutorialPhase& AllowPopups(bool allow);
    // Adds a step of that name and returns it; throws when the phase already has one.
    TutorialStep& Step(const std::string& name);
    // Ends the chain: the built phase, for Build to return.
    TutorialPhase Done() { return std::move(*this); }

    const std::string& Name() const { return name_; }
    bool IsPopupAllowed() const { return popupsAllowed_; }
    std::size_t StepCount() const { return steps_.size(); }
    TutorialStep& StepAt(std::size_t index) const { return *steps_.at(index); }
    // The index of the step of that name, or -1.
    int IndexOf(const std::string& name) const;

private:
    void Adopt();
    std::string name_;
    bool popupsAllowed_ = true;
    std::vector<std::unique_ptr<TutorialStep>> steps_;
};

}  // namespace Pebblefen::Tutorial

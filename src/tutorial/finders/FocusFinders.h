#pragma once
// The focus targets tutorials point the task camera at: an island task's marker, when the
// registry offers that task (else the error "No object task with id {id} found" is logged and
// there is none), and a focusable component on a tagged object (none when the object lacks one;
// a missing object is the tag finder's error).
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "tasks/IFocusTarget.h"
#include "tutorial/engine/IFocusFinder.h"
#include "tutorial/finders/TagFinders.h"

namespace Pebblefen::Tasks {
class ITaskRegistry;
}

namespace Pebblefen::Tutorial {

class TaskIdTaskFocusFinder final : public IFocusFinder {
public:
    TaskIdTaskFocusFinder(std::shared_ptr<Tasks::ITaskRegistry> registry, std::string taskId)
        : TaskId(std::move(taskId)), registry_(std::move(registry)) {}
    Tasks::IFocusTarget* GetFocus() override;
    std::string TaskId;

private:
    std::shared_ptr<Tasks::ITaskRegistry> registry_;
};

// T is a component that is a focus target (an interaction point, a walking character).
template <class T>
class TutorialTagFocusFinder final : public IFocusFinder {
public:
    static_assert(std::is_base_of_v<Tasks::IFocusTarget, T>, "the component must be a focus target");
    explicit TutorialTagFocusFinder(std::shared_ptr<TutorialTagObjectFinder> finder) : Finder(std::move(finder)) {}
    Tasks::IFocusTarget* GetFocus() override {
        Engine::GameObject* object = Finder->GetObject();
        return object ? object->GetComponent<T>() : nullptr;
    }
    std::shared_ptr<TutorialTagObjectFinder> Finder;
};

}  // namespace Pebblefen::Tutorial

#pragma once
// The actions that switch one of the tutorial's prompts: the move prompt, the text hint, the
// hand over the board's close button, and the task strip's active card.
#include <memory>
#include <string>

#include "data/DataTypes.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/TutorialAction.h"

namespace Engine {
class Runtime;
}
namespace Pebblefen::Tasks {
class ITaggedObjects;
}

namespace Pebblefen::Tutorial {

class MovePromptController;
class PositionFinder;

// Off: hides the prompt and keeps its text, idle time and places as they were.
class MovePromptAction final : public TutorialAction {
public:
    MovePromptAction(bool showPrompt, std::string message, std::shared_ptr<PositionFinder> start,
                     std::shared_ptr<PositionFinder> end, float idleTimeSeconds,
                     std::shared_ptr<MovePromptController> prompt);
    Async::Task<void> Invoke() override;

private:
    bool showPrompt_;
    std::string message_;
    std::shared_ptr<PositionFinder> start_, end_;
    float idleTimeSeconds_;
    std::shared_ptr<MovePromptController> prompt_;
};

class TextHintAction final : public TutorialAction {
public:
    TextHintAction(std::string message, TextHintController::Area area, Data::Float3 position,
                   std::shared_ptr<TextHintController> controller);
    Async::Task<void> Invoke() override;

private:
    std::string message_;
    TextHintController::Area area_;
    Data::Float3 position_;
    std::shared_ptr<TextHintController> controller_;
};

// The hand over the button that closes the board (the board button tagged "Inventory", which
// closes an open board): made on the canvas at the first use, as "BoardClosePointer", and kept.
class CloseMergeAreaAction final : public TutorialAction {
public:
    static constexpr const char* ButtonTag = "Inventory";
    static constexpr const char* PointerName = "BoardClosePointer";
    CloseMergeAreaAction(bool visible, std::shared_ptr<Engine::Runtime> runtime,
                         std::shared_ptr<Tasks::ITaggedObjects> tags);
    Async::Task<void> Invoke() override;

private:
    bool visible_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Tasks::ITaggedObjects> tags_;
};

// Nothing when no task strip is loaded.
class SetActiveTaskCardAction final : public TutorialAction {
public:
    SetActiveTaskCardAction(std::string taskId, std::shared_ptr<Engine::Runtime> runtime)
        : taskId_(std::move(taskId)), runtime_(std::move(runtime)) {}
    Async::Task<void> Invoke() override;

private:
    std::string taskId_;
    std::shared_ptr<Engine::Runtime> runtime_;
};

}  // namespace Pebblefen::Tutorial

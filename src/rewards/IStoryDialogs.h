#pragma once
// The story's dialogs as reward popups use them: a completed collection set plays its dialog and
// waits until the dialog box has closed. The dialog player (tasks) implements it.
#include <functional>
#include <memory>
#include <string>

namespace Pebblefen::Rewards {

class IStoryDialogs {
public:
    virtual ~IStoryDialogs() = default;
    // Starts the dialog; `forceSkip` lets the player skip it.
    virtual void PlayDialog(const std::string& dialogId, bool forceSkip) = 0;
    // True from a dialog's start until its box has closed.
    virtual bool IsPlaying() const = 0;
};

// The dialogs found when first needed (the dialog player is made after the collections, and
// reaches the rewards through the granters); null while nothing binds them.
struct StoryDialogsLookup {
    std::function<std::shared_ptr<IStoryDialogs>()> Find;
};

}  // namespace Pebblefen::Rewards

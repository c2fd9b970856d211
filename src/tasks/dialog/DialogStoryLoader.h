#pragma once
// The one dialog story of the game: every dialog is a knot of it. At start the loader reads the
// compiled story of the player's language (text assets under the label "Dialog", one per
// language: "Dialog/en"), creates the story, and puts back the state the player's save holds.
// A saved state that no longer loads (its positions point into content an update removed) is
// repaired: every variable and visit count is kept, only the positions are dropped; a state that
// can't be repaired gives way to a fresh one. Either is written back at once.
//
// The state is written only when a dialog ends (SaveState); the dialog player reloads the last
// written state before each dialog, so a dialog cut off leaves no trace in the story.
#include <memory>
#include <string>
#include <string_view>

#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Story {
class InkStory;
}
namespace Pebblefen::Core {
class LocalizedTextLoader;
class LocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Framework::Ui {
struct TextAsset;
}  // namespace Pebblefen::Framework::Ui
namespace Pebblefen::Data {
class DialogState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Tasks {

class DialogStoryLoader final : public Di::IInitializable {
public:
    using DialogRecord = Framework::Data::ISaveManager<Data::DialogState>;
    using Deps =
        Di::Deps<DialogRecord, Di::Optional<Core::LocalizedTextLoader>, Di::Optional<Core::LocalizedTextProvider>>;
    static constexpr const char* Label = "Dialog";

    DialogStoryLoader(std::shared_ptr<DialogRecord> dialogState, Di::Optional<Core::LocalizedTextLoader> textLoader,
                      Di::Optional<Core::LocalizedTextProvider> texts = {});
    ~DialogStoryLoader() override;

    // Loads the story and restores (or repairs) the saved state.
    void Initialize() override;

    // Null when the language has no story (the dialog system does not start then).
    const std::shared_ptr<::Story::InkStory>& Story() const { return story_; }
    const std::string& LastJsonState() const { return lastJsonState_; }
    void SetLastJsonState(std::string json) { lastJsonState_ = std::move(json); }

    // Writes the story's state into the record and force-saves it.
    void SaveState();
    // Puts the story back into the last loaded or saved state; nothing when there is none.
    void ReloadState();
    // The compiled story of the current language; null (logged) when there is none.
    std::shared_ptr<const Framework::Ui::TextAsset> LoadDialogResource() const;
    // The repair: a new story from `storyText` with the saved state stripped of its positions,
    // or a fresh story when that fails; saved at once in both cases.
    void RecoverState(std::string_view storyText);
    // The state without the positions the story stands at: threads lose their current object
    // and their call stacks' paths and indexes, flows their output and choices. Variables, visit
    // counts and turn counts stay. Throws std::invalid_argument for text that is not a JSON object.
    static std::string StripStoryPosition(std::string_view json);

private:
    std::shared_ptr<DialogRecord> dialogState_;
    Di::Optional<Core::LocalizedTextLoader> textLoader_;
    Di::Optional<Core::LocalizedTextProvider> texts_;
    std::shared_ptr<::Story::InkStory> story_;
    std::string lastJsonState_;
};

}  // namespace Pebblefen::Tasks

#pragma once
// Keeps the island in step with its story. Once a second (not while a dialog plays or a task
// completes) it walks the story events in order and, for each whose task marker is in view or
// done, puts the characters where that event says, so each ends up where the latest active or
// done event places it; it gathers the completion dialogs of done tasks the player never saw and
// offers them on the "UnreadDialog" side tab ("{n} New"), which asks once whether to show them
// and then plays the earliest at each tap. It ends the story with the end-of-content screen, and
// points the camera at a speaking character when a dialog line asks for it ("Focus").
//
//   storyteller.UpdateStoryEvents();                       // the one-second step
//   storyteller.FocusCameraOnNpc(DialogCharacter::Oki);    // a "Focus" line
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/DialogCharacter.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class IServerSettings;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class GameData;
class IStoryDataLoader;
class SettingsState;
class TaskState;
struct StoryEvent;
struct StoryNpcLocation;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Core {
class IntervalTimers;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Ui {
class TabManager;
}

namespace Pebblefen::Tasks {

class DialogPlayer;
class ITaskCamera;
class StoryDataPreview;
class TaskMarker;
class TaskRegistry;
class TaskTriggerTarget;

class Storyteller final : public Di::IInitializable,
                          public Di::IDisposable,
                          public std::enable_shared_from_this<Storyteller> {
public:
    static constexpr const char* TabId = "UnreadDialog";
    static constexpr const char* PromptMessage =
        "New story available!\nShow any unread dialog?\n(Change this later in settings)";
    static constexpr const char* PromptYes = "Yes Please!";
    static constexpr const char* PromptNo = "No Thanks.";
    static constexpr float FocusSeconds = 1.0f;

    struct UnreadDialog {
        std::string Dialog;
        TaskMarker* Marker = nullptr;
        const Data::StoryEvent* Event = nullptr;
    };

    using TaskRecord = Framework::Data::ISaveManager<Data::TaskState>;
    using SettingsRecord = Framework::Data::ISaveManager<Data::SettingsState>;
    using Deps =
        Di::Deps<Di::SignalBus, Framework::Core::IntervalTimers, Di::Optional<TaskRegistry>, StoryDataPreview,
                 DialogPlayer, Data::IStoryDataLoader, Di::Optional<TaskRecord>, Di::Optional<SettingsRecord>,
                 Async::Scheduler, Di::Optional<Core::IServerSettings>, Di::Optional<Ui::TabManager>,
                 Di::Optional<ITaskCamera>, Di::Optional<Data::GameData>, Di::Optional<Core::ISendAnalyticsCommand>>;

    Storyteller(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Framework::Core::IntervalTimers> timers,
                Di::Optional<TaskRegistry> registry, std::shared_ptr<StoryDataPreview> preview,
                std::shared_ptr<DialogPlayer> dialogPlayer, std::shared_ptr<Data::IStoryDataLoader> story,
                Di::Optional<TaskRecord> taskState, Di::Optional<SettingsRecord> settings,
                std::shared_ptr<Async::Scheduler> scheduler, Di::Optional<Core::IServerSettings> serverSettings = {},
                Di::Optional<Ui::TabManager> tabs = {}, Di::Optional<ITaskCamera> camera = {},
                Di::Optional<Data::GameData> gameData = {}, Di::Optional<Core::ISendAnalyticsCommand> analytics = {});
    ~Storyteller() override;

    void Initialize() override;
    void Dispose() override;

    // The one-second step.
    void UpdateStoryEvents();
    void TabClick();
    void FocusCameraOnNpc(Data::DialogCharacter npcId);
    // A task's completion (empty id: a dialog's activation, ignored).
    void CheckEndOfStory(const std::string& completedTaskId);
    Async::Task<void> PlayNextUnreadDialog();

    // One event's placements: its characters, then the trigger placements of the marker's
    // activation triggers (`activationGuids`), then, once the task is done, the others.
    static void PlaceNpcs(const Data::StoryEvent& event, bool completed, const std::set<std::string>& activationGuids,
                          StoryDataPreview& preview);

    const std::vector<UnreadDialog>& UnreadDialogs() const { return unread_; }

private:
    void CheckUnread(TaskMarker& marker, const Data::StoryEvent& event);
    void SetNpcPositions(const Data::StoryEvent& event, TaskMarker& marker, bool completed);
    static void ApplyNpcLocation(const Data::StoryNpcLocation& location, StoryDataPreview& preview);
    void UpdateUnreadTab();
    void ShowEndOfContent(const char* reason);
    std::string Setting(const char* key) const;
    void SendPrompt(const char* value);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Core::IntervalTimers> timers_;
    Di::Optional<TaskRegistry> registry_;  // none: a scene without island tasks
    std::shared_ptr<StoryDataPreview> preview_;
    std::shared_ptr<DialogPlayer> dialogPlayer_;
    std::shared_ptr<Data::IStoryDataLoader> story_;
    // Both come with the island's records; without them (a scene of no island) nothing shows.
    Di::Optional<TaskRecord> taskState_;
    Di::Optional<SettingsRecord> settings_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    Di::Optional<Core::IServerSettings> serverSettings_;
    Di::Optional<Ui::TabManager> tabs_;
    Di::Optional<ITaskCamera> camera_;
    Di::Optional<Data::GameData> gameData_;
    Di::Optional<Core::ISendAnalyticsCommand> analytics_;

    std::vector<UnreadDialog> unread_;
    std::set<std::string> unreadNames_;
    std::vector<const Data::StoryEvent*> events_;
    std::set<std::string> activationGuids_;
    std::uint64_t tick_ = 0;
    std::vector<Di::Subscription> subscriptions_;
    bool tabRegistered_ = false;
    bool playingUnread_ = false;
    bool warnedNoPlayerIcon_ = false;
};

}  // namespace Pebblefen::Tasks

#pragma once
// The tutorial runner. On the first loaded world it keeps the newest version of each live
// tutorial (highest priority first), resumes the tutorial a restart cut off, and otherwise waits
// until the first step of a tutorial not yet started may begin. It walks that tutorial's steps
// one at a time: waits for the step's start (or its skip), plays its dialog, blocks its objects,
// snaps the camera, shows its guide text, runs its actions, shows its pointers until it is
// complete, then records and saves the step and sends analytics. After the last step it marks
// the tutorial completed. One tutorial runs at a time.
//
// An error in a step ends the tutorials for this run (the record keeps the step, which runs again
// at the next start); what the step held (its blocked objects, pointers, highlight and text hint)
// is given back first, and so is what the tutorial's actions switched off: input and the camera
// they switched off come back on, and offer popups they held back may show again. A saved running phase that no live tutorial matches any more (removed or
// renumbered by an update) is logged and dropped, and the selection goes on.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataTypes.h"
#include "platform/async/Task.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "tutorial/engine/TutorialPointerType.h"

namespace Di {
class Container;
class SignalBus;
}  // namespace Di
namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
class CoreSettings;
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}
namespace Pebblefen::Data {
class IWorldLoaded;
}

namespace Pebblefen::Tutorial {

class Actions;
class Find;
class IAvatarPosition;
class IIslandTestingSwitch;
class ITutorialCamera;
class ITutorialDialogs;
class ObjectFinder;
class Triggers;
class TutorialDefinition;
class TutorialHolds;
class TutorialPhase;
class TutorialState;
class TutorialStep;

class TutorialConfig final : public Di::IDisposable {
public:
    struct ShowPointerSignal {
        TutorialPointerType PointerType = TutorialPointerType::None;
        Data::Float3 Position;
        std::optional<Data::Float2> ScreenPosition;
        Engine::GameObject* Parent = nullptr;
        bool RestartAnimation = false;
        float Delay = 0;
    };
    struct HidePointerSignal {};

    using StateRecord = Framework::Data::ISaveManager<TutorialState>;
    using SettingsRecord = Framework::Data::ISaveManager<Framework::Data::CoreSettings>;

    struct Services {
        std::shared_ptr<ITutorialDialogs> dialogs;
        std::shared_ptr<ITutorialCamera> camera;  // may be none
        std::shared_ptr<Di::SignalBus> signals;
        std::shared_ptr<StateRecord> tutorialState;
        std::shared_ptr<SettingsRecord> coreSettings;
        std::shared_ptr<Core::ISendAnalyticsCommand> analytics;
        std::shared_ptr<IAvatarPosition> avatar;  // may be none
        std::vector<std::shared_ptr<TutorialDefinition>> definitions;
        std::shared_ptr<Tutorial::Triggers> triggers;
        std::shared_ptr<Tutorial::Actions> actions;
        std::shared_ptr<Tutorial::Find> find;
        std::shared_ptr<IIslandTestingSwitch> testing;  // may be none
        std::shared_ptr<Engine::Runtime> runtime;
        std::shared_ptr<Data::IWorldLoaded> worldLoaded;
        std::shared_ptr<TutorialHolds> holds;  // may be none
        Di::Container* container = nullptr;    // handed to the factory holders
    };

    static constexpr float ShortTime = 0.1f;  // seconds between the checks of a waiting step

    // From the game scene's container: its services, its live definitions and itself.
    static std::shared_ptr<TutorialConfig> Create(Di::Container& container);
    explicit TutorialConfig(Services services);
    ~TutorialConfig() override;

    // True from a step's start until it ends; the hints and the board hold back meanwhile.
    bool IsStepActive = false;

    void Nudge() { tutorialNudge_ = true; }
    // Starts the selection, once (not while the island-testing switch is on).
    void Initialize();
    void Dispose() override;

    const std::vector<std::shared_ptr<TutorialDefinition>>& LatestTutorialDefinitions() const { return latest_; }
    std::vector<std::shared_ptr<TutorialDefinition>> GetUnstartedDefinitions() const;
    // Runs one tutorial to its end (or to the runner's end).
    Async::Task<void> StartTutorialAsync(TutorialDefinition& definition);
    void CompleteTutorial(TutorialDefinition& definition);
    // Ends step `index`: records, saves and sends it; the index of the next step.
    int AdvanceTutorialStep(TutorialDefinition& definition, int index);
    void RecordCompletedTutorialStep(TutorialDefinition& definition, int index);
    // Whether the selection loop has stopped.
    bool IsStopped() const { return stopped_; }

private:
    Async::Task<void> SelectionLoop();
    void BuildLatest();
    bool IsStarted(TutorialDefinition& definition) const;
    TutorialState& State() const;
    double Now() const;
    void SetPopupPermissions(const TutorialPhase& phase);
    bool TextComplete() const;
    void PlayTutorialDialog();
    void SetInputs(bool blocked);
    void SetInput(ObjectFinder& finder, bool blocked);
    void SnapCamera();
    void ShowGuideText();
    void ShowPointers();
    void HidePointers();
    void HideTextHint();
    Async::Task<void> TutorialActions();
    // After an error: gives back what the running step holds.
    void ReleaseStep();
    void Send(const char* event, TutorialDefinition& definition, const TutorialStep* step, int index);

    Services s_;
    std::vector<std::shared_ptr<TutorialDefinition>> latest_;
    TutorialStep* currentStep_ = nullptr;
    bool blockedByStep_ = false;  // the current step's objects are blocked
    bool tutorialNudge_ = false;
    bool isInitialized_ = false;
    bool cancelled_ = false;
    bool stopped_ = false;
    double lastTime_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the chains' owner
    Di::Subscription nudged_;
    Di::Subscription taskCompleting_;
    Di::Subscription worldLoaded_;
};

}  // namespace Pebblefen::Tutorial

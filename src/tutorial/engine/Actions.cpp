/*
 * Builds the actions that tutorial steps run: a factory takes its arguments, gets the services the
 * action needs from the stored container, and passes both to a new action object. These services
 * are asked for when the factory is called, not when the action runs, so the container must be
 * stored and its bindings made before the steps are built. Some services are fetched with Resolve
 * and others with TryResolve, whose result is passed on unchecked. The timed wait is the
 * exception: it uses the runtime given to the constructor.
 */
#include "tutorial/engine/Actions.h"

#include "board/MergePromptAnimation.h"
#include "data/records/CollectionState.h"
#include "data/records/TaskState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ISharedOverlayView.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/UiSystem.h"
#include "rewards/RewardLedger.h"
#include "tasks/ITaggedObjects.h"
#include "tutorial/actions/DisplayTaskCardObjectAction.h"
#include "tutorial/actions/ISocialFeedEntries.h"
#include "tutorial/actions/MergePromptAction.h"
#include "tutorial/actions/ObjectActions.h"
#include "tutorial/actions/PlayCutsceneAction.h"
#include "tutorial/actions/PromptActions.h"
#include "tutorial/actions/RecordActions.h"
#include "tutorial/actions/RewardItemsAction.h"
#include "tutorial/actions/ShowScreenAction.h"
#include "tutorial/actions/SignalActions.h"
#include "tutorial/actions/SocialFeedEntryAction.h"
#include "tutorial/actions/TutorialHolds.h"
#include "tutorial/pointers/MovePromptController.h"

namespace Pebblefen::Tutorial {

namespace {

// Lets callers name only the record: RecordOf<Data::TaskState>(c) asks for
// ISaveManager<Data::TaskState>. The pointer is returned just as TryResolve gives it, with no
// check here.
template <class Record>
std::shared_ptr<Framework::Data::ISaveManager<Record>> RecordOf(Di::Container& c) {
    return c.TryResolve<Framework::Data::ISaveManager<Record>>();
}

}  // namespace

// Only DelaySeconds reads runtime_; the other factories that need a runtime resolve it from the
// container at each call.
Actions::Actions(Di::Optional<Engine::Runtime> runtime) : runtime_(runtime.Shared()) {}

Actions::ActionPtr Actions::ShowOverlay(bool show) const {
    // Container() is evaluated as an argument, before make_shared runs, so when it throws no
    // action has been made. The factories below that are written this way rely on the same order.
    return std::make_shared<OverlayAction>(show, Container().TryResolve<Framework::Ui::ISharedOverlayView>());
}

Actions::ActionPtr Actions::Function(std::function<void()> func) const {
    Container();  // made like every injected action: only once the runner has started
    return std::make_shared<FunctionAction>(std::move(func));
}

Actions::ActionPtr Actions::ShowView(ShowViewSignal signal) const {
    // The signal is moved into the lambda once and returned by copy on each call, so a repeated
    // run fires the same values again. Naming the std::function type selects the factory overload,
    // so this call cannot come back to the present one.
    return ShowView(std::function<ShowViewSignal()>([signal = std::move(signal)] { return signal; }));
}

Actions::ActionPtr Actions::ShowView(std::function<ShowViewSignal()> signalFactory) const {
    // The factory is handed over uncalled, so its signal can depend on the state at run time
    // instead of the state when the steps were built.
    return std::make_shared<ShowViewAction>(std::move(signalFactory), Container().Resolve<Di::SignalBus>());
}

Actions::ActionPtr Actions::DisplayTaskCardObject(std::shared_ptr<ObjectFinder> objectFinder) const {
    auto& c = Container();
    return std::make_shared<DisplayTaskCardObjectAction>(std::move(objectFinder), c.Resolve<Engine::Runtime>(),
                                                         c.TryResolve<Engine::UiSystem>());
}

Actions::ActionPtr Actions::DeactivateScreen(std::shared_ptr<ObjectFinder> objectFinder) const {
    // The result is unused; the call matters for its exception, which refuses the action before
    // Store even though DeactivateScreenAction is given no service.
    Container();
    return std::make_shared<DeactivateScreenAction>(std::move(objectFinder));
}

Actions::ActionPtr Actions::ShowScreen(std::string assetPath, int sortingOrder) const {
    auto& c = Container();
    return std::make_shared<ShowScreenAction>(std::move(assetPath), sortingOrder, c, c.Resolve<Engine::Runtime>());
}

Actions::ActionPtr Actions::Highlight(std::shared_ptr<ObjectFinder> objectFinder) const {
    return std::make_shared<HighlightAction>(std::move(objectFinder), Container().Resolve<Di::SignalBus>());
}

Actions::ActionPtr Actions::PlayCutscene(std::string assetPath) const {
    return std::make_shared<PlayCutsceneAction>(std::move(assetPath), Container().Resolve<Engine::Runtime>());
}

Actions::ActionPtr Actions::MergePrompt(bool showHand, Data::TileType type, int level, float idleIntervalSeconds,
                                        std::shared_ptr<PositionFinder> producerPosition, bool includeTrapped) const {
    // The forced positions are not set here and keep what Settings gives them. Both overloads fill
    // the same Settings type and make the same kind of action, so a new field there concerns both.
    MergePromptAction::Settings aim;
    aim.ShowHand = showHand;
    aim.Type = type;
    aim.Level = level;
    aim.IdleIntervalSeconds = idleIntervalSeconds;
    aim.ProducerPosition = std::move(producerPosition);
    aim.IncludeTrapped = includeTrapped;
    return std::make_shared<MergePromptAction>(std::move(aim), Container().TryResolve<Board::MergePromptAnimation>());
}

Actions::ActionPtr Actions::MergePrompt(std::shared_ptr<PositionFinder> forcedFirstPosition,
                                        std::shared_ptr<PositionFinder> forcedSecondPosition) const {
    // Only the forced pair is filled in. ShowHand, Type, Level and the rest keep their values from
    // Settings, so changing a default there changes this prompt too.
    MergePromptAction::Settings aim;
    aim.ForcedFirstPosition = std::move(forcedFirstPosition);
    aim.ForcedSecondPosition = std::move(forcedSecondPosition);
    return std::make_shared<MergePromptAction>(std::move(aim), Container().TryResolve<Board::MergePromptAnimation>());
}

Actions::ActionPtr Actions::DelaySeconds(float seconds) const {
    // Container() is not called, so a wait can be made before Store. runtime_ is copied, not
    // moved, because later waits need it as well.
    return std::make_shared<DelaySecondsAction>(seconds, runtime_);
}

Actions::ActionPtr Actions::HideMergeArea() const {
    return std::make_shared<HideMergeAreaAction>(Container().Resolve<Di::SignalBus>());
}

Actions::ActionPtr Actions::CloseInventoryPrompt(bool visible) const {
    auto& c = Container();
    return std::make_shared<CloseMergeAreaAction>(visible, c.Resolve<Engine::Runtime>(),
                                                  c.TryResolve<Tasks::ITaggedObjects>());
}

Actions::ActionPtr Actions::MovePrompt(bool showPrompt, std::string message, std::shared_ptr<PositionFinder> start,
                                       std::shared_ptr<PositionFinder> end, float idleTimeSeconds) const {
    // The message, both places and the idle time go along even when showPrompt is false, so a
    // caller switching the prompt off still has to supply them.
    return std::make_shared<MovePromptAction>(showPrompt, std::move(message), std::move(start), std::move(end),
                                              idleTimeSeconds, Container().TryResolve<MovePromptController>());
}

Actions::ActionPtr Actions::TextHint(std::string message, TextHintController::Area area, Data::Float3 position) const {
    return std::make_shared<TextHintAction>(std::move(message), area, position,
                                            Container().TryResolve<TextHintController>());
}

Actions::ActionPtr Actions::SetNewsAvailable(bool isEnabled) const {
    return std::make_shared<SetNewsAvailableAction>(isEnabled, RecordOf<Framework::Data::CoreSettings>(Container()));
}

Actions::ActionPtr Actions::SetUIInputEnabled(bool isEnabled) const {
    // BlockOffersPopup asks for TutorialHolds too, so a change to that class or its binding
    // touches both actions.
    return std::make_shared<SetUIInputEnabledAction>(isEnabled, Container().Resolve<TutorialHolds>());
}

Actions::ActionPtr Actions::FocusModeActivate(std::shared_ptr<IFocusFinder> finder) const {
    return std::make_shared<FocusModeActivateAction>(std::move(finder), Container().Resolve<Di::SignalBus>());
}

Actions::ActionPtr Actions::CancelFocus() const {
    return std::make_shared<CancelFocusAction>(Container().Resolve<Di::SignalBus>());
}

Actions::ActionPtr Actions::SetActiveTaskCard(std::string taskId) const {
    return std::make_shared<SetActiveTaskCardAction>(std::move(taskId), Container().Resolve<Engine::Runtime>());
}

Actions::ActionPtr Actions::ActivateTask(std::string taskId) const {
    auto& c = Container();
    // RecordOf needs a non-const container. Container() gives one even inside this const method,
    // because const covers the stored pointer and not the container it points to.
    return std::make_shared<ActivateTaskAction>(std::move(taskId), RecordOf<Data::TaskState>(c),
                                                c.Resolve<Di::SignalBus>());
}

Actions::ActionPtr Actions::IntroduceActiveCollection() const {
    return std::make_shared<IntroduceActiveCollectionAction>(RecordOf<Data::CollectionState>(Container()));
}

Actions::ActionPtr Actions::MoveObject(std::shared_ptr<ObjectFinder> objectFinder,
                                       std::shared_ptr<PositionFinder> positionFinder) const {
    // Called only for its check, as in DeactivateScreen; neither finder is asked for anything
    // here.
    Container();
    return std::make_shared<MoveObjectAction>(std::move(objectFinder), std::move(positionFinder));
}

Actions::ActionPtr Actions::MovePlayer(std::shared_ptr<PositionFinder> positionFinder) const {
    return std::make_shared<MovePlayerAction>(std::move(positionFinder), Container().Resolve<Engine::Runtime>());
}

Actions::ActionPtr Actions::ActivateNpc(std::shared_ptr<ObjectFinder> objectFinder) const {
    Container();
    return std::make_shared<ActivateNpcAction>(std::move(objectFinder));
}

Actions::ActionPtr Actions::SocialFeedEntry(std::string id, std::string name) const {
    auto& c = Container();
    return std::make_shared<SocialFeedEntryAction>(std::move(id), std::move(name), c.TryResolve<ISocialFeedEntries>(),
                                                   c.TryResolve<Framework::Core::ITimeProvider>());
}

Actions::ActionPtr Actions::RewardItems(std::optional<std::vector<Data::RewardData>> rewards) const {
    auto& c = Container();
    // The optional is handed over whole, so nullopt and an empty vector reach the action as
    // different values.
    return std::make_shared<RewardItemsAction>(std::move(rewards), c.TryResolve<Rewards::RewardLedger>(),
                                               RecordOf<Data::CollectionState>(c));
}

Actions::ActionPtr Actions::BlockOffersPopup(bool isBlocked) const {
    return std::make_shared<BlockOffersPopupAction>(isBlocked, Container().Resolve<TutorialHolds>());
}

}  // namespace Pebblefen::Tutorial

#include "tutorial/TutorialInstall.h"

#include "board/Later.h"
#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "board/MergePromptAnimation.h"
#include "board/OnboardingSwitches.h"
#include "board/TileEffects.h"
#include "data/DataLoader.h"
#include "framework/data/BindRecord.h"
#include "framework/ui/ISharedOverlayView.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/UiSystem.h"
#include "rewards/ExperienceTracker.h"
#include "tasks/ITaggedObjects.h"
#include "tasks/dialog/DialogPlayer.h"
#include "tutorial/actions/TutorialHolds.h"
#include "tutorial/definitions/features/FeatureTutorialsInstall.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/LiveTutorials.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialConfig.h"
#include "tutorial/engine/TutorialDialogs.h"
#include "tutorial/engine/TutorialGuideView.h"
#include "tutorial/engine/TutorialInfoScreens.h"
#include "tutorial/engine/TutorialSignals.h"
#include "tutorial/engine/TutorialState.h"
#include "tutorial/engine/TutorialTaggedObjects.h"
#include "tutorial/finders/GameTutorialBoard.h"
#include "tutorial/hints/GameHintConditions.h"
#include "tutorial/hints/MergeInfoHints.h"
#include "tutorial/hints/ProducerDequeueHint.h"
#include "tutorial/hints/ProducerMergeHintSwitch.h"
#include "tutorial/hints/ReturnToMergeGridHint.h"
#include "tutorial/pointers/GamePointerConditions.h"
#include "tutorial/pointers/MovePromptController.h"
#include "tutorial/pointers/TutorialPointers.h"
#include "tutorial/pointers/TutorialProducerPointer.h"
#include "tutorial/triggers/GameTutorialTaps.h"
#include "tutorial/world/IslandTutorialPorts.h"
#include "world/avatar/FoxController.h"
#include "world/camera/ICameraControl.h"
#include "world/camera/InputManager.h"

namespace Pebblefen::Tutorial {

void DeclareGlobalSignals(Di::Container& c) {
    // The tag registry hears every tag of every world scene; a tag fired where no registry runs
    // (a scene built on its own) is not an error.
    // The highlight mask, the guide banner and the pointers live in the world scenes; a scene
    // built without them (the tests' worlds) leaves the requests unheard.
    c.DeclareSignal<ShowTutorialHighlightSignal>().OptionalSubscriber();
    c.DeclareSignal<HideTutorialHighlightSignal>().OptionalSubscriber();
    c.DeclareSignal<TutorialGuideView::ShowSignal>().OptionalSubscriber();
    c.DeclareSignal<TutorialGuideView::ClearSignal>().OptionalSubscriber();
    c.DeclareSignal<TutorialNudgeSignal>().OptionalSubscriber();
    c.DeclareSignal<TutorialConfig::ShowPointerSignal>().OptionalSubscriber();
    c.DeclareSignal<TutorialConfig::HidePointerSignal>().OptionalSubscriber();
    c.DeclareSignal<TextHintController::HideSignal>();
    // Heard by the shop, which holds its offer popups back meanwhile.
    c.DeclareSignal<TutorialOfferHoldSignal>().OptionalSubscriber();
    // A tutorial's end, for the features that wait for it (none may be listening).
    c.DeclareSignal<TutorialCompleteSignal>().OptionalSubscriber();
}

void InstallGlobal(Di::Container& c) {
    // The tag registry, emptied and listening from the preload scene's start, for the whole run.
    c.BindInterfacesAndSelfTo<TutorialTaggedObjects>().AsSingle().NonLazy();
    // The tutorial progress, loaded when the game scene first asks for it.
    Framework::Data::BindRecord<TutorialState>(c, 0, false);
}

void InstallUserInterface(Di::Container& c) {
    // The event windows' info buttons show their pictures through the show-screen action, made
    // with this container so the pictures live on the interface's canvas.
    c.BindInterfacesAndSelfTo<TutorialInfoScreens>().FromMethod(&TutorialInfoScreens::Create).AsSingle();
}

void InstallGame(Di::Container& c) {
    // The factory holders the runner fills with this container before any definition builds.
    c.BindInterfacesAndSelfTo<Triggers>().AsSingle();
    // What the triggers and finders read of the board, and where the any-touch trigger hears a tap.
    c.BindInterfacesAndSelfTo<GameTutorialBoard>().AsSingle();
    c.BindInterfacesAndSelfTo<GameTutorialTaps>().AsSingle();
    c.Bind<Actions>().AsSingle();
    c.Bind<Find>().AsSingle();
    InstallFeatureTutorials(c);
    // One instance of every live definition, in declaration order.
    LiveTutorials::Global().BindGroup(c, kLiveGroup);
    // The runner, eager: it waits for the first loaded world, plays its steps' dialogs through
    // the dialog player, and snaps the camera through whatever binds the tutorial's camera (the
    // inert camera control: the camera stays where it is).
    c.BindInterfacesAndSelfTo<TutorialDialogs>().AsSingle();
    // The island's camera and fox, as the runner reads them.
    c.BindInterfacesAndSelfTo<IslandTutorialCamera>().AsSingle();
    c.BindInterfacesAndSelfTo<FoxAvatarPosition>().AsSingle();
    c.BindInterfacesAndSelfTo<TutorialConfig>().FromMethod(&TutorialConfig::Create).AsSingle().NonLazy();
    // The pointers the runner and the hints ask for: three world pointers and the hand on the
    // canvas, hidden while a new player's level-up waits or the screen is covered.
    c.BindInterfacesAndSelfTo<GamePointerConditions>().AsSingle();
    c.BindInterfacesAndSelfTo<TutorialPointers>().FromMethod(&TutorialPointers::Create).AsSingle().NonLazy();
    // The move prompt the move-prompt action switches, ticked every frame.
    c.BindInterfacesAndSelfTo<MovePromptController>().AsSingle().NonLazy();
    // The board's producer pointer is the tutorial's hand.
    c.BindInterfacesAndSelfTo<TutorialProducerPointer>().AsSingle();
    // The small onboarding hints under their remote switches, eager: the pointers at the board
    // button and the reward queue (ticked), the highlight of an item's sources, and whether the
    // board's merge hint may show producer pairs (ticked).
    c.BindInterfacesAndSelfTo<GameHintConditions>().AsSingle();
    c.BindInterfacesAndSelfTo<ReturnToMergeGridHint>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<ProducerDequeueHint>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<MergeInfoHints>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<ProducerMergeHintSwitch>().AsSingle().NonLazy();
    // The text hint the text-hint action shows, ticked every frame, and what the actions switch
    // off (input, offers) for the runner to give back after a failed step.
    c.BindInterfacesAndSelfTo<TextHintController>().AsSingle().NonLazy();
    c.Bind<TutorialHolds>().AsSingle();
}

}  // namespace Pebblefen::Tutorial

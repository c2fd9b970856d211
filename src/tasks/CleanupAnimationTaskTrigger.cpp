/*
 * Plays the change from debris to restored pieces as a chain of coroutines. CompletionSequence
 * runs the opening dialog, then either the covered swap or AnimateHideDirty followed by
 * AnimateRevealClean, then the closing dialog. OnCompleteOnStart sets the end state without
 * animation. Both look the groups up first, so neither depends on Awake having run. The groups are
 * held as references and tested again after the camera moves, since their objects may be gone by
 * then.
 */
#include "tasks/CleanupAnimationTaskTrigger.h"

#include <vector>

#include "platform/async/Scheduler.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "rewards/EffectPools.h"
#include "tasks/ITaskRevealEffect.h"
#include "tasks/TaskTriggerServices.h"

namespace Pebblefen::Tasks {

PF_INJECTABLE_COMPONENT(CleanupAnimationTaskTrigger, "CleanupAnimationTaskTrigger",
                        .Field<bool>("FocusShowObjects", &CleanupAnimationTaskTrigger::FocusShowObjects)
                            .Field<bool>("FocusHideObjects", &CleanupAnimationTaskTrigger::FocusHideObjects)
                            .Field<bool>("ControlZoom", &CleanupAnimationTaskTrigger::ControlZoom)
                            .Field<float>("ShowObjectsZoomLevel", &CleanupAnimationTaskTrigger::ShowObjectsZoomLevel)
                            .Field<float>("HideObjectsZoomLevel", &CleanupAnimationTaskTrigger::HideObjectsZoomLevel)
                            .Field<std::string>("PreCompletionDialog",
                                                &CleanupAnimationTaskTrigger::PreCompletionDialog)
                            .Field<std::string>("CompletionDialog", &CleanupAnimationTaskTrigger::CompletionDialog)
                            .Field<bool>("FadeInsteadOfScale", &CleanupAnimationTaskTrigger::FadeInsteadOfScale)
                            .Field("FullscreenAnimation", &CleanupAnimationTaskTrigger::FullscreenAnimation)
                            .Field("DirtyGroup", &CleanupAnimationTaskTrigger::DirtyGroup)
                            .Field("CleanGroup", &CleanupAnimationTaskTrigger::CleanGroup));

namespace {

// A null group counts as having no children, so callers can pass the result of Get() untested.
bool HasChildren(const Engine::GameObject* group) { return group && !group->Children().empty(); }

// With `make` false a missing child gives an empty reference, which the caller must expect; with
// `make` true a new child of that name is put under the owner.
Engine::Ref<Engine::GameObject> ChildGroup(Engine::GameObject& owner, const char* name, bool make) {
    if (auto* found = owner.Find(name)) return found->SelfRef();
    if (!make) return {};
    auto group = Engine::GameObject::Create(name);
    group->SetParent(&owner);
    return group->SelfRef();
}

}  // namespace

// A group that is already assigned is kept, so running this again creates nothing while both
// references are set.
void CleanupAnimationTaskTrigger::Reset() {
    if (!Owner()) return;
    if (!CleanGroup) CleanGroup = ChildGroup(*Owner(), "Clean", true);
    if (!DirtyGroup) DirtyGroup = ChildGroup(*Owner(), "Dirty", true);
}

void CleanupAnimationTaskTrigger::Awake() { FindGroups(); }

// Fills only the references that are empty, so it can be repeated, and unlike Reset it creates no
// child. A group may therefore still be unset afterwards, which is why the code below tests before
// each use.
void CleanupAnimationTaskTrigger::FindGroups() {
    if (!Owner()) return;
    if (!CleanGroup) CleanGroup = ChildGroup(*Owner(), "Clean", false);
    if (!DirtyGroup) DirtyGroup = ChildGroup(*Owner(), "Dirty", false);
}

Async::Task<void> CleanupAnimationTaskTrigger::CompletionSequence() {
    SetCompleted(false);
    FindGroups();
    co_await DialogStep(PreCompletionDialog);
    if (FullscreenAnimation) {
        if (auto reveal = Services() ? Services()->reveal : nullptr) reveal->PlayReveal();
        // The wait runs even when there is no reveal effect to play, so the groups still swap,
        // after the same delay.
        co_await Wait(ITaskRevealEffect::CoverSeconds);
        if (auto* dirty = DirtyGroup.Get()) dirty->SetActive(false);
        if (auto* clean = CleanGroup.Get()) clean->SetActive(true);
    } else {
        co_await AnimateHideDirty();
        co_await AnimateRevealClean();
    }
    if (DialogsEnabled() && !CompletionDialog.empty()) {
        // Swept pieces are deactivated but stay children of the group, so this test still
        // recognises debris after the sweep. The reveal returns while its last tween is running;
        // with debris, the 2.5 second pause outlasts that 2 second tween.
        co_await Wait(HasChildren(DirtyGroup.Get()) ? DialogPauseSeconds : EmptyDialogPauseSeconds);
        co_await DialogStep(CompletionDialog);
    }
}

Async::Task<void> CleanupAnimationTaskTrigger::AnimateHideDirty() {
    // The local copy keeps pointing at the same group through the waits below, even if DirtyGroup
    // is assigned anew.
    Engine::Ref<Engine::GameObject> group = DirtyGroup;
    if (!HasChildren(group.Get())) co_return;
    const Engine::Vec2 at = GetAvgPos(*group);
    if (FocusHideObjects) co_await CameraFocusStep(at, "HideDirty", HideObjectsZoomLevel);
    // The camera step can suspend, so the group tested above may have been destroyed in the
    // meantime.
    if (!group) co_return;
    if (auto pool = Services() ? Services()->cleanupParticles : nullptr) Rewards::EffectPools::PlayInWorld(*pool, at);
    const auto children = group->Children();
    // Pieces the scene left inactive are switched on too, so that they are seen being swept away.
    for (const auto& child : children) child->SetActive(true);
    group->SetActive(true);
    auto tweener = Services() ? Services()->tweener : nullptr;
    if (FadeInsteadOfScale) {
        AnimateFade(*group, 0, HideSeconds, FadeDelay);
    } else {
        // Starts are 0.1 seconds apart and each shrink lasts 1 second, so they overlap. Three
        // pieces start at 0, 0.1 and 0.2; the loop ends at 0.3 and the last shrink at 1.2, and the
        // closing wait returns at 1.3, before any clean piece appears.
        for (std::size_t i = 0; i < children.size(); ++i) {
            Engine::Ref<Engine::GameObject> piece = children[i]->SelfRef();
            if (!piece) continue;
            if (tweener) {
                // The callback holds a reference, not a raw pointer, so a piece destroyed before
                // its tween ends is simply skipped.
                tweener->ScaleLocal(*piece, {0, 0}, HideSeconds).SetEase(Engine::Ease::InElastic).OnComplete([piece] {
                    if (auto* o = piece.Get()) o->SetActive(false);
                });
            } else {
                piece->GetTransform().localScale = {0, 0};
                piece->SetActive(false);
            }
            co_await Wait(StepSeconds);
        }
    }
    co_await Wait(AfterHideSeconds);
}

Async::Task<void> CleanupAnimationTaskTrigger::AnimateRevealClean() {
    Engine::Ref<Engine::GameObject> group = CleanGroup;
    if (!HasChildren(group.Get())) co_return;
    if (FocusShowObjects) co_await CameraFocusStep(GetAvgPos(*group), "RevealClean", ShowObjectsZoomLevel);
    if (!group) co_return;
    const auto children = group->Children();
    std::vector<Engine::Vec2> authored;
    auto tweener = Services() ? Services()->tweener : nullptr;
    for (const auto& child : children) {
        // Recorded before the scale is set to zero, because it is the value the piece later grows
        // back to; authored[i] belongs to children[i].
        authored.push_back(child->GetTransform().localScale);
        // A piece waiting for its turn is not seen at full size first: all start from nothing.
        if (!FadeInsteadOfScale && tweener) child->GetTransform().localScale = {0, 0};
        child->SetActive(true);
    }
    group->SetActive(true);
    // Scales were left alone for a fade, so there is nothing to grow back and the loop below is
    // not needed.
    if (FadeInsteadOfScale) {
        AnimateFade(*group, 1, RevealSeconds, FadeDelay);
        co_return;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Waiting before each piece but the first lets the reveal begin at once and adds no pause
        // after the last start.
        if (i > 0) co_await Wait(StepSeconds);
        Engine::Ref<Engine::GameObject> piece = children[i]->SelfRef();
        if (!piece) continue;
        if (tweener) {
            tweener->ScaleLocal(*piece, authored[i], RevealSeconds).SetEase(Engine::Ease::OutElastic);
        } else {
            piece->GetTransform().localScale = authored[i];
        }
    }
}

void CleanupAnimationTaskTrigger::OnCompleteOnStart(const TaskData&) {
    // The island's markers restore their tasks as the island starts, before its objects awake.
    FindGroups();
    // Children are set as well as the groups, so a clean piece the scene left inactive is shown
    // too.
    if (auto* dirty = DirtyGroup.Get()) {
        dirty->SetActive(false);
        for (const auto& child : dirty->Children()) child->SetActive(false);
    }
    if (auto* clean = CleanGroup.Get()) {
        for (const auto& child : clean->Children()) child->SetActive(true);
        clean->SetActive(true);
    }
}

}  // namespace Pebblefen::Tasks

#pragma once
// A task trigger that sweeps a group of debris away and reveals the restored pieces when its
// task completes. Its two child groups hold them: "Dirty" (the debris) and "Clean" (what
// appears). The sweep sparkles ("CleanupParticle") over the debris, which shrinks away piece by
// piece (or fades out as one); then the clean pieces grow from nothing to their own authored
// scale, a tenth of a second apart (or fade in as one). With FullscreenAnimation the full-screen
// reveal covers the island instead and the groups swap under it. Dialogs before the sweep and
// after it (a pause first, longer when there was debris) come from the base. At load after the
// task was completed the debris is off and the clean pieces are on, at once.
#include "platform/engine/Ref.h"
#include "tasks/BaseTaskTrigger.h"

namespace Pebblefen::Tasks {

class CleanupAnimationTaskTrigger : public BaseTaskTrigger {
public:
    static constexpr double HideSeconds = 1.0;
    static constexpr double RevealSeconds = 2.0;
    static constexpr double FadeDelay = 0.1;
    static constexpr double StepSeconds = 0.1;
    static constexpr double AfterHideSeconds = 1.0;
    // The pause before the completion dialog: with debris, and with an empty debris group.
    static constexpr double DialogPauseSeconds = 2.5;
    static constexpr double EmptyDialogPauseSeconds = 1.0;

    // ---- Scene values ----
    bool FullscreenAnimation = false;
    Engine::Ref<Engine::GameObject> DirtyGroup;
    Engine::Ref<Engine::GameObject> CleanGroup;

    // Authoring: the child groups "Clean" and "Dirty", made when missing, become the groups.
    void Reset();
    // The groups the scene left unset are the children of those names (also looked up before a
    // restore or a completion).
    void Awake() override;

    void OnCompleteOnStart(const TaskData& task) override;

    Async::Task<void> AnimateHideDirty();
    Async::Task<void> AnimateRevealClean();

protected:
    Async::Task<void> CompletionSequence() override;
    bool ClearsCompletedOnStart() const override { return true; }

private:
    void FindGroups();
};

}  // namespace Pebblefen::Tasks

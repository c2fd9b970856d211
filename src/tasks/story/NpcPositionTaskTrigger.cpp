/*
 * Turns scene data into a trigger that puts one character in place, and runs that placement at
 * activation, at completion or at load. These paths meet in PositionNpcImmediate, which asks
 * GetEffectiveNpcLocation for the placement, drops an unset one and passes the rest to
 * StoryDataPreview. Construct has to run first: without a preview nothing moves, and without
 * StoryLocations only the scene's own npcPosition can be used.
 */
#include "tasks/story/NpcPositionTaskTrigger.h"

#include "data/AreaData.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "tasks/TaskTriggerServices.h"
#include "tasks/story/StoryDataPreview.h"
#include "tasks/story/StoryLocations.h"

namespace Pebblefen::Tasks {

namespace {

void ReadTiming(NpcPositionTaskTrigger& t, const Engine::Value& v, Engine::BuildContext&) {
    const std::string& text = v.Text();
    if (text == "OnCompletion")
        t.timing = NpcTriggerTiming::OnCompletion;
    else if (text == "OnActivation")
        t.timing = NpcTriggerTiming::OnActivation;
    else if (text == "Both")
        t.timing = NpcTriggerTiming::Both;
    else
        v.Fail("timing", "'" + text + "' is not one of: OnCompletion, OnActivation, Both");
}

// {Npc: DivevaPc, Position: [x, y], Scale: [x, y], SortingLayerName: Default, OrderInLayer: 10}
void ReadPosition(NpcPositionTaskTrigger& t, const Engine::Value& v, Engine::BuildContext&) {
    Data::StoryNpcLocation location;
    const std::string npc = v.GetString("Npc");
    // An empty name skips the parse and keeps the location's default character, so only a name
    // that is present but unknown is reported.
    if (!npc.empty() && !Data::TryParse(npc, location.Npc)) v.Fail("Npc", "'" + npc + "' is no character");
    // Without a Position the world state stays unset. Scale and sorting are then not read at all,
    // and this placement moves nothing.
    if (v.Has("Position")) {
        Data::StoryNpcState state;
        const auto& p = v.At("Position").Items();
        // Fewer than two numbers keep the default position, and numbers after the second are
        // ignored: [3, 4, 9] gives (3, 4, 0).
        if (p.size() >= 2) state.Position = {p[0].AsFloat(), p[1].AsFloat(), 0};
        if (const auto* s = v.Find("Scale"); s && s->Items().size() >= 2)
            state.Scale = {s->Items()[0].AsFloat(), s->Items()[1].AsFloat(), 1};
        state.SortingLayerName = v.GetString("SortingLayerName", "Default");
        state.OrderInLayer = static_cast<int>(v.GetInt("OrderInLayer", 0));
        location.NpcWorldState = state;
    }
    t.npcPosition = location;
}

}  // namespace

PF_INJECTABLE_COMPONENT(NpcPositionTaskTrigger, "NpcPositionTaskTrigger",
                        .Custom("timing", &ReadTiming)
                            .Custom("npcPosition", &ReadPosition)
                            .Field("triggerGuid", &NpcPositionTaskTrigger::triggerGuid)
                            .Field<bool>("FocusShowObjects", &NpcPositionTaskTrigger::FocusShowObjects)
                            .Field<bool>("FocusHideObjects", &NpcPositionTaskTrigger::FocusHideObjects)
                            .Field<std::string>("PreCompletionDialog", &NpcPositionTaskTrigger::PreCompletionDialog)
                            .Field<std::string>("CompletionDialog", &NpcPositionTaskTrigger::CompletionDialog));

void NpcPositionTaskTrigger::Construct(std::shared_ptr<TaskTriggerServices> services,
                                       std::shared_ptr<StoryLocations> locations,
                                       std::shared_ptr<StoryDataPreview> preview,
                                       Di::Optional<Data::IStoryDataLoader> storyDataLoader) {
    BaseTaskTrigger::Construct(std::move(services));
    locations_ = std::move(locations);
    preview_ = std::move(preview);
    storyDataLoader_ = std::move(storyDataLoader);
}

void NpcPositionTaskTrigger::OnTaskActivated(const TaskData&) {
    if (timing == NpcTriggerTiming::OnActivation || timing == NpcTriggerTiming::Both) PositionNpcImmediate();
}

// Timing is not checked here: a task already complete at start needs its character in the final
// place even with OnActivation, and no dialog is played.
void NpcPositionTaskTrigger::OnCompleteOnStart(const TaskData&) { PositionNpcImmediate(); }

Async::Task<void> NpcPositionTaskTrigger::CompletionSequence() {
    co_await DialogStep(PreCompletionDialog);
    // With OnActivation the character was placed when the task became active, so only the two
    // dialogs run here. Otherwise the move waits for the first dialog step to finish.
    if (timing == NpcTriggerTiming::OnCompletion || timing == NpcTriggerTiming::Both) PositionNpcImmediate();
    co_await DialogStep(CompletionDialog);
}

const Data::IStoryDataLoader* NpcPositionTaskTrigger::ResolveStoryDataLoader() {
    if (storyDataLoader_) {
        // Shares this trigger's loader so that triggers built without one can borrow it through
        // SharedLoader. StoryLocations keeps a plain pointer and does not own the loader.
        if (locations_) locations_->RememberLoader(storyDataLoader_.get());
        return storyDataLoader_.get();
    }
    return locations_ ? locations_->SharedLoader() : nullptr;
}

const Data::StoryNpcLocation* NpcPositionTaskTrigger::GetEffectiveNpcLocation() {
    const Data::IStoryDataLoader* loader = ResolveStoryDataLoader();
    if (loader && locations_ && !triggerGuid.empty())
        if (const auto* found = locations_->FindStoryLocation(*loader, triggerGuid)) return found;
    // Either result is borrowed: a story placement lives in the StoryLocations dictionary until
    // that is rebuilt or reset, this one as long as the trigger.
    return &npcPosition;
}

void NpcPositionTaskTrigger::PositionNpcImmediate() {
    const Data::StoryNpcLocation* location = GetEffectiveNpcLocation();
    if (!location || location->Npc == Data::DialogCharacter::None || !location->NpcWorldState) return;
    const auto& scale = location->NpcWorldState->Scale;
    // PositionNpc writes the scale as given, so a zero scale has to stop here. It drops the whole
    // placement, position included, unlike StoryDataPreview::ApplyNpcLocation, which still moves
    // the character.
    if (StoryDataPreview::IsZeroScale(scale.x, scale.y, scale.z)) return;
    PositionNpc(*location);
}

void NpcPositionTaskTrigger::PositionNpc(const Data::StoryNpcLocation& location) {
    if (preview_) preview_->PositionNpc(location);
}

}  // namespace Pebblefen::Tasks

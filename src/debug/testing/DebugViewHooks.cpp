#include "debug/testing/DebugViewHooks.h"

#include "platform/async/Scheduler.h"
#include "world/research/ResearchView.h"

namespace Pebblefen::Debug {

std::vector<DebugHook> DebugViewHooks::ForResearchView(World::ResearchView& view,
                                                       std::shared_ptr<Async::Scheduler> scheduler) {
    using Kind = DebugHook::Kind;
    auto* v = &view;
    return {
        {"DebugInit", Kind::Init,
         [v] {
             v->CurrentTierTitle = "Preview Tier";
             v->SelectedItemTitle = "00_Item1";
             v->SelectedItemDescription = "A preview of the research window.";
             v->ShowSummary = true;
         }},
        {"SpawnParticle", Kind::Method,
         [v, scheduler, alive = view.Lifetime()] {
             if (scheduler && !alive.expired())
                 scheduler->Start(v->AnimateProgressAsync(10, "00_Item1", nullptr), alive,
                                  "ResearchView.SpawnParticle");
         }},
        {"StateHidden", Kind::Method, [v] { v->StateHidden(); }},
        {"StateDefault", Kind::Method, [v] { v->StateDefault(); }},
    };
}

}  // namespace Pebblefen::Debug

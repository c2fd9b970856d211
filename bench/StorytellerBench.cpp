// The storyteller's one-second step over the whole shipped story: every story event in story order
// (read anew, as the step does), each placing its characters and trigger placements on an island
// scene with Diveva, Oki and the avatar. Goal: under 0.1 ms a step.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

#include "data/AreaData.h"
#include "data/AssetVariants.h"
#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "data/StoryDataAsset.h"
#include "data/StoryEvent.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "tasks/npc/NpcRegistry.h"
#include "tasks/story/StoryDataPreview.h"
#include "tasks/story/Storyteller.h"

namespace {

using namespace Pebblefen;

const char* kScene = R"(
scene: Island1
objects:
  - name: Diveva
    components:
      - {type: SortingGroup}
      - {type: NpcDialog, NpcId: DivevaPc}
    children:
      - {name: Body, components: [{type: SpriteRenderer}]}
  - name: Oki
    components: [{type: SortingGroup}, {type: NpcDialog, NpcId: Oki}]
  - {name: Fox, tag: Player}
)";

void BM_StorytellerStep(benchmark::State& state) {
    Data::FolderDataFileSource files{PF_CONTENT_DIR};
    Data::FixedAssetVariants variants;
    Data::AchievementSet achievements = Data::LoadAchievementSet(files);
    Data::DataLoader definitions{files, variants, achievements};
    definitions.LoadAll();
    const Data::StoryDataAsset story = Data::StoryDataAsset::Load(files, definitions);

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "Island1.yaml"), "Island1",
                                  Engine::LoadSceneMode::Additive);
    runtime.RunFrame(0.1);
    Tasks::StoryDataPreview preview(std::make_shared<Tasks::NpcRegistry>(),
                                    std::shared_ptr<Engine::Runtime>(std::shared_ptr<void>(), &runtime));
    const std::set<std::string> activation;
    for (auto _ : state) {
        for (const Data::StoryEvent* event : story.StoryEvents())
            Tasks::Storyteller::PlaceNpcs(*event, true, activation, preview);
        benchmark::ClobberMemory();
    }
    state.counters["events"] = static_cast<double>(story.StoryEvents().size());
}
BENCHMARK(BM_StorytellerStep)->Unit(benchmark::kMicrosecond);

}  // namespace

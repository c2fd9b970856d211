/*
 * Fills one container with in-memory records and doubles, starts it, then resolves the triggers
 * and finders and stores the container in them. A bare world skips the records and doubles but
 * still gets both factory holders. The container is bound to the same objects the members point
 * to, so a test can change a record or a double after construction without binding again.
 */
#include "TriggerWorld.h"

#include "data/TaskRequirement.h"
#include "platform/di/SignalBus.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "tutorial/TutorialInstall.h"

namespace TutorialTest {

using namespace Pebblefen;

TriggerWorld::TriggerWorld(bool bare) {
    TestSupport::SetLogQuiet(true);
    scene = &runtime.Scenes().CreateScene("GameStart");
    game.SetRuntime(&runtime);
    game.Bind<Engine::Runtime>().FromInstance(TestSupport::Lend(runtime));
    game.DeclareSignal<Orders::TaskCardView::TaskViewRefreshedSignal>().OptionalSubscriber();
    if (!bare) {
        game.Bind<Framework::Data::ISaveManager<Data::PlayerState>>().FromInstance(player);
        game.Bind<Framework::Data::ISaveManager<Data::TaskState>>().FromInstance(tasks);
        game.Bind<Framework::Data::ISaveManager<Data::OrderState>>().FromInstance(orders);
        game.Bind<Framework::Data::ISaveManager<Data::MergeGridState>>().FromInstance(grids);
        game.Bind<Framework::Data::ISaveManager<Data::ResearchState>>().FromInstance(research);
        game.Bind<Framework::Data::ISaveManager<Data::StickerBookState>>().FromInstance(stickers);
        game.Bind<Framework::Data::ISaveManager<Data::WorldState>>().FromInstance(world);
        game.Bind<Framework::Data::ISaveManager<Tutorial::TutorialState>>().FromInstance(tutorial);
        game.Bind<Orders::OrderRequirementCompletionTracker>().FromInstance(handIns);
        game.Bind<Tutorial::ITutorialBoard>().FromInstance(board);
        game.Bind<Tutorial::ITutorialTaps>().FromInstance(taps);
        game.Bind<Tasks::ITaggedObjects>().FromInstance(tags);
        game.Bind<Tasks::ITaskRegistry>().FromInstance(registry);
        game.Bind<Framework::Ui::IViewDisplayManager>().FromInstance(views);
        game.Bind<Tutorial::IAvatarPosition>().FromInstance(avatar);
        // One object stands behind both interfaces, so a test announces either kind of fact
        // through `facts`.
        game.Bind<Tutorial::ISocialRewardClaims>().FromInstance(facts);
        game.Bind<Tutorial::IStickerCategoryChanges>().FromInstance(facts);
    }
    game.BindInterfacesAndSelfTo<Tutorial::Triggers>().AsSingle();
    game.Bind<Tutorial::Find>().AsSingle();
    game.Start();
    triggers = game.Resolve<Tutorial::Triggers>();
    find = game.Resolve<Tutorial::Find>();
    // The holders are filled only after the container has started and they have been resolved, so
    // a test can use them as soon as the constructor returns.
    triggers->Store(game, game);
    find->Store(game);
}

TriggerWorld::~TriggerWorld() { TestSupport::SetLogQuiet(false); }

// The id serves as both the map key and the entry's own id, so a second call with the same id
// replaces the first order. A need of {type, 2, 3} becomes one requirement for three tiles of
// level 2, and an empty list gives an order with no requirements.
void TriggerWorld::ActiveOrder(const std::string& id, const std::vector<std::tuple<Data::TileType, int, int>>& needs) {
    Data::OrderState::ActiveOrderEntry entry;
    entry.UniqueId = id;
    for (const auto& [type, level, qty] : needs) {
        Data::TaskRequirement r;
        r.Init(type, level, qty);
        entry.RequirementList.push_back(r);
    }
    Orders().ActiveOrders[id] = entry;
}

}  // namespace TutorialTest

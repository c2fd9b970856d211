// Factories (constructed, or copies of a template under a scene object, with arguments) and
// memory pools (initial fill, spawn and despawn, ids).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/MemoryPool.h"
#include "platform/engine/Runtime.h"
#include "support/QuietLog.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Runs factories and memory pools against a real runtime whose scene holds two empty parent
// objects, Particles and TilePool. Each test binds a factory or pool on the fixture's container,
// resolves it, and checks the products and how many copies hang under a parent. Products are plain
// classes built by constructor, or components taken from a copy of a YAML template. Pools are
// filled by the container's Start, so tests of the initial fill count children before and after
// that call.
struct Sprite {
    std::string name;
};
struct IGreeter {
    virtual ~IGreeter() = default;
};
struct Greeter : IGreeter {};

// A constructed product takes the factory's arguments after its dependencies.
struct DynamicPackController {
    using Deps = Di::Deps<IGreeter>;
    // The parameter order is fixed: first the dependencies listed in Deps, then the arguments of
    // Create. Create(1) arrives here as the resolved greeter and slotIndex 1.
    DynamicPackController(std::shared_ptr<IGreeter> g, int slotIndex) : greeter(std::move(g)), slot(slotIndex) {}
    std::shared_ptr<IGreeter> greeter;
    int slot;
};

// A component product gets them through OnSpawned, before its hooks.
struct SpeechBubble : Engine::Component {
    using Factory = Di::Factory<SpeechBubble, Sprite>;
    std::shared_ptr<IGreeter> greeter;
    std::string sprite;
    // Nothing clears this, so a pooled item carries its entries from one use into the next.
    std::vector<std::string> journal;
    // Must run before Awake, which writes "awake injected" only if the greeter is already set.
    void Construct(std::shared_ptr<IGreeter> g) { greeter = std::move(g); }
    // Sets sprite before OnEnable reads it: Sprite{"heart"} gives "spawned heart" and later
    // "enable heart". In the opposite order the enable entry would have no name.
    void OnSpawned(const Sprite& s) {
        sprite = s.name;
        journal.push_back("spawned " + s.name);
    }
    // The pool test expects "disable" as the last entry after a despawn, so this one has to be
    // written before the copy is switched off.
    void OnDespawned() { journal.push_back("despawned"); }
    void Awake() override { journal.push_back(std::string("awake") + (greeter ? " injected" : "")); }
    void OnEnable() override { journal.push_back("enable " + sprite); }
    void OnDisable() override { journal.push_back("disable"); }
};
PF_INJECTABLE_COMPONENT(SpeechBubble, "FactoryPoolTest.SpeechBubble");

struct MergeTileEffect : Engine::Component {
    std::string kind;
};
// The Field entry lets the template's kind value reach the member, so a copy of ShrineClear
// carries "shrine".
PF_COMPONENT(MergeTileEffect, "FactoryPoolTest.MergeTileEffect", .Field("kind", &MergeTileEffect::kind));

// Keyed by the address given to FromCopyOf. In SpeechBubble the component sits on the child Body,
// not on the root Bubble, so its owner is one level below the object that is placed and switched
// on or off.
const std::map<std::string, std::string> kTemplates = {
    {"SpeechBubble",
     "name: Bubble\nchildren:\n  - name: Body\n    components: [{type: FactoryPoolTest.SpeechBubble}]\n"},
    {"ShrineClear", "name: ShrineClear\ncomponents: [{type: FactoryPoolTest.MergeTileEffect, kind: shrine}]\n"},
    {"BoxBreak", "name: BoxBreak\ncomponents: [{type: FactoryPoolTest.MergeTileEffect, kind: box}]\n"},
};

class Factories : public testing::Test {
protected:
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        // An address that is not in the map makes at() throw std::out_of_range.
        runtime.Scenes().SetTemplateSource(
            [](const std::string& address) { return Engine::ParseYaml(kTemplates.at(address), address); });
        scene = &runtime.Scenes().LoadSceneNow(
            Engine::ParseYaml("scene: GameStart\nobjects: [{name: Particles}, {name: TilePool}]\n", "GameStart.yaml"),
            "GameStart", Engine::LoadSceneMode::Single);
        container = std::make_unique<Di::Container>("GameStart");
        // Parent paths such as "Particles" refer to objects of this scene, so it is set before any
        // test makes a copy.
        container->SetScene(scene);
        container->Bind<IGreeter>().To<Greeter>();
    }
    void TearDown() override {
        // Drops the container while the runtime and scene still exist and the log is still quiet.
        container.reset();
        TestSupport::SetLogQuiet(false);
    }
    // Counts direct children, so a SpeechBubble copy counts as 1 despite its nested Body. The path
    // must name an existing object, because the result of Find is dereferenced at once.
    std::size_t ChildrenOf(const char* path) const { return scene->Find(path)->Children().size(); }

    // Declared before the runtime that is built from it, since members are constructed in this
    // order and destroyed in reverse.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene* scene = nullptr;
    std::unique_ptr<Di::Container> container;
};

TEST_F(Factories, ConstructedFactoryPassesArgumentsAfterDependencies) {
    container->BindFactory<DynamicPackController, int>();
    auto factory = container->Resolve<Di::Factory<DynamicPackController, int>>();
    auto a = factory->Create(1);
    auto b = factory->Create(2);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->slot, 1);
    EXPECT_EQ(b->slot, 2);
    // Only the product is new; its greeter is the shared instance that the container itself
    // resolves.
    EXPECT_EQ(a->greeter, container->Resolve<IGreeter>());
}

TEST_F(Factories, CopyFactoryPlacesTheCopyAndArgumentsArriveBeforeHooks) {
    container->BindFactory<SpeechBubble, Sprite>().FromCopyOf("SpeechBubble", "Particles");
    auto bubble = container->Resolve<SpeechBubble::Factory>()->Create(Sprite{"heart"});
    EXPECT_THAT(bubble->journal, ElementsAre("spawned heart", "awake injected", "enable heart"));
    // The root Bubble goes under Particles and the component is on its child Body, hence three
    // parts.
    EXPECT_EQ(bubble->Owner()->Path(), "Particles/Bubble/Body");
    container->Resolve<SpeechBubble::Factory>()->Create(Sprite{"star"});
    EXPECT_EQ(ChildrenOf("Particles"), 2u);
}

TEST_F(Factories, SingleFactoryReturnsTheSameProductEveryCall) {
    container->BindFactory<SpeechBubble, Sprite>().FromCopyOf("SpeechBubble", "Particles").AsSingle();
    auto factory = container->Resolve<SpeechBubble::Factory>();
    // C++ leaves open which of the two arguments is evaluated first, so the test compares the
    // products and not the sprite they were given.
    EXPECT_EQ(factory->Create(Sprite{"a"}), factory->Create(Sprite{"b"}));
    EXPECT_EQ(ChildrenOf("Particles"), 1u);
}

TEST_F(Factories, FactoryUsedAfterItsContainerIsGoneRefuses) {
    container->BindFactory<DynamicPackController, int>();
    auto factory = container->Resolve<Di::Factory<DynamicPackController, int>>();
    // The shared pointer keeps the factory alive past its container, so the factory has to notice
    // the loss itself and throw.
    container.reset();
    EXPECT_THAT([&] { factory->Create(1); },
                testing::ThrowsMessage<Di::ResolveError>(HasSubstr("used after its container was destroyed")));
}

using BubblePool = Di::MemoryPool<SpeechBubble, Sprite>;

TEST_F(Factories, PoolIsFilledAtStartAndRecyclesItsItems) {
    container->BindMemoryPool<SpeechBubble, Sprite>().WithInitialSize(3).FromCopyOf("SpeechBubble", "TilePool");
    // Binding alone makes no copies.
    EXPECT_EQ(ChildrenOf("TilePool"), 0u);
    container->Start();
    EXPECT_EQ(ChildrenOf("TilePool"), 3u);
    auto pool = container->Resolve<BubblePool>();
    EXPECT_EQ(pool->NumInactive(), 3u);

    auto bubble = pool->Spawn(Sprite{"leaf"});
    // The item was made by Start, yet its journal begins here: Awake waits until the first spawn
    // switches the copy on, after injection and OnSpawned.
    EXPECT_THAT(bubble->journal, ElementsAre("spawned leaf", "awake injected", "enable leaf"));
    Engine::GameObject* copy = bubble->Owner()->Parent();  // the copy's root, "Bubble"
    EXPECT_TRUE(copy->ActiveSelf());
    pool->Despawn(bubble);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(bubble->journal.back(), "disable");
    EXPECT_EQ(pool->NumActive(), 0u);
    // Two items have never been used, yet the one just returned comes back first.
    EXPECT_EQ(pool->Spawn(Sprite{"again"}), bubble);  // reused, not copied again
    EXPECT_EQ(ChildrenOf("TilePool"), 3u);
}

TEST_F(Factories, OnDemandPoolMakesNothingAtStartAndEachItemWhenFirstNeeded) {
    container->BindMemoryPool<SpeechBubble, Sprite>().WithInitialSize(3).OnDemand().FromCopyOf("SpeechBubble",
                                                                                               "TilePool");
    container->Start();
    auto pool = container->Resolve<BubblePool>();
    // WithInitialSize(3) does not fill the pool when OnDemand is set as well.
    EXPECT_EQ(pool->NumTotal(), 0u);
    EXPECT_EQ(ChildrenOf("TilePool"), 0u);

    auto first = pool->Spawn(Sprite{"1"});
    EXPECT_THAT(first->journal, ElementsAre("spawned 1", "awake injected", "enable 1"));
    EXPECT_EQ(ChildrenOf("TilePool"), 1u);
    pool->Despawn(first);
    EXPECT_EQ(pool->Spawn(Sprite{"2"}), first) << "a despawned item is reused before another is made";
    // The only item is out again, so this spawn has to make a second one.
    auto second = pool->Spawn(Sprite{"3"});
    EXPECT_NE(second, first);
    EXPECT_EQ(pool->NumTotal(), 2u);
    EXPECT_EQ(ChildrenOf("TilePool"), 2u);
}

TEST_F(Factories, EmptyPoolGrowsAndForeignOrTwiceDespawnedItemsAreRefused) {
    container->BindMemoryPool<SpeechBubble, Sprite>().WithInitialSize(1).FromCopyOf("SpeechBubble", "TilePool");
    container->Start();
    auto pool = container->Resolve<BubblePool>();
    auto first = pool->Spawn(Sprite{"1"});
    // The single initial item is in use, so the pool makes another instead of failing.
    auto second = pool->Spawn(Sprite{"2"});
    EXPECT_EQ(pool->NumTotal(), 2u);
    pool->Despawn(first);
    EXPECT_THAT([&] { pool->Despawn(first); }, testing::ThrowsMessage<std::logic_error>(HasSubstr("despawned twice")));
    // Same type but a separate pool, which has spawned nothing and so must reject an item of the
    // first one.
    auto stranger = container->Instantiate<BubblePool>([] { return Di::Pooled<SpeechBubble>{}; }, 0);
    EXPECT_THAT([&] { stranger->Despawn(second); },
                testing::ThrowsMessage<std::logic_error>(HasSubstr("not spawned from this pool")));
    // Neither refusal disturbs the count: first is back and second is still out.
    EXPECT_EQ(pool->NumActive(), 1u);
}

// Legend: pool id, its template, its initial size, the kind its items carry.
struct PoolCase {
    const char* id;
    const char* address;
    std::size_t size;
    const char* kind;
};

// Names the id in Deps, because a request for the bare pool type would match neither of the two
// pools bound with ids.
struct UsesShrinePool {
    using Deps = Di::Deps<Di::WithId<Di::MemoryPool<MergeTileEffect>, "ShrineClear">>;
    explicit UsesShrinePool(std::shared_ptr<Di::MemoryPool<MergeTileEffect>> p) : pool(std::move(p)) {}
    std::shared_ptr<Di::MemoryPool<MergeTileEffect>> pool;
};

TEST_F(Factories, PoolsOfOneTypeAreToldApartByTheirIds) {
    const PoolCase cases[] = {{"ShrineClear", "ShrineClear", 5, "shrine"}, {"BoxBreak", "BoxBreak", 8, "box"}};
    for (auto& p : cases)
        container->BindMemoryPool<MergeTileEffect>()
            .WithInitialSize(p.size)
            .FromCopyOf(p.address, "Particles")
            .WithId(p.id);
    container->Bind<UsesShrinePool>();
    container->Start();
    for (auto& p : cases) {
        SCOPED_TRACE(p.id);
        auto pool = container->Resolve<Di::MemoryPool<MergeTileEffect>>(p.id);
        EXPECT_EQ(pool->NumTotal(), p.size);
        // The kind comes from the template, so it shows that the id led to the right pool.
        EXPECT_EQ(pool->Spawn()->kind, p.kind);
    }
    EXPECT_EQ(container->Resolve<UsesShrinePool>()->pool,
              container->Resolve<Di::MemoryPool<MergeTileEffect>>("ShrineClear"));
    // 5 + 8 = 13 copies share the parent; the two spawns took existing items and added none.
    EXPECT_EQ(ChildrenOf("Particles"), 13u);
    EXPECT_EQ(container->TryResolve<Di::MemoryPool<MergeTileEffect>>(), nullptr);
}

TEST_F(Factories, TransientPoolIsNewPerRequestAndNotMadeAtStart) {
    container->BindMemoryPool<MergeTileEffect>().WithInitialSize(2).FromCopyOf("BoxBreak", "Particles").AsTransient();
    container->Start();
    EXPECT_EQ(ChildrenOf("Particles"), 0u);
    // Each request builds its own pool and fills it with 2 copies, which makes the 4 counted
    // below.
    EXPECT_NE(container->Resolve<Di::MemoryPool<MergeTileEffect>>(),
              container->Resolve<Di::MemoryPool<MergeTileEffect>>());
    EXPECT_EQ(ChildrenOf("Particles"), 4u);
}

struct Footprint {
    int uses = 0;
    // Adds instead of assigning, so a repeated call for one spawn would show as 6 instead of 3.
    void OnSpawned(int n) { uses += n; }
};

TEST_F(Factories, PoolOfAPlainClassBuildsItsItemsWithInjection) {
    // Without FromCopyOf the items are constructed, not copied from a template.
    container->BindMemoryPool<Footprint, int>().WithInitialSize(2);
    container->Start();
    auto pool = container->Resolve<Di::MemoryPool<Footprint, int>>();
    auto item = pool->Spawn(3);
    EXPECT_EQ(item->uses, 3);
    EXPECT_EQ(pool->NumInactive(), 1u);
}

}  // namespace

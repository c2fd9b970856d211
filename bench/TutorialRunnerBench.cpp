// One frame of the tutorial runner while a step waits for its completion: the completion check
// every 0.1 s of game time, the step's pointer asked for again with each check, and the
// runner's wait polled every frame. Goal: no allocation in such a frame ("allocs_per_frame", the
// heap allocations of the whole process per frame, counted by this program's operator new).
// Once with a plain trigger and pointer, once as the game's steps wait: a composite of the
// factories' triggers (any of: all of a predicate and an object's state by its tutorial tag, the
// negation of a predicate, never), its start and skip conditions too, and the pointer placed by
// a finder.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/ISendAnalyticsCommand.h"
#include "data/cloud/IWorldLoaded.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Clock.h"
#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"
#include "support/HeapCount.h"
#include "tutorial/TutorialInstall.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/ITutorialDialogs.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialBuilder.h"
#include "tutorial/engine/TutorialConfig.h"
#include "tutorial/engine/TutorialDefinition.h"
#include "tutorial/engine/TutorialState.h"
#include "tutorial/engine/TutorialTaggedObjects.h"

namespace {

using namespace Pebblefen::Tutorial;

template <class T>
class Record final : public Pebblefen::Framework::Data::ISaveManager<T> {
public:
    using typename Pebblefen::Framework::Data::ISaveManager<T>::ListenerId;
    void RequestSave() override {}
    void RequestSave(int) override {}
    ListenerId AddOnDataChanged(std::function<void(T&)>) override { return 1; }
    void RemoveOnDataChanged(ListenerId) override {}
    T& Data() override { return record; }
    int SaveSlot() const override { return 0; }
    void ForceSave() override {}
    T record;
};

class Dialogs final : public ITutorialDialogs {
public:
    void Play(const std::string&, Pebblefen::Data::RgbaColor) override {}
    bool IsComplete() const override { return true; }
    bool IsPlaying() const override { return false; }
    void CloseBox() override {}
};

class Analytics final : public Pebblefen::Core::ISendAnalyticsCommand {
public:
    void Invoke(std::string_view, Pebblefen::Framework::Core::EventParameters&) override {}
    void InvokeError(std::string_view, Pebblefen::Framework::Core::EventParameters*) override {}
    void SetInGrandOpening(bool) override {}
};

class WorldLoaded final : public Pebblefen::Data::IWorldLoaded {
public:
    Di::Subscription OnWorldLoaded(std::function<void()> h) override {
        handler = std::move(h);
        return {};
    }
    std::function<void()> handler;
};

class Flag final : public Trigger {
public:
    bool IsTriggered() override { return false; }
};

class Spot final : public PositionFinder {
public:
    Pebblefen::Data::Float3 GetPosition() override { return {1, 2, 0}; }
};

// One step that shows a pointer and never completes.
class Waiting final : public TutorialDefinition {
protected:
    TutorialPhase Build() override {
        return TutorialBuilder::Phase("Waiting")
            .Step("Wait")
            .CompletedBy(std::make_shared<Flag>())
            .ShowPointer(TutorialPointerType::World, std::make_shared<Spot>(), nullptr, 0)
            .GuideText("Wait here")
            .EndStep()
            .Done();
    }
};

// The same step as the game's definitions build it, through the factories.
class CompositeWaiting final : public TutorialDefinition {
public:
    using Deps = Di::Deps<Triggers, Find>;
    CompositeWaiting(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find)
        : triggers_(std::move(triggers)), find_(std::move(find)) {}

protected:
    TutorialPhase Build() override {
        auto& t = *triggers_;
        auto& f = *find_;
        auto board = f.ObjectByTutorialTag("MergeArea", true);
        auto waiting = t.Any({t.All({t.Predicate([] { return true; }), t.IsObjectActive(board, true)}),
                              t.Not(t.Predicate([] { return true; })), t.Never()});
        return TutorialBuilder::Phase("Waiting")
            .Step("Wait")
            .StartedBy(t.Any({t.Always(), t.IsObjectActive(board, true)}))
            .CompletedBy(waiting)
            .SkippedBy(t.All({t.Predicate([] { return false; }), t.IsObjectActive(board, false)}))
            .ShowPointer(TutorialPointerType::Screen, f.ScreenPos(0.5f, 0.5f), board, 0)
            .GuideText("Wait here")
            .EndStep()
            .Done();
    }

private:
    std::shared_ptr<Triggers> triggers_;
    std::shared_ptr<Find> find_;
};

template <class Definition>
void WaitingStepFrame(benchmark::State& state) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    auto record = std::make_shared<Record<TutorialState>>();
    auto settings = std::make_shared<Record<Pebblefen::Framework::Data::CoreSettings>>();
    settings->record.AgreedToPrivacyPolicy = true;
    auto loaded = std::make_shared<WorldLoaded>();
    {
        Di::Container global("Preloader");
        Di::Container game("GameStart", &global);
        global.SetRuntime(&runtime);
        game.SetRuntime(&runtime);
        global.Bind<Engine::Runtime>().FromInstance(std::shared_ptr<Engine::Runtime>(&runtime, [](auto*) {}));
        DeclareGlobalSignals(global);
        global.Bind<TutorialConfig::StateRecord>().FromInstance(record);
        global.Bind<TutorialConfig::SettingsRecord>().FromInstance(settings);
        global.Bind<Pebblefen::Core::ISendAnalyticsCommand>().FromInstance(std::make_shared<Analytics>());
        global.Bind<Pebblefen::Data::IWorldLoaded>().FromInstance(loaded);
        global.BindInterfacesAndSelfTo<TutorialTaggedObjects>().AsSingle().NonLazy();
        global.Start();
        game.Bind<ITutorialDialogs>().FromInstance(std::make_shared<Dialogs>());
        game.Bind<Triggers>().AsSingle();
        game.Bind<Actions>().AsSingle();
        game.Bind<Find>().AsSingle();
        game.Bind<TutorialDefinition>().To<Definition>().AsSingle();
        game.BindInterfacesAndSelfTo<TutorialConfig>().FromMethod(&TutorialConfig::Create).AsSingle().NonLazy();
        game.Start();
        loaded->handler();
        for (int i = 0; i < 120; ++i) runtime.RunFrame(0.02);  // the step is up and waiting
        if (record->record.CurrentTutorialStepName != "Wait") state.SkipWithError("the step is not waiting");
        const std::uint64_t before = PfBench::HeapAllocations();
        for (auto _ : state) runtime.RunFrame(0.02);
        state.counters["allocs_per_frame"] = benchmark::Counter(
            static_cast<double>(PfBench::HeapAllocations() - before) / static_cast<double>(state.iterations()));
        game.Resolve<TutorialConfig>()->Dispose();
        runtime.RunFrame(0.02);
    }
}
void BM_TutorialRunnerWaitingStepFrame(benchmark::State& state) { WaitingStepFrame<Waiting>(state); }
BENCHMARK(BM_TutorialRunnerWaitingStepFrame)->Unit(benchmark::kMicrosecond);

void BM_TutorialRunnerCompositeStepFrame(benchmark::State& state) { WaitingStepFrame<CompositeWaiting>(state); }
BENCHMARK(BM_TutorialRunnerCompositeStepFrame)->Unit(benchmark::kMicrosecond);

// The same frame without a tutorial: what the frame loop itself costs.
void BM_EmptyFrame(benchmark::State& state) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    for (int i = 0; i < 120; ++i) runtime.RunFrame(0.02);
    const std::uint64_t before = PfBench::HeapAllocations();
    for (auto _ : state) runtime.RunFrame(0.02);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(PfBench::HeapAllocations() - before) /
                                                            static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The buffable read the fox makes every frame while it walks (its speed with the running
// MovementSpeed buffs), with none, one and five buffs of its attribute running beside five of the
// other, over the real buff registry. Goal: a few nanoseconds a read and no allocation once the
// value holds its attribute's buffs ("allocs_per_read", the heap allocations of the whole process
// per read, counted by this program's operator new); the read after an announcement, which asks
// the registry again, is timed on its own.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "achievements/buffs/BuffRegistry.h"
#include "achievements/buffs/BuffState.h"
#include "data/BuffData.h"
#include "data/BuffableFloat.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Clock.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"
#include "support/HeapCount.h"

namespace {

using namespace Pebblefen;

class FixedTime final : public Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return Engine::UtcTime(std::chrono::milliseconds(1'800'000'000'000)); }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
};

class MemoryRecord final : public Framework::Data::ISaveManager<Achievements::BuffState> {
public:
    void RequestSave() override {}
    void RequestSave(int) override {}
    ListenerId AddOnDataChanged(std::function<void(Achievements::BuffState&)>) override { return 1; }
    void RemoveOnDataChanged(ListenerId) override {}
    Achievements::BuffState& Data() override { return state; }
    int SaveSlot() const override { return 0; }
    void ForceSave() override {}
    Achievements::BuffState state;
};

struct BuffWorld {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(runtime);
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("bench");
    std::shared_ptr<Achievements::BuffRegistry> registry;

    explicit BuffWorld(int speedBuffs) {
        bus->DeclareSignal<Achievements::BuffRegistry::BuffActivationSignal>().OptionalSubscriber();
        registry = std::make_shared<Achievements::BuffRegistry>(
            bus, std::make_shared<MemoryRecord>(), std::make_shared<Framework::Core::IntervalTimers>(timers),
            std::make_shared<FixedTime>());
        Data::BuffData speed;
        speed.CachedName = "SpeedBoost";
        speed.Value = 0.25f;
        speed.DurationMinutes = 10;
        Data::BuffData luck = speed;
        luck.CachedName = "LuckyMerge";
        luck.Type = Data::BuffType::Incremental;
        luck.Attribute = Data::BuffAttribute::MergeLuck;
        for (int i = 0; i < 5; ++i) registry->ActivateBuff(luck, "luck-" + std::to_string(i));
        for (int i = 0; i < speedBuffs; ++i) registry->ActivateBuff(speed, "speed-" + std::to_string(i));
    }
};

void BM_BuffableRead(benchmark::State& state) {
    BuffWorld world(static_cast<int>(state.range(0)));
    Data::BuffableFloat speed(3, Data::BuffType::Percentage, Data::BuffAttribute::MovementSpeed);
    speed.SetRegistry(world.registry);
    benchmark::DoNotOptimize(speed.Value());  // the first read takes the attribute's buffs
    const std::uint64_t before = PfBench::HeapAllocations();
    for (auto _ : state) benchmark::DoNotOptimize(speed.Value());
    state.counters["allocs_per_read"] = benchmark::Counter(static_cast<double>(PfBench::HeapAllocations() - before) /
                                                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BuffableRead)->Arg(0)->Arg(1)->Arg(5)->Unit(benchmark::kNanosecond);

// A start and an end announced, then the read that asks the registry again.
void BM_BuffableReadAfterAnnouncement(benchmark::State& state) {
    BuffWorld world(1);
    Data::BuffableFloat speed(3, Data::BuffType::Percentage, Data::BuffAttribute::MovementSpeed);
    speed.SetRegistry(world.registry);
    Data::BuffData flash;
    flash.CachedName = "Flash";
    for (auto _ : state) {
        state.PauseTiming();
        world.registry->ActivateBuff(flash, "flash");
        world.registry->DeactivateBuff("flash");
        state.ResumeTiming();
        benchmark::DoNotOptimize(speed.Value());
    }
}
BENCHMARK(BM_BuffableReadAfterAnnouncement)->Unit(benchmark::kNanosecond);

}  // namespace

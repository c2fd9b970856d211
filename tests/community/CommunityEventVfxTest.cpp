// An event reward's presentation: it grows (a card pack to twice its size, anything else to three
// times) on its way to the presentation point, a currency shows "+N" there, the reward is paid
// only when it has flown on and arrived, two rewards fly independently, and an item taken away on
// the way still pays. The trail turns toward the destination.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "community/CommunityEventVfx.h"
#include "platform/base/Clock.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "ui/ITextEffects.h"

namespace {

namespace Data = Pebblefen::Data;
using Pebblefen::Community::CommunityEventVfx;

// The fields follow the order of SpawnTextEffect's parameters, because the log fills them by
// position; a field moved here would silently take another argument's value.
struct Spawned {
    std::string text;
    Engine::Vec2 position;
    float delay, startScale, endScale, duration, distance;
};

class TextLog final : public Pebblefen::Ui::ITextEffects {
public:
    void SpawnTextEffect(const std::string& text, Engine::Vec2 position, float delay, float startScale, float endScale,
                         float duration, float distance) override {
        shown.push_back({text, position, delay, startScale, endScale, duration, distance});
    }
    std::vector<Spawned> shown;
};

Data::RewardData Reward(Data::RewardType type, const char* value) {
    Data::RewardData r;
    r.Type = type;
    r.Value = value;
    // The currency is set only for a currency reward; other types leave it at its default.
    if (type == Data::RewardType::Currency) r.Currency = Data::CurrencyType::Gems;
    return r;
}

class Presentation : public testing::Test {
protected:
    void SetUp() override {
        // The signal has to be declared before the presenter is built and before Present fires it.
        bus.DeclareSignal<CommunityEventVfx::PresentRewardSignal>().OptionalSubscriber();
        // The bus and the tweener are members of the fixture, so the shared pointers get deleters
        // that do nothing; a normal one would delete a member.
        vfx = std::make_unique<CommunityEventVfx>(std::shared_ptr<Di::SignalBus>(&bus, [](Di::SignalBus*) {}),
                                                  std::shared_ptr<Engine::Tweener>(&tweener, [](Engine::Tweener*) {}),
                                                  Di::Optional<Pebblefen::Rewards::RewardVfx>(),
                                                  Di::Optional<Pebblefen::Rewards::IRewardTargets>(),
                                                  Di::Optional<Pebblefen::Ui::ITextEffects>(text));
        scene = &runtime.Scenes().LoadSceneNow(Engine::ParseYaml("objects: []\n", "Vfx.yaml"), "Vfx",
                                               Engine::LoadSceneMode::Additive);
    }
    // Presents `reward` on a fresh item; counts its payment in `paid`.
    Engine::GameObject& Present(const Data::RewardData& reward, int& paid) {
        auto& item = scene->CreateObject("RewardItem");
        // Taken starts false and is read right after Fire, so the presenter must set it while
        // handling the signal. The callback holds `paid` by reference: the caller's counter has to
        // outlive the flight.
        CommunityEventVfx::PresentRewardSignal signal{
            reward, item.SelfRef(), {270, 300}, [&paid] { ++paid; }, std::make_shared<bool>(false)};
        bus.Fire(signal);
        EXPECT_TRUE(*signal.Taken) << "the presenter takes what it is given";
        return item;
    }
    void Seconds(double seconds) {
        // Runs whole frames of 0.05 s, so one second is 20 frames. The small tolerance keeps a
        // rounding error in the sum from adding one more frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) runtime.RunFrame(0.05);
    }

    // The order of the members matters: the runtime uses the clock and the tweener uses the
    // runtime. The presenter comes after the tweener and the bus, so it is destroyed before them.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Tweener tweener{runtime};
    Di::SignalBus bus{"Game"};
    std::shared_ptr<TextLog> text = std::make_shared<TextLog>();
    std::unique_ptr<CommunityEventVfx> vfx;
    Engine::Scene* scene = nullptr;
};

TEST_F(Presentation, ACardPackGrowsToTwiceItsSizeAnythingElseToThreeTimes) {
    const struct {
        Data::RewardType type;
        float scale;
    } cases[] = {{Data::RewardType::CardPack, 2},
                 {Data::RewardType::Tile, 3},
                 {Data::RewardType::Currency, 3},
                 {Data::RewardType::Xp, 3},
                 {Data::RewardType::Cosmetic, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(CommunityEventVfx::PresentationScale(Reward(c.type, "1")), c.scale) << static_cast<int>(c.type);
        int paid = 0;
        auto& item = Present(Reward(c.type, "1"), paid);
        // One frame past the end of the growth, so the item is at full size and not yet flying on.
        Seconds(CommunityEventVfx::GrowSeconds + 0.05);
        EXPECT_NEAR(item.GetTransform().localScale.x, c.scale, 1e-3) << static_cast<int>(c.type);
        Seconds(CommunityEventVfx::ShowSeconds + CommunityEventVfx::FlySeconds + 0.1);
        EXPECT_NEAR(item.GetTransform().localScale.x, 1, 1e-3) << "back to its size on arrival";
        EXPECT_EQ(paid, 1);
    }
}

TEST_F(Presentation, ACurrencyShowsItsAmountAndIsPaidOnlyOnArrival) {
    int paid = 0;
    Present(Reward(Data::RewardType::Currency, "40"), paid);
    // Stops 0.1 s before the item reaches the point; the 0.2 s that follow end 0.1 s after it.
    Seconds(CommunityEventVfx::GrowSeconds - 0.1);
    EXPECT_TRUE(text->shown.empty()) << "nothing shows before the item reaches the presentation point";
    Seconds(0.2);
    ASSERT_EQ(text->shown.size(), 1u);
    const auto& shown = text->shown[0];
    EXPECT_EQ(shown.text, "+40");
    EXPECT_EQ(shown.position.x, 270);
    EXPECT_EQ(shown.position.y, 300);
    EXPECT_EQ(shown.delay, 0);
    EXPECT_EQ(shown.startScale, 1);
    EXPECT_EQ(shown.endScale, 1.5f);
    EXPECT_EQ(shown.duration, 2);
    EXPECT_EQ(shown.distance, 0.5f);
    // The growth and 0.1 s more have already passed, so this stops 0.2 s before arrival. The next
    // 0.3 s end 0.1 s after it, which pins the payment to the arrival.
    Seconds(CommunityEventVfx::ShowSeconds + CommunityEventVfx::FlySeconds - 0.3);
    EXPECT_EQ(paid, 0) << "still flying";
    Seconds(0.3);
    EXPECT_EQ(paid, 1);
    Seconds(3);
    EXPECT_EQ(paid, 1) << "paid once";

    // Counts the tile's payments; it isn't the item itself.
    int item = 0;
    Present(Reward(Data::RewardType::Tile, "Coffee"), item);
    Seconds(4);
    EXPECT_EQ(text->shown.size(), 1u) << "only a currency shows an amount";
    EXPECT_EQ(item, 1);
}

// The second reward starts one second after the first. At 3.5 s the first has arrived while the
// second, 2.5 s into its flight, has not; one more second brings it in. State shared between
// flights would pay the wrong one or pay too early.
TEST_F(Presentation, TwoRewardsFlyIndependentlyAndEachPaysOnItsOwnArrival) {
    int first = 0, second = 0;
    Present(Reward(Data::RewardType::Currency, "5"), first);
    Seconds(1);
    Present(Reward(Data::RewardType::Tile, "Coffee"), second);
    Seconds(2.5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    Seconds(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// The payment must not depend on the item still existing, or a reward whose item was removed, at
// whatever stage, would be lost.
TEST_F(Presentation, AnItemTakenAwayOnTheWayStillPays) {
    for (double after : {0.5, 1.5, 3.0}) {
        int paid = 0;
        auto& item = Present(Reward(Data::RewardType::Currency, "5"), paid);
        Seconds(after);
        runtime.Destroy(item);
        // Longer than a whole presentation, so a second payment would show up, and no callback is
        // left to write to `paid` once the round ends.
        Seconds(4);
        EXPECT_EQ(paid, 1) << "taken away after " << after << " s";
    }
}

// Zero degrees is up and positive angles turn counter-clockwise, while y grows down the screen.
// From (100, 100) to (0, 100) is thus +90. Two equal points have no direction, so the angle must
// be a plain 0.
TEST_F(Presentation, TheTrailPointsAtTheDestination) {
    const struct {
        Engine::Vec2 from, to;
        float degrees;
    } cases[] = {
        {{100, 100}, {100, 0}, 0},      // straight up the screen
        {{100, 100}, {0, 100}, 90},     // to the left: a quarter turn counter-clockwise
        {{100, 100}, {200, 100}, -90},  // to the right
        {{100, 100}, {100, 200}, 180},  // down
        {{100, 100}, {100, 100}, 0},    // the same point: no turn
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CommunityEventVfx::PointingAngle(c.from, c.to), c.degrees, 1e-3) << c.to.x << "," << c.to.y;
}

}  // namespace

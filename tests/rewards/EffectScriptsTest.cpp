// The small effect scripts: a ring of children, the squash-and-stretch bounce on the game clock,
// the dissolve's material values and the animation offset.
#include <gtest/gtest.h>

#include <cmath>

#include "PopupWorld.h"
#include "framework/ui/AnimationManager.h"
#include "platform/base/RandomSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/SpriteRenderer.h"
#include "rewards/AnimationOffset.h"
#include "rewards/Dissolve.h"
#include "rewards/RingArranger.h"
#include "rewards/SpriteAnimationBounce.h"

namespace {

using namespace RewardsTest;
using namespace Pebblefen::Rewards;

class EffectScripts : public testing::Test {
protected:
    // Each test gets a world whose three containers are already started, so a component added in a
    // test body goes live on the next frame that test runs.
    void SetUp() override { w.Start(); }
    PopupWorld w;
};

struct RingCase {
    int children;
    float radius, heightModifier;
    // One local position per child, in the order the children were attached to the ring.
    std::vector<Engine::Vec2> expected;
};

TEST_F(EffectScripts, ARingPlacesItsChildrenEvenlyOnAnEllipse) {
    // Child k of n is expected at the angle 360° * k / n, with x = radius * cos and y = radius *
    // heightModifier * sin. In the first case child 1 of 4 sits at 90°, so x is 0 and y is 2 * 0.5
    // = 1.
    const RingCase cases[] = {
        // The default ellipse is half as tall as it is wide.
        {4, 2, 0.5f, {{2, 0}, {0, 1}, {-2, 0}, {0, -1}}},
        {3, 1, 1, {{1, 0}, {-0.5f, 0.8660254f}, {-0.5f, -0.8660254f}}},
        {1, 3, 0.5f, {{3, 0}}},
    };
    for (const RingCase& c : cases) {
        auto& ring = w.scene->CreateObject("Ring");
        auto& arranger = ring.AddComponent<RingArranger>();
        arranger.Radius = c.radius;
        arranger.HeightModifier = c.heightModifier;
        arranger.Alpha = 0.25f;
        for (int k = 0; k < c.children; ++k) {
            auto& child = w.scene->CreateObject("Child" + std::to_string(k));
            child.AddComponent<Engine::SpriteRenderer>();
            child.SetParent(&ring);
        }
        // Nothing calls the arranger directly: it has to place and tint the children by itself
        // within this one frame.
        w.Frames(1);  // after the frame's updates
        for (int k = 0; k < c.children; ++k) {
            const auto& child = *ring.Children()[static_cast<std::size_t>(k)];
            const auto at = child.GetTransform().localPosition;
            EXPECT_NEAR(at.x, c.expected[static_cast<std::size_t>(k)].x, 1e-4) << c.children << " child " << k;
            EXPECT_NEAR(at.y, c.expected[static_cast<std::size_t>(k)].y, 1e-4) << c.children << " child " << k;
            EXPECT_FLOAT_EQ(child.GetComponent<Engine::SpriteRenderer>()->color.a, 0.25f);
        }
        w.app.runtime.Destroy(ring);
    }
}

struct BounceSample {
    double at;    // seconds after Animate
    float scale;  // the object's scale then
};

TEST_F(EffectScripts, TheBounceSquashesStretchesTwiceShorterAndSettles) {
    auto& tile = w.scene->CreateObject("Tile");
    tile.GetTransform().localScale = {0.5f, 0.5f};
    auto& bounce = tile.AddComponent<SpriteAnimationBounce>();
    auto animations = std::make_shared<Pebblefen::Framework::Ui::AnimationManager>();
    // The tweener is a member of the world, so the shared pointer gets a deleter that does
    // nothing. With the default one the tweener would be deleted when the last copy goes.
    bounce.Construct(std::shared_ptr<Engine::Tweener>(&w.tweener, [](Engine::Tweener*) {}), animations);
    // With the defaults: squash 1.1 for 0.15, stretch for 0.15, squash 1.07 for 0.105, stretch for
    // 0.105, settle for 0.0735 from 0.51.
    EXPECT_NEAR(bounce.Animate(0.5f), 0.51f, 1e-5);
    // The 0.51 returned above is where the settling begins (0.15 + 0.15 + 0.105 + 0.105), not
    // where the bounce ends, which is 0.51 + 0.0735 = 0.5835. No frame has run since Animate, so
    // t0 is also the start of the bounce.
    const double t0 = w.Now();
    // A squash multiplies the resting x scale and a stretch divides it: 0.5 * 1.1 = 0.55, then 0.5
    // / 1.1 = 0.4545.
    const BounceSample samples[] = {
        {0.15, 0.55f},         // squashed
        {0.30, 0.5f / 1.1f},   // stretched
        {0.405, 0.535f},       // squashed softer
        {0.51, 0.5f / 1.07f},  // stretched softer
        {0.60, 0.5f},          // settled
    };
    for (const BounceSample& s : samples) {
        // Seconds rounds to whole frames, so each wait is measured from t0 and a rounding error
        // isn't carried to the next sample. The sample for 0.405 is really taken at frame 24,
        // about 0.4, which the tolerance below allows for.
        w.Seconds(s.at - (w.Now() - t0));
        EXPECT_NEAR(tile.GetTransform().localScale.x, s.scale, 0.012f) << "at " << s.at;
    }
    // Starting again cancels what runs and starts over.
    bounce.Animate(1);
    EXPECT_EQ(animations->ActiveCount(&bounce), 5u);
    // Three frames, still inside the first squash, so the second call interrupts a bounce in
    // progress. A count of ten afterwards would mean the old tweens had been left running.
    w.Seconds(0.05);
    bounce.Animate(0.5f);
    EXPECT_EQ(animations->ActiveCount(&bounce), 5u) << "the earlier five cancelled";
    // Longer than the whole 0.5835 bounce, so what remains is the resting scale given to the last
    // call, not the 1 of the cancelled one.
    w.Seconds(1);
    EXPECT_NEAR(tile.GetTransform().localScale.x, 0.5f, 1e-4);
}

TEST_F(EffectScripts, TheDissolveWritesFadeAndScaleIntoItsRenderersMaterial) {
    auto& object = w.scene->CreateObject("Dissolving");
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    auto& dissolve = object.AddComponent<Dissolve>();
    // Only Fade is set, so the scale read back below is the component's own default.
    dissolve.Fade = 0.3f;
    w.Frames(1);
    Engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat(Dissolve::FadeId), 0.3f);
    EXPECT_FLOAT_EQ(block.GetFloat(Dissolve::ScaleId), 6.5f) << "the default scale";
    dissolve.Fade = 0.8f;
    w.Frames(1);
    renderer.GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat(Dissolve::FadeId), 0.8f);
}

TEST_F(EffectScripts, AnAnimationOffsetPutsLoopsOutOfStep) {
    // One generator serves all three objects, so each draws the next number of the same sequence,
    // and the fixed seed keeps the run repeatable.
    auto random = std::make_shared<Engine::SeededRandom>(3);
    // A set drops equal values, so three entries at the end mean three different offsets.
    std::set<float> offsets;
    for (int i = 0; i < 3; ++i) {
        auto& object = w.scene->CreateObject("Looping" + std::to_string(i));
        auto& animator = object.AddComponent<Engine::Animator>();
        object.AddComponent<AnimationOffset>().Construct(random);
        w.Frames(1);  // it starts
        const float offset = animator.GetFloat(AnimationOffset::OffsetParameter);
        EXPECT_GE(offset, 0.0f);
        EXPECT_LE(offset, 1.0f);
        offsets.insert(offset);
    }
    EXPECT_EQ(offsets.size(), 3u);
}

}  // namespace

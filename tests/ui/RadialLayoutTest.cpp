// The radial layout: children on an ellipse arc from StartAngle, one step of
// (MaxAngle - MinAngle) / (children - 1) apart; a single child sits at StartAngle.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "ui/RadialLayout.h"

namespace {

using Pebblefen::Ui::RadialLayout;

// Checks the arc arithmetic on its own, then the placing of real scene children. The first test
// feeds Positions a table of angles and compares the result with the cosine and sine of
// hand-worked degrees; the second loads a ring from YAML, calls Arrange and reads the children's
// transforms. Expected points are offsets from the ring's centre, x scaled by xRadius and y by
// yRadius.
TEST(RadialLayout, PlacesChildrenAlongTheArc) {
    struct Case {
        const char* name;
        float start, min, max;
        int count;
        std::vector<float> degrees;
    };
    // Hand-worked angles. First row: a step of (180 - 0) / (3 - 1) = 90, starting from 90. Third
    // row: (0 - 315) / 3 = -105, so a MinAngle above MaxAngle turns the arc the other way.
    const std::vector<Case> cases = {
        {"three over a half turn", 90, 0, 180, 3, {90, 180, 270}},
        {"one child: at the start, no step", 40, 315, 0, 1, {40}},
        {"MinAngle only enters the step", 0, 315, 0, 4, {0, -105, -210, -315}},
        {"the travel view's defaults", 0, 315, 0, 2, {0, -315}},
        {"no children", 10, 0, 90, 0, {}},
    };
    for (const Case& k : cases) {
        RadialLayout layout;
        layout.xRadius = 322;
        layout.yRadius = 450;
        layout.StartAngle = k.start;
        layout.MinAngle = k.min;
        layout.MaxAngle = k.max;
        const auto at = layout.Positions(k.count);
        ASSERT_EQ(at.size(), k.degrees.size()) << k.name;
        for (std::size_t i = 0; i < at.size(); ++i) {
            const float radians = k.degrees[i] * 3.14159265f / 180;
            EXPECT_NEAR(at[i].x, std::cos(radians) * 322, 0.01) << k.name << " #" << i;
            EXPECT_NEAR(at[i].y, std::sin(radians) * 450, 0.01) << k.name << " #" << i;
            // One child makes the divisor children - 1 zero, and an infinite step times index 0
            // would be NaN.
            EXPECT_FALSE(std::isnan(at[i].x)) << k.name;
        }
    }
}

TEST(RadialLayout, ArrangesItsActiveChildrenAroundItsCentre) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
objects:
  - name: Ring
    components: [{type: RadialLayout, xRadius: 100, yRadius: 50, StartAngle: 0, MinAngle: 0, MaxAngle: 90}]
    children:
      - {name: A}
      - {name: Off, active: false}
      - {name: B}
)",
                                                                  "Ring.yaml"),
                                                "Ring", Engine::LoadSceneMode::Additive);
    auto* ring = scene.Find("Ring");
    ring->GetComponent<RadialLayout>()->Arrange(*ring, {400, 400});
    // Two active children give a step of 90 / 1 = 90: A at 0 degrees is (100, 0), B at 90 degrees
    // is (0, 50). The 400 x 400 given to Arrange does not scale the radii.
    const auto& a = ring->Find("A")->GetTransform();
    const auto& b = ring->Find("B")->GetTransform();
    EXPECT_NEAR(a.anchoredPosition.x, 100, 0.01);
    EXPECT_NEAR(a.anchoredPosition.y, 0, 0.01);
    EXPECT_NEAR(b.anchoredPosition.x, 0, 0.01) << "the inactive child takes no step";
    EXPECT_NEAR(b.anchoredPosition.y, 50, 0.01);
    EXPECT_EQ(b.pivot.x, 0.5f);
    EXPECT_EQ(b.anchorMin.y, 0.5f);
}

}  // namespace

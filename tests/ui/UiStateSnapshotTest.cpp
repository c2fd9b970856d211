// Capturing a UI tree and putting it back: layout, visibility, group opacity and colours.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/UiStateSnapshot.h"

using namespace Pebblefen;

namespace {

// Attaches the child before returning it, so it is part of the tree that Capture walks.
Engine::GameObject& AddChild(Engine::GameObject& parent, const char* name) {
    auto child = Engine::GameObject::Create(name);
    child->SetParent(&parent);
    return *child;
}

// Builds Reward > Panel > Badge, with different parts on each level: a group on the root, a rect
// and an image on the panel, and an inactive, scaled badge with no rect.
class UiStateSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = &scene.AddRoot(Engine::GameObject::Create("Reward"));
        root->GetTransform().Stretch();
        group = &root->AddComponent<Engine::CanvasGroup>();
        panel = &AddChild(*root, "Panel");
        panel->GetTransform().isRect = true;
        panel->GetTransform().anchoredPosition = {10, 20};
        panel->GetTransform().sizeDelta = {300, 200};
        image = &panel->AddComponent<Engine::Image>();
        image->color = {1, 0, 0, 1};
        badge = &AddChild(*panel, "Badge");
        badge->SetActive(false);
        badge->GetTransform().localScale = {2, 2};
        badgeImage = &badge->AddComponent<Engine::Image>();
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    // Comes from runtime, which therefore has to be declared above it.
    Engine::Scene& scene = runtime.Scenes().CreateScene("View");
    Engine::GameObject* root = nullptr;
    Engine::GameObject* panel = nullptr;
    Engine::GameObject* badge = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Engine::Image* image = nullptr;
    Engine::Image* badgeImage = nullptr;
    Ui::UiStateSnapshot snapshot;
};

TEST_F(UiStateSnapshotTest, CaptureRecordsTheRootFirstThenEveryElementDepthFirstInactiveOnesIncluded) {
    EXPECT_FALSE(snapshot.IsCaptured());
    snapshot.Capture(*root);
    ASSERT_TRUE(snapshot.IsCaptured());
    const auto& entries = snapshot.Entries();
    // The order is parent before child, so the tests can address root, panel and badge as 0, 1 and
    // 2.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Transform.Get(), root);
    EXPECT_TRUE(entries[0].IsRoot);
    EXPECT_EQ(entries[0].CanvasGroup.Get(), group);
    // The root has no image. Its entry holds a null graphic and a clear colour in place of a real
    // one.
    EXPECT_EQ(entries[0].Graphic.Get(), nullptr);
    EXPECT_EQ(entries[0].Color, Engine::Color::Clear());
    EXPECT_EQ(entries[1].Transform.Get(), panel);
    EXPECT_TRUE(entries[1].HasRect);
    EXPECT_EQ(entries[1].SizeDelta, Engine::Vec2(300, 200));
    EXPECT_EQ(entries[1].Alpha, 0.0f);  // no group
    EXPECT_EQ(entries[2].Transform.Get(), badge);
    EXPECT_FALSE(entries[2].IsRoot);
    EXPECT_FALSE(entries[2].Active);
    EXPECT_FALSE(entries[2].HasRect);
}

TEST_F(UiStateSnapshotTest, RestorePutsBackLayoutFlagsOpacityAndColoursAndCanBeRepeated) {
    snapshot.Capture(*root);
    // The second round changes everything again and restores from the same capture, which shows
    // that Restore does not use it up.
    for (int round = 0; round < 2; ++round) {
        root->SetActive(false);  // the view is switched off: the root's own flag is the caller's
        panel->GetTransform().anchoredPosition = {99, 99};
        // SetUp never sets anchorMin or pivot, so the values expected back are the defaults of 0.5
        // that were captured.
        panel->GetTransform().anchorMin = {0, 0};
        panel->GetTransform().pivot = {1, 1};
        image->color = {0, 0, 1, 0.5f};
        group->alpha = 0.2f;
        badge->SetActive(true);
        badge->GetTransform().localScale = {1, 1};
        badge->GetTransform().localRotation = 45;

        snapshot.Restore();
        // The root was active when captured, yet stays off: Restore leaves this one flag alone,
        // while the badge's flag is put back.
        EXPECT_FALSE(root->ActiveSelf());
        EXPECT_EQ(panel->GetTransform().anchoredPosition, Engine::Vec2(10, 20));
        EXPECT_EQ(panel->GetTransform().anchorMin, Engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(panel->GetTransform().pivot, Engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(image->color, (Engine::Color{1, 0, 0, 1}));
        EXPECT_EQ(group->alpha, 1.0f);
        EXPECT_FALSE(badge->ActiveSelf());
        EXPECT_EQ(badge->GetTransform().localScale, Engine::Vec2(2, 2));
        EXPECT_EQ(badge->GetTransform().localRotation, 0.0f);
        // Switches the root on by hand, as Restore will not, so that the next round starts as the
        // first did.
        root->SetActive(true);
    }
}

TEST_F(UiStateSnapshotTest, RestoreSkipsADestroyedElementAndRestoresTheOthers) {
    snapshot.Capture(*root);
    image->color = {0, 1, 0, 1};
    badgeImage->color = {0, 1, 0, 1};
    runtime.Destroy(*badge);
    // After this frame badge and badgeImage point to freed memory, so nothing below may use them.
    runtime.RunFrame(0.02);  // the destroyed element's memory goes at the frame's end
    // The entry remains in the list, but its handle now tests false. Restore can tell from this
    // that the element is gone and go on with the rest.
    ASSERT_FALSE(snapshot.Entries()[2].Transform);
    snapshot.Restore();
    EXPECT_EQ(image->color, (Engine::Color{1, 0, 0, 1}));
}

}  // namespace

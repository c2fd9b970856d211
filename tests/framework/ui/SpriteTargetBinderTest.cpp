// Sprites that load later, put on images and world sprites: the placeholder at once, the loaded
// sprite only for the latest request of a target that nobody else changed meanwhile.
#include "framework/ui/SpriteTargetBinder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"

namespace {

using Pebblefen::Framework::Ui::SpriteTargetBinder;

// Loads that answer when the test says so.
struct Loads {
    // Kept in the order in which the loads were started and never removed, so an index stays
    // valid: a test can answer out of order, late or not at all.
    std::vector<SpriteTargetBinder::Answer> waiting;
    SpriteTargetBinder::Load Next() {
        // The entry is added when the binder runs the load, not when Next is called, so the size
        // shows whether a load was started. The function refers to this object, which must outlive
        // it.
        return [this](SpriteTargetBinder::Answer answer) { waiting.push_back(std::move(answer)); };
    }
};

class SpriteTargetBinderTest : public ::testing::Test {
protected:
    // The only owner: resetting it destroys the image as well. The plain reference below must not
    // be used after that, while the Ref can still be passed around.
    std::shared_ptr<Engine::GameObject> object = Engine::GameObject::Create("Icon");
    Engine::Image& image = object->AddComponent<Engine::Image>();
    Engine::Ref<Engine::Image> target = image.SelfRef<Engine::Image>();
    SpriteTargetBinder binder;
    Loads loads;
    std::vector<std::string> applied;
    // Records each sprite the binder reports as put on, the placeholder included.
    SpriteTargetBinder::Applied Note() {
        return [this](const std::string& sprite) { applied.push_back(sprite); };
    }
};

TEST_F(SpriteTargetBinderTest, ThePlaceholderShowsAtOnceAndTheSpriteWhenItArrives) {
    binder.Bind(target, "Loading", loads.Next(), Note());
    EXPECT_EQ(image.sprite, "Loading");
    EXPECT_EQ(binder.PendingCount(), 1u);
    loads.waiting[0]("Wood_2");
    EXPECT_EQ(image.sprite, "Wood_2");
    EXPECT_EQ(applied, (std::vector<std::string>{"Loading", "Wood_2"}));
    EXPECT_EQ(binder.PendingCount(), 0u);
}

// The load answers while Bind is still running. The placeholder is nevertheless put on and
// reported first, so the order is the same as for a slow load.
TEST_F(SpriteTargetBinderTest, ASpriteThatIsAtHandIsPutOnBeforeBindReturns) {
    binder.Bind(
        target, "Loading", [](SpriteTargetBinder::Answer answer) { answer("Wood_1"); }, Note());
    EXPECT_EQ(image.sprite, "Wood_1");
    EXPECT_EQ(applied, (std::vector<std::string>{"Loading", "Wood_1"}));
}

TEST_F(SpriteTargetBinderTest, OnlyTheLatestRequestIsAppliedWhicheverAnswersLast) {
    binder.Bind(target, "Loading", loads.Next());
    binder.Bind(target, "Loading", loads.Next());
    // The newer request answers first and the older one afterwards; without a check for the latest
    // request, "Wood_1" would overwrite it.
    loads.waiting[1]("Stone_1");
    loads.waiting[0]("Wood_1");
    EXPECT_EQ(image.sprite, "Stone_1");
}

TEST_F(SpriteTargetBinderTest, ASpriteSomebodyElsePutOnStays) {
    binder.Bind(target, "Loading", loads.Next(), Note());
    // Written straight to the field, so the binder is not told; it can only find out when the
    // answer arrives and the image no longer shows the placeholder.
    image.sprite = "Chosen";
    loads.waiting[0]("Wood_1");
    EXPECT_EQ(image.sprite, "Chosen");
    EXPECT_EQ(applied, (std::vector<std::string>{"Loading"}));
}

TEST_F(SpriteTargetBinderTest, SetAndCancelForgetThePendingLoad) {
    binder.Bind(target, "Loading", loads.Next());
    binder.Set(target, "Loading", Note());  // even the placeholder's own name: the load is forgotten
    // The image still shows "Loading", so comparing names would let this answer through. It is
    // ignored because Set dropped the request.
    loads.waiting[0]("Wood_1");
    EXPECT_EQ(image.sprite, "Loading");
    // The only entry comes from Set, as the Bind above was given no callback.
    EXPECT_EQ(applied, (std::vector<std::string>{"Loading"}));

    binder.Bind(target, "Loading", loads.Next());
    binder.Cancel(target);
    EXPECT_EQ(binder.PendingCount(), 0u);
    // Index 1 is the load of the second Bind; index 0 was answered above.
    loads.waiting[1]("Wood_1");
    EXPECT_EQ(image.sprite, "Loading");
}

// An empty name still ends the request: nothing is put on or reported, but the pending count
// returns to 0.
TEST_F(SpriteTargetBinderTest, AnEmptyAnswerLeavesThePlaceholder) {
    binder.Bind(target, "Loading", loads.Next(), Note());
    loads.waiting[0]("");
    EXPECT_EQ(image.sprite, "Loading");
    EXPECT_EQ(applied, (std::vector<std::string>{"Loading"}));
    EXPECT_EQ(binder.PendingCount(), 0u);
}

TEST_F(SpriteTargetBinderTest, ATargetDestroyedMeanwhileIsLeftAloneAndAnEmptyOneIsNotTouched) {
    binder.Bind(target, "Loading", loads.Next(), Note());
    // Destroys the image while its load is pending. The late answer must not touch it, yet it
    // still clears the pending entry.
    object.reset();
    loads.waiting[0]("Wood_1");
    EXPECT_EQ(applied, (std::vector<std::string>{"Loading"}));
    EXPECT_EQ(binder.PendingCount(), 0u);

    int calls = 0;
    binder.Bind(Engine::Ref<Engine::Image>(), "Loading", loads.Next(), [&](const std::string&) { ++calls; });
    EXPECT_EQ(calls, 0);
    // The one entry is from the first Bind; for an empty target the load function is not even
    // called.
    EXPECT_EQ(loads.waiting.size(), 1u) << "nothing is loaded for no target";
}

// The test still holds the answer after the binder is destroyed, so calling it must not reach into
// the binder.
TEST_F(SpriteTargetBinderTest, AnAnswerAfterTheBinderHasGoneDoesNothing) {
    auto shortLived = std::make_unique<SpriteTargetBinder>();
    shortLived->Bind(target, "Loading", loads.Next());
    shortLived.reset();
    loads.waiting[0]("Wood_1");
    EXPECT_EQ(image.sprite, "Loading");
}

TEST(SpriteTargetBinder, WorldSpritesAreBoundLikeImages) {
    auto object = Engine::GameObject::Create("Tile");
    auto& renderer = object->AddComponent<Engine::SpriteRenderer>();
    SpriteTargetBinder binder;
    Loads loads;
    binder.Bind(renderer.SelfRef<Engine::SpriteRenderer>(), "Loading", loads.Next());
    // A second request for the same renderer replaces the first, so the answer "Wood_1" is dropped
    // and only "Wood_2" is shown.
    binder.Bind(renderer.SelfRef<Engine::SpriteRenderer>(), "Loading", loads.Next());
    EXPECT_EQ(renderer.sprite, "Loading");
    loads.waiting[0]("Wood_1");
    EXPECT_EQ(renderer.sprite, "Loading");
    loads.waiting[1]("Wood_2");
    EXPECT_EQ(renderer.sprite, "Wood_2");
}

}  // namespace

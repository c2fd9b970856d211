// The world's speech bubbles: the user interface's factory copies the shipped bubble onto the
// particles' canvas with the icon it was given, the icon stays upright under a turned parent, and
// Destroy takes the copy away.
#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "ui/widgets/SharedWidgets.h"
#include "world/WorldInstall.h"

namespace {

using Pebblefen::Ui::SpeechBubble;

class SpeechBubbleFactoryTest : public testing::Test {
protected:
    void SetUp() override {
        // Templates are read from the shipped content folder and not from text in the test, so a
        // change to the shipped bubble, such as losing its icon reference, shows up here. The
        // source is set before a factory is used, since creating a bubble loads its template by
        // address.
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml", address);
        });
        scene = &runtime.Scenes().LoadSceneNow(
            Engine::ParseYaml("scene: UserInterface\nobjects:\n  - name: Particles\n    components: [{type: Canvas}]\n",
                              "UserInterface.yaml"),
            "UserInterface", Engine::LoadSceneMode::Single);
        // The scene goes in before the install, and it holds the Particles canvas that the bubbles
        // are placed on.
        container.SetScene(scene);
        Pebblefen::World::InstallUserInterface(container);
    }
    // A sprite with no texture is enough, because the tests compare which sprite is shown and draw
    // nothing.
    std::shared_ptr<Engine::Sprite> Sprite(const char* name) {
        return Engine::Sprite::Create(nullptr, {0, 0, 64, 64}, {0.5f, 0.5f}, 100, {}, name);
    }
    Engine::GameObject& Particles() { return *scene->Find("Particles"); }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene* scene = nullptr;
    Di::Container container{"UserInterface"};
};

TEST_F(SpeechBubbleFactoryTest, TheFactoryMakesAnUprightBubbleShowingItsIcon) {
    auto gems = Sprite("Gems");
    auto bubble = container.Resolve<SpeechBubble::Factory>()->Create(gems);
    ASSERT_TRUE(bubble);
    ASSERT_EQ(Particles().Children().size(), 1u);
    EXPECT_EQ(bubble->Owner()->Parent(), &Particles());
    auto* icon = bubble->Icon.Get();
    ASSERT_TRUE(icon) << "the shipped bubble names its icon";
    EXPECT_EQ(icon->OverrideSprite(), gems);

    // Another bubble is a copy of its own, with its own icon.
    auto other = container.Resolve<SpeechBubble::Factory>()->Create(Sprite("Coins"));
    EXPECT_NE(other, bubble);
    EXPECT_EQ(Particles().Children().size(), 2u);
    // The first icon is checked again after the second bubble is made, which would catch an icon
    // shared between the copies.
    EXPECT_EQ(icon->OverrideSprite(), gems);

    // The turns add up to 25 - 60 = -35 degrees, so the icon needs a local turn of +35 to end
    // upright. Two different angles on two levels prove that the whole chain of parents is counted
    // and not just the nearest one.
    Particles().GetTransform().localRotation = 25;
    bubble->Owner()->GetTransform().localRotation = -60;
    // The icon is corrected during a frame, so the new turns show their effect only after one has
    // run.
    runtime.RunFrame(0.1);
    EXPECT_FLOAT_EQ(icon->Owner()->GetTransform().localRotation, 35) << "the turns of its parents undone";
}

TEST_F(SpeechBubbleFactoryTest, DestroyRemovesOnlyThatBubble) {
    auto factory = container.Resolve<SpeechBubble::Factory>();
    auto bubble = factory->Create(Sprite("Gems"));
    auto other = factory->Create(Sprite("Coins"));
    bubble->Destroy();
    // A frame is run before counting, which leaves room for a removal that is carried out at the
    // end of a frame.
    runtime.RunFrame(0.1);
    ASSERT_EQ(Particles().Children().size(), 1u);
    EXPECT_EQ(Particles().Children()[0].get(), other->Owner());
}

}  // namespace

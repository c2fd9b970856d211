// Sprite sets: the renderer shows the set's picture for the label, a new library swaps it (a
// costume), a new label picks another of the set.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/SpriteSet.h"

using namespace Engine;

namespace {

class SpriteSets : public UiTest::UiFixture {};

TEST_F(SpriteSets, TheRendererShowsTheLibrarysPictureForTheLabel) {
    Load(
        "  - {name: Fox, components: [{type: SpriteRenderer}, {type: SpriteSet, atlas: Atlas/Fox, label: Down_Idle}]}\n");
    runtime.RunFrame(0.1);
    auto* set = runtime.Scenes().FindObjectsOfType<SpriteSet>(false).front();
    auto* renderer = set->Owner()->GetComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->sprite, "Atlas/Fox/Default_Down_Idle");
    set->SetLibrary("Gardener");
    EXPECT_EQ(renderer->sprite, "Atlas/Fox/Gardener_Down_Idle");
    set->SetLabel("Left_Walk2");
    EXPECT_EQ(renderer->sprite, "Atlas/Fox/Gardener_Left_Walk2");
    EXPECT_EQ(set->Address(), renderer->sprite);
}

}  // namespace

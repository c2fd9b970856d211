/*
 * Reads sprite sets from YAML text and looks sprites up by slot, covering a slot listed twice, one
 * without an entry and an id that no slot has.
 */
#include "framework/core/SpriteSet.h"

#include <gtest/gtest.h>

#include "framework/core/BaseGameData.h"
#include "platform/base/Value.h"

namespace {
using Pebblefen::Framework::Core::MissingDataEntryError;
using Pebblefen::Framework::Core::SpriteId;
using Pebblefen::Framework::Core::SpriteSet;

TEST(SpriteSetTest, TheFirstEntryOfASlotGivesItsSprite) {
    const SpriteSet set = SpriteSet::Read(Engine::ParseYaml(R"(
SpriteList:
  - { Id: 3, Sprite: Worlds/Nest }
  - { Id: 0, Sprite: Worlds/Sky }
  - { Id: 3, Sprite: Worlds/OldNest }
)",
                                                            "Spring.yaml"));
    // Id 3 is listed twice and the earlier line wins, so Worlds/OldNest is ignored.
    EXPECT_EQ(set.GetSprite(SpriteId::Nest), "Worlds/Nest");
    EXPECT_EQ(set.GetSprite(SpriteId::Background), "Worlds/Sky");
    // Swing has no line in the list, which throws and does not give an empty name.
    EXPECT_THROW(set.GetSprite(SpriteId::Swing), MissingDataEntryError);
}

TEST(SpriteSetTest, AnIdOutsideTheSlotsIsADataError) {
    EXPECT_THROW(SpriteSet::Read(Engine::ParseYaml("SpriteList:\n  - { Id: 16, Sprite: X }\n", "Bad.yaml")),
                 Engine::DataError);
}

}  // namespace

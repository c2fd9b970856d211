#pragma once
// The reward lists of the progress popups: one copy of a row template per row under a list
// object, laid out in a line from the list's top (or left). A row template has an "Icon"
// (Image) and may have a "Name" and an "Amount" (Text). A picture that loads later goes into
// its row only while that row still exists.
//
//   auto rows = RewardRows::Fill(list, "Templates/Rewards/LevelRewardRow", {{.Name = "5 Gems", .Sprite = icon}});
//   RewardRows::SetSprite(rows[0], loaded);
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
}

namespace Pebblefen::Rewards {

struct RewardRow {
    std::string Name;
    std::string Amount;
    std::string Sprite;
    Engine::Color Color = Engine::Color::White();  // the icon's tint (half clear for a storage slot)
    bool IsStorage = false;
};

struct RewardRows {
    // Replaces the list's rows by copies of `templateAddress`, the n-th at n * `step` from the
    // first place; the copies, in order.
    static std::vector<Engine::Ref<Engine::GameObject>> Fill(Engine::GameObject& list,
                                                             const std::string& templateAddress,
                                                             const std::vector<RewardRow>& rows, Engine::Vec2 step);
    // Fill with the rows `spacing` apart in a line across, centred on the list's first place.
    static std::vector<Engine::Ref<Engine::GameObject>> FillCentred(Engine::GameObject& list,
                                                                    const std::string& templateAddress,
                                                                    const std::vector<RewardRow>& rows, float spacing);
    // Destroys every row of the list.
    static void Clear(Engine::GameObject& list);
    // The row's icon; nothing for a row that is gone.
    static void SetSprite(const Engine::Ref<Engine::GameObject>& row, const std::string& sprite);
    // The rows of the list now, in order.
    static std::vector<Engine::GameObject*> Rows(const Engine::GameObject& list);
};

}  // namespace Pebblefen::Rewards

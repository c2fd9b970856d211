#pragma once
// The reward cells of the season pass's smaller windows (purchase, unlock, end claim): cell i of
// a container shows reward i, its picture (a placeholder until the picture has loaded) and its
// amount, while the list has one, and is hidden otherwise; without a list every cell is hidden.
// A cell is any child with an "Icon" image and an "Amount" text.
#include <vector>

#include "data/RewardData.h"

namespace Engine {
class GameObject;
}
namespace Pebblefen::Rewards {
class RewardInfo;
}

namespace Pebblefen::Achievements {

class PassRewardItems {
public:
    static void Show(Engine::GameObject* container, const std::vector<Data::RewardData>* rewards,
                     Rewards::RewardInfo* info);
    static void ShowCell(Engine::GameObject& cell, const Data::RewardData& reward, Rewards::RewardInfo* info);
};

}  // namespace Pebblefen::Achievements

#pragma once
// The sprite a reward shows (its content address, empty when it has none yet), for widgets of
// this layer; the rewards' RewardInfo answers it (bound by the HUD).
#include <string>

#include "data/RewardData.h"

namespace Pebblefen::Ui {

class IRewardSpriteLookup {
public:
    virtual ~IRewardSpriteLookup() = default;
    virtual std::string GetRewardSprite(const Data::RewardData& reward) const = 0;
};

}  // namespace Pebblefen::Ui

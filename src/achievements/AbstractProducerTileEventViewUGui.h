#pragma once
// The producer-tile event's window: the reward-track window with its tiers listed from the top
// (tier 1 first) on rows that grow reward widgets as a tier needs them; a claim plays the row's
// "Complete" before the claim is sent.
#include "achievements/AbstractRewardTrackAchievementEventViewUGui.h"

namespace Pebblefen::Achievements {

class AbstractProducerTileEventViewUGui : public AbstractRewardTrackAchievementEventViewUGui {
protected:
    bool ReverseRowOrder() const override { return false; }
    void BindRewardRows() override;
    bool TryPlayClaimAnimation(int index, std::function<void()> onComplete) override;
};

}  // namespace Pebblefen::Achievements

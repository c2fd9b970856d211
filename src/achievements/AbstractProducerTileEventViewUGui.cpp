/*
 * Binds the rows as ProducerTileRewardRowView and plays a claim on that same type, so a change of
 * row class goes into both methods.
 */
#include "achievements/AbstractProducerTileEventViewUGui.h"

#include "rewards/canvas/ProducerTileRewardRowView.h"

namespace Pebblefen::Achievements {

void AbstractProducerTileEventViewUGui::BindRewardRows() { BindRows<Rewards::Canvas::ProducerTileRewardRowView>(); }

bool AbstractProducerTileEventViewUGui::TryPlayClaimAnimation(int index, std::function<void()> onComplete) {
    auto* row = GetRow<Rewards::Canvas::ProducerTileRewardRowView>(index);
    if (!row) return false;
    // Set first, so that an animation ending at once finds it.
    row->OnClaimAnimationComplete = std::move(onComplete);
    row->PlayClaim();
    return true;
}

}  // namespace Pebblefen::Achievements

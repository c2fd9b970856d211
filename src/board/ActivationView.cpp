/*
 * Connects a tile's timed buff to a button and a countdown text. Awake finds the button and hooks
 * its click to ActivateItem; SetData then hands in the tile and its buff and draws the state at
 * that moment. The text is computed in SetData alone, so the caller repeats that call to move the
 * countdown on.
 */
#include "board/ActivationView.h"

#include <string>

#include "board/IActiveBuffs.h"
#include "board/IMergeTile.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Board {

PF_INJECTABLE_COMPONENT(ActivationView, "ActivationView", .Field("timeRemaining", &ActivationView::timeRemaining));

void ActivationView::Construct(Di::Optional<IActiveBuffs> buffRegistry) { buffRegistry_ = buffRegistry.Shared(); }

void ActivationView::Awake() {
    if (!Owner()) return;
    auto* button = Owner()->GetComponentInChildren<Engine::Button>(true);
    if (!button) return;
    activateButton_ = Engine::Ref<Engine::Button>(button->Owner()->GetComponentShared<Engine::Button>());
    // The listener captures this, so it is tied to the component's lifetime.
    button->onClick.AddListener([this] { ActivateItem(); }, Lifetime());
}

bool ActivationView::Offered() const { return buffRegistry_ && buffRegistry_->RunsBuffs(); }

void ActivationView::SetData(std::shared_ptr<IMergeTile> tile, const Data::BuffData* buffData) {
    tile_ = std::move(tile);
    buffData_ = buffData;
    const std::string id = tile_ ? tile_->ActivatedBuffId() : std::string();
    // An empty id means the tile has no activation, so the registry is not asked and the button
    // shows.
    const bool running = buffRegistry_ && !id.empty() && buffRegistry_->IsActive(id);
    ShowButton(!running);
    float seconds = 0;
    if (buffRegistry_ && buffData_) seconds = buffRegistry_->GetTimeRemainingSeconds(*buffData_, id);
    // The cast cuts the fraction off: 42.9 seconds reads "42s". Without a registry or buff it
    // reads "0s".
    if (auto* text = timeRemaining.Get()) text->text = std::to_string(static_cast<long long>(seconds)) + "s";
}

void ActivationView::ActivateItem() {
    if (!tile_ || !buffData_) return;
    tile_->ActivateBuff(buffData_);
    // Hides the button at once, without waiting for the next SetData, so that a second tap does
    // not start the buff again.
    ShowButton(false);
}

bool ActivationView::IsButtonShown() const {
    auto* button = activateButton_.Get();
    return button && button->Owner() && button->Owner()->ActiveSelf();
}

void ActivationView::ShowButton(bool shown) {
    if (auto* button = activateButton_.Get(); button && button->Owner()) button->Owner()->SetActive(shown);
}

}  // namespace Pebblefen::Board

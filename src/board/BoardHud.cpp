#include "board/BoardHud.h"

#include <cmath>
#include <stdexcept>

#include "board/BoardSignals.h"
#include "board/MergeArea.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/CurrencyTracker.h"

namespace Pebblefen::Board {

// Injected by its binding (BoardInstall.cpp), so a scene that holds it without the board
// installed still loads.
PF_COMPONENT(BoardHud, "BoardHud",
    .Field("CoinsLabel", &BoardHud::CoinsLabel)
    .Field("GemsLabel", &BoardHud::GemsLabel)
    .Field("EnergyLabel", &BoardHud::EnergyLabel)
    .Field("BoardButtonLabel", &BoardHud::BoardButtonLabel)
    .Field("BoardButton", &BoardHud::BoardButton));

void BoardHud::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Rewards::CurrencyTracker> wallet) {
    signals_ = std::move(signals);
    wallet_ = std::move(wallet);
}

void BoardHud::Start() {
    if (signals_) {
        subscriptions_.push_back(signals_->Subscribe<Rewards::CurrencyTracker::CurrencySignal>([this] { Refresh(); }, *this));
        subscriptions_.push_back(signals_->Subscribe<BottomBarView::ToggleInventoryIconSignal>([this] {
            boardOpen_ = !boardOpen_;
            ShowBoardButton();
        }, *this));
    }
    if (auto* button = BoardButton.Get())
        clickListener_ = button->onClick.AddListener([this] {
            if (!signals_) return;
            if (boardOpen_)
                signals_->Fire(MergeArea::HideSignal{});
            else
                signals_->Fire(MergeArea::ShowInventorySignal{});
        }, Lifetime());
    Refresh();
    ShowBoardButton();
}

void BoardHud::OnDestroy() {
    subscriptions_.clear();
    if (auto* button = BoardButton.Get(); button && clickListener_) button->onClick.RemoveListener(clickListener_);
}

void BoardHud::ShowBoardButton() {
    if (auto* label = BoardButtonLabel.Get()) label->text = boardOpen_ ? "Island" : "Board";
}

void BoardHud::Refresh() {
    if (!wallet_) return;
    auto set = [](const Engine::Ref<Engine::Text>& label, long long value) {
        if (auto* text = label.Get()) text->text = std::to_string(value);
    };
    try {
        set(CoinsLabel, static_cast<long long>(std::floor(wallet_->GoldBalance())));
        set(GemsLabel, wallet_->GemBalance());
        set(EnergyLabel, wallet_->EnergyBalance());
    } catch (const std::out_of_range&) {
        // A balance not seeded yet shows what it showed.
    }
}

}  // namespace Pebblefen::Board

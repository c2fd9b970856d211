/*
 * Binds the strip's labels, buttons and icons to the wallet, the saved player record and the
 * signal bus. Signals drive the display: currency and experience signals rewrite the labels, and a
 * toggle signal flips the board button. Button clicks mostly go the other way, as signals that ask
 * for the board or pay a level's rewards. The level-up runs as a task over several frames, and
 * levellingUp_ keeps its button hidden and a second run out until it ends. The position methods
 * all go through PositionOf, which falls back to the strip itself when an icon gives no point.
 */
#include "board/BoardHud.h"

#include <cmath>
#include <stdexcept>

#include "board/BoardSignals.h"
#include "board/MergeArea.h"
#include "data/GameData.h"
#include "data/framework/ISaveManager.h"
#include "data/records/PlayerState.h"
#include "platform/async/Scheduler.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/RewardSignals.h"
#include "rewards/ScreenPoints.h"

namespace Pebblefen::Board {

// Injected by its binding (BoardInstall.cpp), so a scene that holds it without the board
// installed still loads.
PF_COMPONENT(BoardHud, "BoardHud",
             .Field("CoinsLabel", &BoardHud::CoinsLabel)
                 .Field("GemsLabel", &BoardHud::GemsLabel)
                 .Field("EnergyLabel", &BoardHud::EnergyLabel)
                 .Field("BoardButtonLabel", &BoardHud::BoardButtonLabel)
                 .Field("BoardButton", &BoardHud::BoardButton)
                 .Field("CoinsIcon", &BoardHud::CoinsIcon)
                 .Field("GemsIcon", &BoardHud::GemsIcon)
                 .Field("EnergyIcon", &BoardHud::EnergyIcon)
                 .Field("Bar", &BoardHud::Bar)
                 .Field("CollectionsIcon", &BoardHud::CollectionsIcon)
                 .Field("LevelBadge", &BoardHud::LevelBadge)
                 .Field("LevelLabel", &BoardHud::LevelLabel)
                 .Field("XpLabel", &BoardHud::XpLabel)
                 .Field("LevelUpButton", &BoardHud::LevelUpButton)
                 .Field("RaisedCanvases", &BoardHud::RaisedCanvases));

namespace {
// Above the popups' own canvases on their layer.
constexpr int kRaisedOrder = 50;
}  // namespace

// The methods below test each of these before use, so the strip also runs with the player record
// or the game data absent; the level display then waits for an experience signal.
void BoardHud::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Rewards::CurrencyTracker> wallet,
                         Di::Optional<PlayerRecord> player, Di::Optional<GameData> gameData) {
    signals_ = std::move(signals);
    wallet_ = std::move(wallet);
    player_ = std::move(player);
    gameData_ = std::move(gameData);
}

void BoardHud::Start() {
    if (signals_) {
        // The signal's content is not used: Refresh reads every balance again from the wallet.
        subscriptions_.push_back(
            signals_->Subscribe<Rewards::CurrencyTracker::CurrencySignal>([this] { Refresh(); }, *this));
        subscriptions_.push_back(signals_->Subscribe<BottomBarView::ToggleInventoryIconSignal>(
            [this] {
                // The signal carries no state, so the flag counts on one signal per opening or
                // closing, starting from closed.
                boardOpen_ = !boardOpen_;
                ShowBoardButton();
            },
            *this));
        // This signal and the next are subscribed to only where the container declares them, so
        // the strip also starts without them.
        if (signals_->IsDeclared<Rewards::ExperienceTracker::XpUpdatedSignal>())
            subscriptions_.push_back(signals_->Subscribe<Rewards::ExperienceTracker::XpUpdatedSignal>(
                [this](const Rewards::ExperienceTracker::XpUpdatedSignal& s) {
                    ShowLevel(s.XpPoints, s.XpRequired, s.XpLevel);
                },
                *this));
        if (signals_->IsDeclared<Rewards::CurrencyVisibilitySignal>())
            subscriptions_.push_back(signals_->Subscribe<Rewards::CurrencyVisibilitySignal>(
                [this](const Rewards::CurrencyVisibilitySignal& s) { Raise(s.Layer); }, *this));
    }
    if (auto* button = BoardButton.Get())
        clickListener_ = button->onClick.AddListener(
            [this] {
                // The click only asks for the change. boardOpen_ and the label stay as they are
                // until the toggle signal arrives.
                if (!signals_) return;
                if (boardOpen_)
                    signals_->Fire(MergeArea::HideSignal{});
                else
                    signals_->Fire(MergeArea::ShowInventorySignal{});
            },
            Lifetime());
    if (auto* button = LevelUpButton.Get())
        levelUpListener_ = button->onClick.AddListener([this] { LevelUp(); }, Lifetime());
    // Signals tell only of later changes, so the first values are drawn here.
    Refresh();
    ShowBoardButton();
}

void BoardHud::OnDestroy() {
    subscriptions_.clear();
    // A listener id of 0 means that Start never added one.
    if (auto* button = BoardButton.Get(); button && clickListener_) button->onClick.RemoveListener(clickListener_);
    if (auto* button = LevelUpButton.Get(); button && levelUpListener_)
        button->onClick.RemoveListener(levelUpListener_);
}

void BoardHud::ShowBoardButton() {
    if (auto* label = BoardButtonLabel.Get()) label->text = boardOpen_ ? "Island" : "Board";
}

// The level part comes before the wallet check, so it is drawn even without a wallet.
void BoardHud::Refresh() {
    if (player_ && gameData_) {
        const auto& record = player_->Data();
        ShowLevel(record.XpPoints, gameData_->GetExperienceLevel(record.XpLevel).XpRequired, record.XpLevel);
    }
    if (!wallet_) return;
    auto set = [](const Engine::Ref<Engine::Text>& label, long long value) {
        if (auto* text = label.Get()) text->text = std::to_string(value);
    };
    // The labels are set in order: when one balance throws, those before it are already updated
    // and those after it keep their old text. Gold is rounded down, so 12.9 shows as 12.
    try {
        set(CoinsLabel, static_cast<long long>(std::floor(wallet_->GoldBalance())));
        set(GemsLabel, wallet_->GemBalance());
        set(EnergyLabel, wallet_->EnergyBalance());
    } catch (const std::out_of_range&) {
        // A balance not seeded yet shows what it showed.
    }
}

void BoardHud::ShowLevel(int points, int required, int level) {
    // Levels are stored from 0 and shown from 1: stored level 4 reads "5".
    if (auto* label = LevelLabel.Get()) label->text = std::to_string(level + 1);
    if (auto* label = XpLabel.Get()) label->text = std::to_string(points) + "/" + std::to_string(required);
    // With 120 points of 100 the button shows; with 80 of 100, or a requirement of 0, it stays
    // hidden. The levellingUp_ test stops an experience signal that arrives during a level-up from
    // bringing it back.
    if (auto* button = LevelUpButton.Get(); button && button->Owner())
        button->Owner()->SetActive(!levellingUp_ && points >= required && required > 0);
}

// Decides from the saved record, not from what the labels show, by the same rule as ShowLevel: a
// requirement of 0 never allows a level-up.
bool BoardHud::IsLevelUpAvailable() const {
    if (!player_ || !gameData_) return false;
    const auto& record = player_->Data();
    const int required = gameData_->GetExperienceLevel(record.XpLevel).XpRequired;
    return required > 0 && record.XpPoints >= required;
}

void BoardHud::LevelUp() {
    // IsLevelUpAvailable also proves that player_ and gameData_ are set, which the lines below
    // rely on.
    if (levellingUp_ || !signals_ || !IsLevelUpAvailable() || !GetScene()) return;
    levellingUp_ = true;
    if (auto* button = LevelUpButton.Get(); button && button->Owner()) button->Owner()->SetActive(false);
    // Level and reward count are taken before the task starts, so every grant names the level
    // being completed even if the record changes meanwhile.
    const int level = player_->Data().XpLevel;
    const int rewards = static_cast<int>(gameData_->GetExperienceLevel(level).Rewards.size());
    GetRuntime().Scheduler().Start(RunLevelUp(level, rewards), Lifetime(), "BoardHud.LevelUp");
}

Async::Task<void> BoardHud::RunLevelUp(int level, int rewards) {
    // Without a level-up button the rewards start from the level badge.
    const Engine::Vec2 from = PositionOf(LevelUpButton.Get() ? LevelUpButton->Owner()->SelfRef() : LevelBadge);
    // One signal per reward, by index: three rewards send 0, 1 and 2. All go out before the
    // level-up signal.
    for (int index = 0; index < rewards; ++index)
        signals_->Fire(Rewards::ExperienceTracker::GrantRewardSignal{level, index, from});
    auto& scheduler = GetRuntime().Scheduler();
    co_await scheduler.NextFrame();
    co_await scheduler.Delay(1);
    signals_->Fire(Rewards::ExperienceTracker::LevelUpSignal{});
    // Must be cleared before Refresh, since ShowLevel hides the button while it is set; points
    // left over for another level can then show it again.
    levellingUp_ = false;
    Refresh();
}

// Any layer other than "UI" lifts the canvases onto it at kRaisedOrder; "UI" ends the override and
// puts the order back to 0.
void BoardHud::Raise(const std::string& layer) {
    const bool raised = layer != "UI";
    for (const auto& ref : RaisedCanvases)
        if (auto* canvas = ref.Get()) {
            canvas->overrideSorting = raised;
            canvas->sortingLayerName = layer;
            canvas->sortingOrder = raised ? kRaisedOrder : 0;
        }
}

Engine::Vec2 BoardHud::PositionOf(const Engine::Ref<Engine::GameObject>& object) const {
    // An icon that is bound but yields no centre falls through just like a missing one.
    if (auto* o = object.Get())
        if (auto at = Rewards::ScreenPoints::CenterOf(*o)) return *at;
    // Without that icon: the strip itself, else the screen's top middle.
    if (auto* o = Owner())
        if (auto at = Rewards::ScreenPoints::CenterOf(*o)) return *at;
    return {};
}

Engine::Vec2 BoardHud::GetTopBarPosition(CurrencyType currency) const {
    switch (currency) {
        case CurrencyType::Coins: return PositionOf(CoinsIcon);
        case CurrencyType::Gems: return PositionOf(GemsIcon);
        case CurrencyType::Energy: return PositionOf(EnergyIcon);
        default: return PositionOf(Bar);
    }
}

Engine::Vec2 BoardHud::InventoryIconPosition() const {
    // An empty reference makes PositionOf go straight to its fallback, the strip.
    return PositionOf(BoardButton.Get() ? BoardButton->Owner()->SelfRef() : Engine::Ref<Engine::GameObject>());
}

Engine::Vec2 BoardHud::CollectionsIconPosition() const { return PositionOf(CollectionsIcon); }

Engine::Vec2 BoardHud::LevelBadgePosition() const { return PositionOf(LevelBadge); }

}  // namespace Pebblefen::Board

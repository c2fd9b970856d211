/*
 * Shows what is known about the selected tile and offers the action that fits it. Every change
 * goes through SetSelectedTile: it gathers Inputs, has ComputeInfoPanel turn them into content_,
 * and Apply writes that content to the texts and sub-views. Selections come from the board once
 * FollowBoard has hooked onto it, and a timer repeats the same path each second for tiles whose
 * figures can change. A sale bypasses Apply and writes its confirmation and undo offer directly.
 * Construct has to run before a selection can be shown, because Inputs uses the injected services
 * without testing them.
 */
#include "board/MergeInfoPanel.h"

#include "board/ActivationView.h"
#include "board/BubbledView.h"
#include "board/ICostumeToggle.h"
#include "board/IMergeTile.h"
#include "board/IStorageButtonState.h"
#include "board/Later.h"
#include "board/MergeGrid.h"
#include "board/PanelSellView.h"
#include "board/RushProducerRechargeView.h"
#include "board/UndoSellView.h"
#include "board/UnlockView.h"
#include "board/UnlockingView.h"
#include "core/ILocalizedTextProvider.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/PlayerState.h"
#include "data/records/ProducerState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Timers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "producers/EnergyBoostButton.h"
#include "producers/effects/MergeChainView.h"
#include "producers/storage/IMergeResources.h"

namespace Pebblefen::Board {

// Injected by its binding (BoardInstall.cpp), so a scene that holds it without the board
// installed still loads.
PF_COMPONENT(MergeInfoPanel, "MergeInfoPanel",
             .Field("TitleText", &MergeInfoPanel::TitleText)
                 .Field("LevelText", &MergeInfoPanel::LevelText)
                 .Field("DescriptionText", &MergeInfoPanel::DescriptionText)
                 .Field("DefaultText", &MergeInfoPanel::DefaultText)
                 .Field("InfoButton", &MergeInfoPanel::InfoButton)
                 .Field("TitlePanelImage", &MergeInfoPanel::TitlePanelImage)
                 .Field("SellView", &MergeInfoPanel::SellView)
                 .Field("UndoSellView", &MergeInfoPanel::UndoSellView)
                 .Field("UnlockView", &MergeInfoPanel::UnlockView)
                 .Field("UnlockingView", &MergeInfoPanel::UnlockingView)
                 .Field("BubbledView", &MergeInfoPanel::BubbledView)
                 .Field("RushView", &MergeInfoPanel::RushView)
                 .Field("HopperView", &MergeInfoPanel::HopperView)
                 .Field("ActivationView", &MergeInfoPanel::ActivationView)
                 .Field("ToggleView", &MergeInfoPanel::ToggleView)
                 .Field("EnergyBoostButton", &MergeInfoPanel::EnergyBoostButton));

namespace {
// The component of that kind on a panel's slot object; null without one.
template <class T>
T* SlotComponent(const Engine::Ref<Engine::GameObject>& slot) {
    auto* object = slot.Get();
    return object ? object->GetComponent<T>() : nullptr;
}

// Leaving `shown` unset changes the text alone and keeps the owner's visibility as it is.
void SetText(const Engine::Ref<Engine::Text>& ref, const std::string& text, std::optional<bool> shown = std::nullopt) {
    auto* t = ref.Get();
    if (!t) return;
    t->text = text;
    if (shown && t->Owner()) t->Owner()->SetActive(*shown);
}
// The text without its markup tags ("<b>", "<color=#FF00FF>"): the strip's text draws plain.
std::string Plain(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inTag = false;
    // Both brackets of a tag are dropped with its content, so "<b>Hi</b>" becomes "Hi". A '>'
    // outside a tag is kept, while a '<' that is never closed drops the rest of the text.
    for (char ch : text) {
        if (ch == '<') inTag = true;
        if (!inTag) out += ch;
        if (ch == '>') inTag = false;
    }
    return out;
}
void SetShown(const Engine::Ref<Engine::GameObject>& ref, bool shown) {
    if (auto* object = ref.Get(); object && object->ActiveSelf() != shown) object->SetActive(shown);
}
}  // namespace

// The members are filled first because the closing SetSelectedTile(nullptr) already reads the
// data, player, board and time services to draw the empty panel.
void MergeInfoPanel::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Later<MergeGrid>> board,
                               std::shared_ptr<Data::DataLoader> data, std::shared_ptr<Data::GameData> gameData,
                               std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                               std::shared_ptr<Core::IServerSettings> settings,
                               std::shared_ptr<Framework::Core::ITimeProvider> time,
                               std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                               std::shared_ptr<RewardedAdsAvailable> ads, std::shared_ptr<Engine::Timers> timers,
                               Di::Optional<Core::ILocalizedTextProvider> texts,
                               Di::Optional<IStorageButtonState> storage,
                               std::shared_ptr<Producers::IMergeResources> resources) {
    signals_ = std::move(signals);
    board_ = std::move(board);
    data_ = std::move(data);
    gameData_ = std::move(gameData);
    player_ = std::move(player);
    time_ = std::move(time);
    analytics_ = std::move(analytics);
    timers_ = std::move(timers);
    texts_ = std::move(texts);
    storage_ = std::move(storage);
    resources_ = std::move(resources);
    // Signals, player and time are read from the members, as the parameters were moved from above.
    // The settings are copied, not moved, because the boost button below still needs them.
    services_ = InfoPanelServices{signals_, settings, player_, std::move(ads), time_};
    for (auto* view : SubViews()) view->Attach(services_);
    if (auto* boost = EnergyBoostButton.Get()) boost->Construct(player_, settings, signals_, analytics_);
    SetSelectedTile(nullptr);
}

// The board may not exist yet when the panel starts, so Update calls this each frame until a grid
// is found; following_ then makes further calls return at once.
void MergeInfoPanel::FollowBoard() {
    if (following_ || !board_) return;
    auto* grid = board_->Get();
    if (!grid) return;
    // The grid keeps the callback and may outlive the panel, so it holds a reference that is
    // tested on each call instead of a plain this.
    Engine::Ref<MergeInfoPanel> self = SelfRef<MergeInfoPanel>();
    grid->OnSelectedTileChanged = [self](const std::shared_ptr<IMergeTile>& tile) {
        if (auto* panel = self.Get()) panel->SetSelectedTile(tile);
    };
    following_ = true;
}

void MergeInfoPanel::Update() { FollowBoard(); }

// The looped timer keeps countdowns and prices current while a tile stays selected. Its callback
// goes through a reference for the same reason as the board's, and its handle is kept so that
// OnDestroy can cancel it.
void MergeInfoPanel::Start() {
    FollowBoard();
    if (auto* button = InfoButton.Get())
        infoListener_ = button->onClick.AddListener([this] { MoreInfo(); }, Lifetime());
    if (timers_) {
        Engine::Ref<MergeInfoPanel> self = SelfRef<MergeInfoPanel>();
        refreshTimer_ = timers_->Register(
            1.0,
            [self] {
                if (auto* panel = self.Get()) panel->RefreshDisplay();
            },
            {}, /*looped*/ true);
    }
}

void MergeInfoPanel::OnEnable() {
    // Signals are present only after Construct, so this test keeps an earlier enable from reaching
    // services that are not there. Later enables clear the selection.
    if (signals_) SetSelectedTile(nullptr);
}

void MergeInfoPanel::OnDestroy() {
    if (timers_ && refreshTimer_) timers_->Cancel(refreshTimer_);
    refreshTimer_.reset();
    if (auto* button = InfoButton.Get(); button && infoListener_) button->onClick.RemoveListener(infoListener_);
}

// Collects the views that are set, leaving out empty slots, so callers need no null tests. The
// hopper, activation and toggle slots are plain objects and the boost button has its own
// interface, so HideSubViews deals with those separately.
std::vector<InfoPanelSubView*> MergeInfoPanel::SubViews() const {
    std::vector<InfoPanelSubView*> views;
    for (InfoPanelSubView* view :
         std::initializer_list<InfoPanelSubView*>{SellView.Get(), UndoSellView.Get(), UnlockView.Get(),
                                                  UnlockingView.Get(), BubbledView.Get(), RushView.Get()})
        if (view) views.push_back(view);
    return views;
}

// The pointers are borrowed from this panel's services and are meant for the one computation that
// follows, not for keeping. The time is read once, so all figures of one display rest on the same
// moment.
InfoPanelInputs MergeInfoPanel::Inputs() const {
    InfoPanelInputs in;
    in.Tiles = &data_->TileConfig();
    in.Game = gameData_.get();
    in.Player = &player_->Data();
    if (auto* grid = board_->Get()) in.Grid = grid->ActiveGridConfig();
    in.Texts = texts_.get();
    in.Now = time_->Now();
    // With no storage button bound, both flags are false.
    in.StorageActive = storage_ && storage_->IsActive();
    in.StorageEnabled = storage_ && storage_->IsEnabled();
    return in;
}

void MergeInfoPanel::HideSubViews() {
    for (auto* view : SubViews()) view->SetShown(false);
    SetShown(HopperView, false);
    SetShown(ActivationView, false);
    SetShown(ToggleView, false);
    if (auto* boost = EnergyBoostButton.Get()) boost->UpdateButton(nullptr);
}

// A tile that is no longer spawned counts as no selection. Selecting the same tile again must
// still recompute everything, since RefreshDisplay relies on exactly that to update the figures.
void MergeInfoPanel::SetSelectedTile(const std::shared_ptr<IMergeTile>& tile) {
    selectedTile_ = tile && tile->IsSpawned() ? tile : nullptr;
    content_ = ComputeInfoPanel(selectedTile_.get(), Inputs());
    Apply();
}

void MergeInfoPanel::Apply() {
    using View = InfoPanelContent::SubView;
    // Everything is hidden first, so a view left from the previous selection cannot stay up beside
    // the new one.
    HideSubViews();
    const InfoPanelContent& c = content_;
    SetText(TitleText, c.Title);
    SetText(LevelText, c.Level);
    // The description and the default text share one flag with opposite sense, so exactly one of
    // the two is switched on.
    SetText(DescriptionText, Plain(c.Description), c.ShowDescription);
    SetText(DefaultText, c.Default, !c.ShowDescription);
    if (auto* button = InfoButton.Get(); button && button->Owner()) button->Owner()->SetActive(c.ShowInfoButton);
    if (auto* header = TitlePanelImage.Get()) {
        const auto& headers = gameData_->EnergyBoostInfoPanelHeaders;
        // The index is limited to the list: with 3 headers, 5 picks number 2 and -1 picks number
        // 0. The lower limit comes before the cast, since a negative number would turn into a huge
        // unsigned one. An empty list leaves the sprite unchanged.
        if (!headers.empty())
            header->sprite = headers[std::min<std::size_t>(static_cast<std::size_t>(std::max(0, c.HeaderIndex)),
                                                           headers.size() - 1)];
    }
    // Without a selection the default texts are already in place and every sub-view stays hidden.
    if (!selectedTile_) return;
    const auto& tile = selectedTile_;
    switch (c.View) {
        case View::Bubbled:
            if (auto* view = BubbledView.Get()) view->SetShown(true), view->SetData(tile, c.Seconds, c.Cost);
            break;
        case View::Hopper: SetShown(HopperView, true); break;
        case View::RushRecharge:
            if (auto* view = RushView.Get()) view->SetShown(true), view->SetData(tile, c.Minutes, c.Cost);
            break;
        case View::Unlock:
            if (auto* view = UnlockView.Get()) view->SetShown(true), view->SetData(tile, c.Minutes);
            break;
        case View::Unlocking:
            if (auto* view = UnlockingView.Get()) view->SetShown(true), view->SetData(tile, c.Minutes, c.Cost);
            break;
        case View::EnergyBoost:
            if (auto* boost = EnergyBoostButton.Get())
                boost->Select(tile->Type(), &data_->TileConfig().GetTileData(tile->Type(), tile->Level()));
            break;
        case View::Activation:
            // The slot is shown only when its component exists and offers the activation;
            // otherwise it stays hidden from the reset above.
            if (auto* view = SlotComponent<Board::ActivationView>(ActivationView); view && view->Offered()) {
                SetShown(ActivationView, true);
                view->SetData(tile, c.Buff);
            }
            break;
        case View::Toggle:
            if (auto* view = SlotComponent<ICostumeToggle>(ToggleView)) {
                SetShown(ToggleView, true);
                view->SetData(c.Costume);
            }
            break;
        case View::None: break;
    }
    // The sale is tested outside the switch, so the sell view can appear together with whichever
    // view was chosen there.
    if (c.Sale)
        if (auto* view = SellView.Get()) view->SetShown(true), view->SetData(tile, c.SellPrice);
}

// Works from the sold tile passed in, not from the selection. Only the level text is taken from
// the computed content; the rest starts from a fresh InfoPanelContent, so no view, sale or button
// flag of the earlier display is carried over. A null tile just hides the sub-views.
void MergeInfoPanel::SellSelectedTile(const std::shared_ptr<IMergeTile>& sold) {
    HideSubViews();
    if (!sold) return;
    const InfoPanelContent shown = ComputeInfoPanel(sold.get(), Inputs());
    // The name tag is translated when a text provider is bound, and shown as it is otherwise.
    const std::string& name = data_->TileConfig().GetTileData(sold->Type(), sold->Level()).NameTag;
    content_ = InfoPanelContent{};
    content_.Title = texts_ ? texts_->GetLocalString(name) : name;
    content_.Level = shown.Level;
    content_.Description = SaleConfirmation;
    content_.ShowDescription = true;
    SetText(TitleText, content_.Title);
    SetText(LevelText, content_.Level);
    SetText(DescriptionText, content_.Description, true);
    SetText(DefaultText, {}, false);
    if (auto* button = InfoButton.Get(); button && button->Owner()) button->Owner()->SetActive(false);
    if (auto* view = UndoSellView.Get()) {
        // The producer state is copied, so the undo view has its own and does not depend on the
        // sold tile. It stays empty for a tile without one.
        std::optional<Data::ProducerState> state;
        if (const auto* p = sold->ProducerState()) state = *p;
        view->SetData(sold->Type(), sold->Level(), std::move(state), sold->GridPosition());
        view->SetShown(true);
    }
    // Cleared directly, because SetSelectedTile would run Apply and wipe the confirmation and the
    // undo offer. With no selection RefreshDisplay returns at once, so both stay up until the next
    // selection.
    selectedTile_ = nullptr;
}

void MergeInfoPanel::MoreInfo() {
    if (!selectedTile_) return;
    MoreInfoSignal signal{.Type = selectedTile_->Type(), .Level = selectedTile_->Level()};
    // Only a MagicCrate adds its seed and the available tiles to the signal. The list is built by
    // walking the tile configuration, so it follows that order and leaves out available types that
    // are not configured.
    if (selectedTile_->Type() == Data::TileType::MagicCrate) {
        if (const auto* state = selectedTile_->ProducerState()) signal.Seed = state->Seed;
        if (resources_) {
            const auto available = resources_->GetAvailableResources();
            for (const auto& [type, chain] : data_->TileConfig().Tiles)
                if (available.count(type)) signal.AvailableTiles.push_back(type);
        }
    }
    signals_->Fire(signal);
    Producers::MergeChainView::ShowForSelectedItem(*signals_, signal.Type, signal.Level, signal.Seed,
                                                   signal.AvailableTiles, data_->TileConfig());
}

// A selected tile that has despawned since the last tick clears the panel. Otherwise the display
// is recomputed only for a producer that is not Locked, a bubbled tile or one with a buff name;
// for the others the tick does nothing.
void MergeInfoPanel::RefreshDisplay() {
    if (!selectedTile_) return;
    if (!selectedTile_->IsSpawned()) return SetSelectedTile(nullptr);
    const auto* state = selectedTile_->ProducerState();
    const bool changes =
        (state && state->UnlockStatus != Data::ProducerState::UnlockStatusType::Locked) || selectedTile_->IsBubbled() ||
        !data_->TileConfig().GetTileData(selectedTile_->Type(), selectedTile_->Level()).BuffName.empty();
    if (changes) SetSelectedTile(selectedTile_);
}

}  // namespace Pebblefen::Board

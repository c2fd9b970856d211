/*
 * Turns the screen's signals into opening and closing one shared board. Each show signal first
 * announces the toggling and then reaches Show, which closes an open screen or prepares the save
 * record, background and reward queue and passes on to Open. Open takes the island's controls,
 * configures the grid, places the object before the camera and activates it; Hide undoes this and
 * puts the main grid back. Initialize has to run first, because it loads the main grid's
 * configuration that Hide restores.
 */
#include "board/MergeArea.h"

#include <unordered_set>

#include "board/BoardSignals.h"
#include "board/IIslandControls.h"
#include "board/MergeGrid.h"
#include "board/RewardQueueCommand.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/records/MergeGridState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Camera.h"
#include "platform/ui/IPictureUploads.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "producers/storage/MergeStorageButton.h"
#include "producers/storage/MergeStorageView.h"

namespace Pebblefen::Board {

// Injected by its binding (BoardInstall.cpp), so a scene that holds it without the board
// installed still loads.
PF_COMPONENT(MergeArea, "MergeArea",
             .Field("InventoryConfigId", &MergeArea::InventoryConfigId)
                 .Field("MergeBackground", &MergeArea::MergeBackground)
                 .Field("OnScreenControls", &MergeArea::OnScreenControls)
                 .Field("StorageButton", &MergeArea::StorageButton)
                 .Field("FirstDrawnSprites", &MergeArea::FirstDrawnSprites));

namespace {
using Inventory = Data::MergeGridState;
// Null when no object carries the tag or the tagged one has no Camera; both callers handle that.
Engine::Camera* FindMergeCamera(Engine::Runtime& runtime) {
    auto* tagged = runtime.Scenes().FindWithTag("MergeCamera", true);
    return tagged ? tagged->GetComponent<Engine::Camera>() : nullptr;
}
}  // namespace

// The island, uploads and ui may be empty, and their uses below check for it. The other services,
// apart from the tweener, are used without a check.
void MergeArea::Construct(std::shared_ptr<MergeGrid> grid, std::shared_ptr<RewardQueueCommand> rewardQueue,
                          std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState,
                          std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                          std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::DataLoader> dataLoader,
                          std::shared_ptr<Engine::Tweener> tweener, Di::Optional<IIslandControls> island,
                          Di::Optional<Engine::IPictureUploads> uploads, Di::Optional<Engine::UiSystem> ui) {
    grid_ = std::move(grid);
    rewardQueue_ = std::move(rewardQueue);
    gridState_ = std::move(gridState);
    analytics_ = std::move(analytics);
    signals_ = std::move(signals);
    dataLoader_ = std::move(dataLoader);
    tweener_ = tweener;
    island_ = std::move(island);
    uploads_ = std::move(uploads);
    ui_ = std::move(ui);
}

// Gathers the sprites of the renderers under this object and those in FirstDrawnSprites, and
// prepares each texture once. Without uploads, a UI system or an owner it does nothing.
void MergeArea::PreparePictures() {
    if (!uploads_ || !ui_ || !Owner()) return;
    std::unordered_set<const Engine::Texture*> prepared;
    auto prepare = [&](const std::shared_ptr<Engine::Sprite>& sprite) {
        auto* texture = sprite ? sprite->GetTexture().get() : nullptr;
        // insert reports whether the texture is new, so three sprites cut from one atlas lead to a
        // single Prepare call.
        if (texture && prepared.insert(texture).second) uploads_->Prepare(*texture);
    };
    for (auto* renderer : Owner()->GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
        // A renderer can carry an override sprite and a named one; both are prepared, since either
        // may be drawn.
        prepare(renderer->OverrideSprite());
        if (!renderer->sprite.empty()) prepare(ui_->Sprites().Get(renderer->sprite));
    }
    for (const auto& address : FirstDrawnSprites) prepare(ui_->Sprites().Get(address));
}

void MergeArea::Initialize() {
    const Data::MergeGridConfig* found = dataLoader_->FindGridConfig(InventoryConfigId);
    if (found) {
        inventoryConfig_ = *found;
    } else {
        Engine::Log::Error("[MergeArea] No board configuration '" + InventoryConfigId +
                           "'; the main board starts empty");
        // The empty configuration keeps its identifier, so the grid, the save record and the
        // storage button check still work by the same key.
        inventoryConfig_.Identifier = InventoryConfigId;
    }
    grid_->Configure(inventoryConfig_);
    PreparePictures();
    subscriptions_.push_back(signals_->Subscribe<ShowInventorySignal>(
        [this](const ShowInventorySignal&) {
            // The card strip hears it too and shows the set of the task to focus.
            AnnounceToggling();
            Show(inventoryConfig_);
        },
        *this));
    subscriptions_.push_back(signals_->Subscribe<ShowSignal>(
        [this](const ShowSignal& s) {
            // Announced before Show changes anything, so listeners still find the previous board
            // in place.
            AnnounceToggling();
            // Stored before Show, so that an Opened handler can already read the task through
            // ActiveGridTask.
            activeGridTask_ = s.SourceTask;
            Show(s.Config);
        },
        *this));
    subscriptions_.push_back(signals_->Subscribe<ShowInventoryAndStorageSignal>(
        [this] {
            AnnounceToggling();
            Show(inventoryConfig_);
            // The storage view is asked for after Show, once the board has been switched.
            signals_->Fire(
                Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Producers::MergeStorageView>()});
        },
        *this));
    subscriptions_.push_back(signals_->Subscribe<HideSignal>(
        [this] {
            // A hide request for a closed screen ends here, so no toggling is announced and no
            // "Close" event is sent.
            if (!IsOpen()) return;
            AnnounceToggling();
            Hide();
        },
        *this));
}

// The handlers capture this, so they have to be dropped before the component goes away.
void MergeArea::Dispose() { subscriptions_.clear(); }

bool MergeArea::IsOpen() const { return Owner() && Owner()->ActiveSelf(); }

void MergeArea::AnnounceToggling() { signals_->Fire(TogglingSignal{}); }

void MergeArea::Show(const Data::MergeGridConfig& config) {
    identifier_ = config.Identifier;
    // An open screen closes whatever grid was asked for: going from the main grid to a shrine grid
    // takes two calls, the first to close and the second to open.
    if (IsOpen()) {
        Hide();
        return;
    }
    auto& grids = gridState_->Data().Grids;
    // A grid shown for the first time gets an empty save record; an existing one is left
    // untouched. This comes before Open configures the board from it.
    if (!grids.count(config.Identifier)) grids.emplace(config.Identifier, Data::MergeGridData{});
    // An empty background name leaves the current sprite in place; "Meadow" would become
    // "Atlas/Meadow".
    if (auto* background = MergeBackground.Get(); background && !config.Background.empty())
        background->sprite = "Atlas/" + config.Background;
    rewardQueue_->SetActiveQueue(config.Identifier);
    Open(config, config.Identifier == Inventory::InventoryKey);
}

void MergeArea::Open(const Data::MergeGridConfig& config, bool storageVisible) {
    if (island_) island_->TakeForBoard();
    // The grid is filled before the object is activated further down, so the board does not appear
    // with the previous grid's tiles.
    grid_->Configure(config);
    // Storage belongs to the main board: a shrine's board shows no storage button.
    if (auto* storage = StorageButton.Get()) {
        if (auto* button = storage->Owner(); button && button->ActiveSelf() != storageVisible)
            button->SetActive(storageVisible);
        storage->SetEnabled(storageVisible);
    }
    if (auto* object = Owner()) {
        Engine::Vec2 at{};
        if (auto* camera = FindMergeCamera(GetRuntime())) {
            // Half the pixel size is the middle of the view: 1080 by 1920 gives the screen point
            // (540, 960). Its world position plus the grid's offset is then converted to the
            // parent's space. Without a camera the offset counts from the world origin.
            const Engine::Vec2 screen = camera->PixelSize();
            at = camera->ScreenToWorld({screen.x * 0.5f, screen.y * 0.5f});
        }
        object->GetTransform().localPosition =
            Engine::LocalPositionFor(*object, at + Engine::Vec2{config.WorldOffset.x, config.WorldOffset.y});
        object->SetActive(true);
    }
    if (auto* controls = OnScreenControls.Get()) controls->SetActive(false);
    // Sent after Configure, so the event carries the identifier of the grid just opened.
    SendGridAction("Open");
    if (Opened) Opened();
}

void MergeArea::Hide() {
    // The island's input, the avatar's body and the camera come back however the closing goes.
    struct GiveBack {
        IIslandControls* island;
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // program; the call therefore goes through Guarded.
        ~GiveBack() {
            if (island) Engine::Guarded("MergeArea give back the island", [this] { island->GiveBackFromBoard(); });
        }
    } giveBack{island_.get()};
    // Has to precede Configure below: SendGridAction reads the active grid, and afterwards the
    // event would name the main grid rather than the one being closed.
    SendGridAction("Close");
    rewardQueue_->SetActiveQueue(Inventory::InventoryKey);
    grid_->Configure(inventoryConfig_);
    Engine::Guarded("MergeArea close", [this] {
        if (auto* object = Owner()) object->SetActive(false);
        if (auto* controls = OnScreenControls.Get()) controls->SetActive(true);
    });
}

// The type is an empty string while the board shows no grid.
void MergeArea::SendGridAction(const char* reason) {
    const Data::MergeGridConfig* active = grid_->ActiveGridConfig();
    Framework::Core::EventParameters parameters{{"Reason", reason}, {"Type", active ? active->Identifier : ""}};
    analytics_->Invoke(Core::PebblefenEvents::GridAction, parameters);
}

// Moves the camera's object through four absolute positions taken from its start. From (2, 3) it
// goes to (2.1, 3), (2.1, 3.1), (1.8, 3.1) and back to (2, 3), so the offsets do not add up.
void MergeArea::Shake() {
    auto* camera = Owner() ? FindMergeCamera(GetRuntime()) : nullptr;
    if (!camera || !tweener_) return;
    auto& object = *camera->Owner();
    const Engine::Vec2 start = object.GetTransform().localPosition;
    auto sequence = tweener_->CreateSequence(object);
    sequence.Append(tweener_->MoveLocal(object, {start.x + 0.1f, start.y}, 0.01))
        .Append(tweener_->MoveLocal(object, {start.x + 0.1f, start.y + 0.1f}, 0.01))
        .Append(tweener_->MoveLocal(object, {start.x - 0.2f, start.y + 0.1f}, 0.01))
        .Append(tweener_->MoveLocal(object, start, 0.01));
}

}  // namespace Pebblefen::Board

/*
 * Runs one forage spot: it turns taps into items on the board, spends energy and supply for them,
 * and offers a rush when the spot is empty. Start hooks up the interaction point and calls Init,
 * which builds the producer around a working copy of the saved state. Refresh then runs on each
 * Update and picks the state from supply, board room and required items; Click refreshes once more
 * and goes to SpawnItems or AnyClick. Changes to the working copy reach the world record only
 * through StoreState, so it has to run before a world save that should include them.
 */
#include "world/objects/ForagedMergeTileSpawner.h"

#include <algorithm>
#include <any>
#include <stdexcept>

#include "core/EventAggregator.h"
#include "core/IServerSettings.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/ProducerData.h"
#include "data/RewardData.h"
#include "data/TileConfigData.h"
#include "data/records/CraftingState.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/ProducerState.h"
#include "data/records/WorldState.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "orders/IRequirementsChecker.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/WorldTransform.h"
#include "producers/ProducerUpgradeCommands.h"
#include "producers/RushTimerView.h"
#include "producers/TileProducer.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IRewardBoard.h"
#include "rewards/ITileParticles.h"
#include "rewards/ScreenPoints.h"
#include "rewards/ShowBuyEnergyViewCommand.h"
#include "rewards/SpendGemsCommand.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "ui/SignalView.h"
#include "ui/widgets/CommonUIElements.h"
#include "world/objects/ForageSpawners.h"
#include "world/objects/InteractionPoint.h"
#include "world/objects/SpeechBubbleSpawner.h"

namespace Pebblefen::World {

// The Type text is parsed while the component is built, and an unknown name throws there, so a
// spot does not start with a wrong chain. The other fields are bound directly.
PF_INJECTABLE_COMPONENT(ForagedMergeTileSpawner, "ForagedMergeTileSpawner",
                        .Custom("Type",
                                [](ForagedMergeTileSpawner& s, const Engine::Value& v, Engine::BuildContext&) {
                                    const std::string name = v.Text("Type");
                                    if (!Data::TryParse(name, s.Type))
                                        throw std::invalid_argument("ForagedMergeTileSpawner: unknown Type '" + name +
                                                                    "'");
                                })
                            .Field("Level", &ForagedMergeTileSpawner::Level)
                            .Field("IsEmphemeral", &ForagedMergeTileSpawner::IsEmphemeral)
                            .Field("IsReward", &ForagedMergeTileSpawner::IsReward)
                            .Field("Lock", &ForagedMergeTileSpawner::Lock)
                            .Field("SpawnerIcon", &ForagedMergeTileSpawner::SpawnerIcon)
                            .Field("SpawnerImage", &ForagedMergeTileSpawner::SpawnerImage)
                            .Field("ProgressDial", &ForagedMergeTileSpawner::ProgressDial)
                            .Field("SupplyImage", &ForagedMergeTileSpawner::SupplyImage)
                            .Field("NoSupplyImage", &ForagedMergeTileSpawner::NoSupplyImage));

void ForagedMergeTileSpawner::Construct(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::IDataLoader> data,
    std::shared_ptr<Record<Data::WorldState>> worldState, std::shared_ptr<Record<Data::PlayerState>> playerState,
    std::shared_ptr<Record<Data::CraftingState>> craftingState, Di::Optional<Record<Data::MergeGridState>> boardState,
    std::shared_ptr<Rewards::CurrencyTracker> wallet, std::shared_ptr<Rewards::IRewardBoard> board,
    std::shared_ptr<ProducerFactory> producers, Di::Optional<Framework::Data::ISaveCommits> commits,
    Di::Optional<Rewards::ITileParticles> particles, Di::Optional<Rewards::ShowBuyEnergyViewCommand> buyEnergy,
    Di::Optional<Orders::IRequirementsChecker> requirements, Di::Optional<Core::IServerSettings> settings,
    Di::Optional<Core::EventAggregator> analytics, Di::Optional<ForageSpawners> registry,
    Di::Optional<SpeechBubbleSpawner> bubbles, Di::Optional<Engine::SpriteLibrary> sprites,
    Di::Optional<Ui::CommonUIElements> commonUi, Di::Optional<Engine::Tweener> tweener,
    Di::Optional<Engine::IRandomSource> random) {
    s_ = Services{.signals = std::move(signals),
                  .data = std::move(data),
                  .worldState = std::move(worldState),
                  .playerState = std::move(playerState),
                  .craftingState = std::move(craftingState),
                  .boardState = std::move(boardState),
                  .wallet = std::move(wallet),
                  .board = std::move(board),
                  .producers = std::move(producers),
                  .commits = std::move(commits),
                  .particles = std::move(particles),
                  .buyEnergy = std::move(buyEnergy),
                  .requirements = std::move(requirements),
                  .settings = std::move(settings),
                  .analytics = std::move(analytics),
                  .registry = std::move(registry),
                  .bubbles = std::move(bubbles),
                  .sprites = std::move(sprites),
                  .commonUi = std::move(commonUi),
                  .tweener = std::move(tweener),
                  .random = std::move(random)};
}

// OnDestroy resets producer_, so this does work only when the spawner goes away without that call.
// The listener is removed before Dispose because it captures this.
ForagedMergeTileSpawner::~ForagedMergeTileSpawner() {
    if (producer_) {
        if (rechargeListener_) producer_->OnRechargeSupply.Remove(rechargeListener_);
        producer_->Dispose();
    }
}

// Looks on the spawner's own object first, then on its direct parent, and no higher. Callers must
// expect null.
InteractionPoint* ForagedMergeTileSpawner::Point() const {
    auto* owner = Owner();
    if (!owner) return nullptr;
    if (auto* point = owner->GetComponent<InteractionPoint>()) return point;
    if (auto* parent = owner->Parent()) return parent->GetComponent<InteractionPoint>();
    return nullptr;
}

// The guard keeps a second call from adding the tap listener twice, which would handle one tap two
// times. Registration comes last, after Init has set up supply and producer for those who read the
// registry.
void ForagedMergeTileSpawner::Start() {
    if (started_) return;
    started_ = true;
    if (auto* point = Point()) {
        // The button takes every tap; the spawner decides what a tap on a blocked or empty spot does.
        point_ = point->SelfRef<InteractionPoint>();
        interactListener_ = point->OnInteract.AddListener([this] { Click(); });
    }
    if (s_.signals)
        levelSubscription_ = s_.signals->Subscribe<Producers::ProducerUpgradeCommands::RefreshProducerLevels>(
            [this](const Producers::ProducerUpgradeCommands::RefreshProducerLevels& signal) {
                // The signal reaches the spawners of all types, so others are filtered out here. A
                // spot that is inactive in the hierarchy is not rebuilt by the signal.
                if (signal.Type != Type) return;
                if (Owner() && Owner()->ActiveInHierarchy()) Init();
            });
    Init();
    if (s_.registry) s_.registry->Register(*this);
}

void ForagedMergeTileSpawner::OnDestroy() {
    if (s_.registry) s_.registry->Unregister(*this);
    // The listener comes off the point it was added to in Start, held as a Ref, because that point
    // may already be gone by now.
    if (auto* point = point_.Get(); point && interactListener_) point->OnInteract.RemoveListener(interactListener_);
    interactListener_ = 0;
    levelSubscription_ = {};
    if (producer_) {
        if (rechargeListener_) producer_->OnRechargeSupply.Remove(rechargeListener_);
        rechargeListener_ = 0;
        producer_->Dispose();
        producer_.reset();
    }
}

// Can run again after an upgrade: it reads the level anew, reloads the state from the world record
// and replaces the producer. Whatever was not stored before a second run is lost for a keyed spot,
// and an ephemeral spot starts over with a new state.
void ForagedMergeTileSpawner::Init() {
    Level = s_.playerState->Data().GetUpgradeLevel(Type);
    const auto* chain = s_.data->TileConfig().FindChain(Type);
    // Levels index the chain from 0, so a chain of 3 entries accepts levels 0 to 2, and the entry
    // must also carry producer data. Otherwise Init ends here, before state and producer are
    // touched.
    if (!chain || Level < 0 || Level >= static_cast<int>(chain->size()) || !(*chain)[Level].Producer) {
        Engine::Log::Error("[ForagedMergeTileSpawner] " + Data::ToString(Type) + " " + std::to_string(Level) +
                           " is no producer");
        return;
    }
    const Data::ProducerData& definition = *(*chain)[Level].Producer;
    // An empty key marks a spot that is not saved: StoreState does nothing while key_ is empty.
    key_.clear();
    bool ephemeral = IsEmphemeral;
    if (!ephemeral) {
        auto* point = Point();
        if (!point || point->Id.empty()) {
            // Nothing to keep its state under: it runs as an ephemeral spot.
            Engine::Log::Error(NoIdError);
            ephemeral = true;
        } else {
            key_ = point->Id;
        }
    }
    if (ephemeral) {
        state_ptr_ = std::make_shared<Data::ProducerState>(definition);
    } else {
        auto& points = s_.worldState->Data().ForagePoints;
        auto it = points.find(key_);
        // A first visit creates the record from the definition; an existing record is kept as it
        // is, so reloading does not refill a spot.
        if (it == points.end()) it = points.emplace(key_, Data::ProducerState(definition)).first;
        // This is a copy, not a pointer into the map. Producer and spawner share the copy, and
        // StoreState writes it back.
        state_ptr_ = std::make_shared<Data::ProducerState>(it->second);
    }
    // The old producer must let go of its listener and be disposed before the new one takes its
    // place, or a recharge of the old one could still call into this spawner.
    if (producer_) {
        if (rechargeListener_) producer_->OnRechargeSupply.Remove(rechargeListener_);
        producer_->Dispose();
    }
    try {
        producer_ = s_.producers->Create(Type, Level, state_ptr_);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "[ForagedMergeTileSpawner] " + Data::ToString(Type));
        // Without a producer the spot stays idle: Refresh, SpawnItems, AnyClick and RushTimer all
        // return at once when producer_ is null.
        producer_.reset();
        return;
    }
    rechargeListener_ = producer_->OnRechargeSupply.Add([this] { OnRechargeSupply(); });
    // A saved supply above the capacity of the current level is cut down: 12 saved with a capacity
    // of 10 becomes 10. The StoreState below carries the cut into the record.
    if (state_ptr_->Supply > definition.Capacity) state_ptr_->Supply = definition.Capacity;
    // Only supply decides here. The Refresh at the end of Init turns the spot to Blocked if the
    // board is full or a required item is missing, once requiredItems_ has been rebuilt.
    if (state_ptr_->Supply < 1)
        DeactivateSpawner(true);
    else
        ActivateSpawner();
    std::vector<Data::TileType> made;
    if (definition.ProducedItems)
        for (const auto& item : *definition.ProducedItems) made.push_back(item.Type);
    if (definition.OpeningItems)
        for (const auto& item : *definition.OpeningItems) made.push_back(item.Type);
    AddAvailableResources(made, 0);
    StoreState();
    s_.craftingState->ForceSave();
    s_.worldState->RequestSave();
    requiredItems_.clear();
    for (const auto& item : definition.RequiredInventoryItems) {
        Data::TaskRequirement requirement;
        requirement.Init(item.Type, item.Level, 1);
        requiredItems_.push_back(requirement);
    }
    Refresh();
}

// Adds each type once to the craftable resources, then follows those types whose first chain entry
// is itself a producer. If a spot yields A, and A's first level produces B, both A and B end up in
// the list.
void ForagedMergeTileSpawner::AddAvailableResources(const std::vector<Data::TileType>& types, int depth) {
    // Init starts at depth 0, so nine rounds (0 to 8) are worked through. This is what ends a
    // longer loop such as A makes B, B makes A.
    if (depth > 8) return;  // a chain that makes itself
    auto& available = s_.craftingState->Data().AvailableResources;
    std::vector<Data::TileType> producers;
    for (Data::TileType type : types) {
        if (std::find(available.begin(), available.end(), type) == available.end()) available.push_back(type);
        const auto* chain = s_.data->TileConfig().FindChain(type);
        if (chain && !chain->empty() && chain->front().Producer) producers.push_back(type);
    }
    for (Data::TileType type : producers) {
        const auto& producer = *s_.data->TileConfig().FindChain(type)->front().Producer;
        std::vector<Data::TileType> made;
        if (producer.ProducedItems)
            for (const auto& item : *producer.ProducedItems)
                if (item.Type != type) made.push_back(item.Type);
        AddAvailableResources(made, depth + 1);
    }
}

void ForagedMergeTileSpawner::StoreState() {
    if (key_.empty() || !state_ptr_) return;
    s_.worldState->Data().ForagePoints[key_] = *state_ptr_;
}

bool ForagedMergeTileSpawner::HasSupply() const { return state_ptr_ && state_ptr_->Supply > 0; }
int ForagedMergeTileSpawner::Supply() const { return state_ptr_ ? state_ptr_->Supply : 0; }

// Throws when there is no producer, unlike EnergyCost, which answers 0, so callers need a spot
// whose Init succeeded.
const Data::ProducerData& ForagedMergeTileSpawner::Definition() const {
    if (!producer_) throw std::logic_error("ForagedMergeTileSpawner: " + Data::ToString(Type) + " has no producer");
    return producer_->Data();
}

Producers::AbstractTileProducer* ForagedMergeTileSpawner::Producer() const { return producer_.get(); }

int ForagedMergeTileSpawner::EnergyCost() const { return producer_ ? producer_->Data().ProducerEnergyCost : 0; }
bool ForagedMergeTileSpawner::BoardFull() const { return s_.board && s_.board->IsFull(); }
// An empty list counts as met. With a list but no requirements checker the answer is false, and
// the spot stays blocked.
bool ForagedMergeTileSpawner::RequiredItemsPresent() const {
    return requiredItems_.empty() || (s_.requirements && s_.requirements->IsMet(requiredItems_, 1));
}

Engine::Vec2 ForagedMergeTileSpawner::FocusPosition() const {
    if (auto* point = Point()) return point->FocusPosition();
    return Owner() ? Engine::WorldPositionOf(*Owner()) : Engine::Vec2{};
}

// The text is rebuilt in identifier_ on each call, so a reference kept from an earlier call shows
// the newest text. Without a point it ends in a space after the level.
const std::string& ForagedMergeTileSpawner::Identifier() const {
    auto* point = Point();
    identifier_ = Data::ToString(Type) + " " + std::to_string(Level) + " " + (point ? point->Id : std::string());
    return identifier_;
}

void ForagedMergeTileSpawner::ActivateShine(bool enabled) {
    if (auto* point = Point()) point->SetShinyEffect(enabled);
}

// Moves the spot between Ready, Blocked (supply, but no room or a missing item) and Empty. The
// activate and deactivate calls run only on a change of state, since this is called on every
// Update.
void ForagedMergeTileSpawner::Refresh() {
    if (!producer_) return;
    // A reward spot is used up for good once its supply is gone, so its object is switched off
    // instead of showing a recharge.
    if (IsReward && !HasSupply()) {
        state_ = State::Gone;
        if (Owner() && Owner()->ActiveSelf()) Owner()->SetActive(false);
        return;
    }
    if (HasSupply()) {
        if (!BoardFull() && RequiredItemsPresent()) {
            if (state_ != State::Ready) ActivateSpawner();
            return;
        }
        if (state_ != State::Blocked) DeactivateSpawner(false);
        return;
    }
    if (state_ != State::Empty) DeactivateSpawner(true);
    // The dial uses at most 0.8 of its circle: a progress of 0.5 fills 0.4, and a finished
    // recharge fills 0.8.
    if (!producer_->IsFull() && producer_->IsRechargable()) {
        if (auto* dial = ProgressDial.Get())
            dial->fillAmount = std::clamp(producer_->GetRechargeProgress(), 0.0f, 1.0f) * 0.8f;
        // SpawnItems sets this flag and AnyClick stays silent while it is set. Clearing it during
        // the recharge lets a tap on the empty spot open the rush window.
        WasSpawned = false;
    }
}

void ForagedMergeTileSpawner::Update() { Refresh(); }

void ForagedMergeTileSpawner::ActivateSpawner() {
    state_ = State::Ready;
    if (auto* lock = Lock.Get()) lock->SetActive(false);
    if (auto* image = SpawnerImage.Get(); image && !SupplyImage.empty()) image->sprite = SupplyImage;
    if (auto* icon = SpawnerIcon.Get()) icon->color = Engine::Color::White();
    if (auto* dial = ProgressDial.Get(); dial && dial->Owner()) dial->Owner()->SetActive(false);
    UpdateEnergyDisplay(true);
}

void ForagedMergeTileSpawner::DeactivateSpawner(bool noSupply) {
    state_ = noSupply ? State::Empty : State::Blocked;
    // The lock stands for a spot that has supply but cannot be used now; an empty spot hides it
    // and shows the dial instead.
    if (auto* lock = Lock.Get()) lock->SetActive(!noSupply);
    if (noSupply) {
        if (auto* image = SpawnerImage.Get(); image && !NoSupplyImage.empty()) image->sprite = NoSupplyImage;
        if (auto* icon = SpawnerIcon.Get()) icon->color = DisabledColor;
        if (auto* dial = ProgressDial.Get(); dial && dial->Owner() && producer_ && producer_->IsRechargable()) {
            dial->Owner()->SetActive(true);
            // The dial starts at 0, and Refresh sets the real progress afterwards.
            dial->fillAmount = 0;
        }
    } else if (auto* icon = SpawnerIcon.Get()) {
        icon->color = DisabledColor;
    }
    UpdateEnergyDisplay(false);
}

// The cost is shown only when the server setting turns it on; a missing setting counts as off. The
// interactable flag follows the Ready state.
void ForagedMergeTileSpawner::UpdateEnergyDisplay(bool interactable) {
    if (!SettingBool("ShowEnergyOnInteractionPoints", false)) return;
    if (auto* point = Point()) point->SetEnergyCost(EnergyCost(), interactable);
}

// A setting must not stop the game: no settings service, or a lookup that throws a std::exception,
// gives the fallback.
int ForagedMergeTileSpawner::SettingInt(const char* key, int fallback) const {
    if (!s_.settings) return fallback;
    try {
        return s_.settings->GetCachedValue<int>(key);
    } catch (const std::exception&) {
        return fallback;
    }
}

bool ForagedMergeTileSpawner::SettingBool(const char* key, bool fallback) const {
    if (!s_.settings) return fallback;
    try {
        return s_.settings->GetCachedValue<bool>(key);
    } catch (const std::exception&) {
        return fallback;
    }
}

void ForagedMergeTileSpawner::Click() {
    // The state may date from the last Update, and the board can have filled since, so it is
    // worked out again before the tap is routed.
    Refresh();
    if (state_ == State::Ready)
        SpawnItems();
    else
        AnyClick();
}

// Checks board room, supply and energy in that order, then produces, places the item, pays and
// saves. It returns true only when the item is on the board; the energy is taken after CreateTile
// has succeeded, so the early exits cost none.
bool ForagedMergeTileSpawner::SpawnItems() {
    if (!producer_) return false;
    const Data::ProducerData& definition = producer_->Data();
    // No room on the board: refused before anything is produced, so no item is lost.
    if (BoardFull()) {
        Engine::Log::Info("[ForagedMergeTileSpawner] the board is full");
        // A full board leads to Blocked while supply is left, and to Empty when there is none.
        DeactivateSpawner(!HasSupply());
        return false;
    }
    if (!HasSupply()) {
        DeactivateSpawner(true);
        return false;
    }
    if (s_.wallet->EnergyBalance() < definition.ProducerEnergyCost) {
        if (s_.buyEnergy)
            s_.buyEnergy->Invoke();
        else
            Bubble({}, "You need more energy to do that.");
        return false;
    }
    std::optional<Producers::AbstractTileProducer::Item> item;
    try {
        // The producer counts this production itself (ForageCount), opening items first.
        item = producer_->ProduceTile();
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "[ForagedMergeTileSpawner] Producing from " + Data::ToString(Type));
        if (!HasSupply()) DeactivateSpawner(true);
        // The producer may have changed the shared state before it threw, so the state is stored
        // in either case.
        StoreState();
        return false;
    }
    if (!item || item->Type == Data::TileType::None) {
        Engine::Log::Error("[ForagedMergeTileSpawner] " + Data::ToString(Type) + " had nothing to give");
        StoreState();
        s_.worldState->RequestSave();
        return false;
    }
    Data::TileType type = item->Type;
    int level = item->Level;
    // For a reward spot the first override replaces what was produced, if it is a tile. The
    // production still counts, so supply drops as usual.
    if (IsReward && !RewardOverrides.empty() && RewardOverrides.front().IsTile()) {
        type = RewardOverrides.front().Type();
        level = RewardOverrides.front().Level();
    }
    {
        // The energy, the supply and the item: one commit.
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        // The scope lasts to the end of this block, so the saves below fall inside it, while the
        // signal, the throw and the analytics run after it has closed.
        if (s_.commits) commit.emplace(s_.commits->BeginCommit());
        Data::MergeTileData tile;
        tile.Type = type;
        tile.Level = level;
        if (!s_.board->CreateTile(tile)) {
            // The board filled between the check and now: the supply goes back.
            Engine::Log::Error("[ForagedMergeTileSpawner] no free cell for " + Data::ToString(type));
            state_ptr_->Supply += 1;
            // Undoes the count that ProduceTile made, never below 0. The wallet has not been
            // charged yet, so there is no energy to return.
            state_ptr_->ForageCount = std::max<std::int64_t>(0, state_ptr_->ForageCount - 1);
            return false;
        }
        auto& discovered = s_.playerState->Data().DiscoveredProducers;
        // The list holds each type once, however often the spot is tapped.
        if (std::find(discovered.begin(), discovered.end(), Type) == discovered.end()) discovered.push_back(Type);
        s_.wallet->ModifyEnergy(-definition.ProducerEnergyCost, "SpawnItem", "None");
        // The working copy must be in the world record before the world's ForceSave, or the save
        // would still hold the supply from before this tap.
        StoreState();
        if (s_.boardState) s_.boardState->ForceSave();
        s_.worldState->ForceSave();
        s_.playerState->ForceSave();
    }
    if (s_.signals) s_.signals->Fire(ItemReleasedSignal{type, level});
    Throw(type, level);
    if (s_.analytics)
        s_.analytics->BatchEvent(Core::PebblefenEvents::TileDrop,
                                 Data::ToString(item->Type) + std::to_string(item->Level), 1, 0, "None");
    WasSpawned = true;
    // If this was the last supply or the last free cell, the spot changes its look now instead of
    // at the next Update.
    Refresh();
    return true;
}

// Builds the atlas path from the chain entry's NameTag. An unknown chain or a level outside it
// gives an empty string, which Bubble takes as having no picture.
std::string ForagedMergeTileSpawner::ItemSprite(Data::TileType type, int level) const {
    const auto* chain = s_.data->TileConfig().FindChain(type);
    if (!chain || level < 0 || level >= static_cast<int>(chain->size())) return {};
    return std::string(ItemAtlas) + "/" + (*chain)[static_cast<std::size_t>(level)].NameTag;
}

// Only shows the item, which is already on the board, so leaving early here loses nothing.
void ForagedMergeTileSpawner::Throw(Data::TileType type, int level) {
    if (!Owner() || !GetScene()) return;
    auto* scene = GetScene();
    // Take returns null when all pictures are flying. Then, or without a tweener or registry, the
    // hop is skipped and the item flies to the corner straight from the spot.
    auto* tile = s_.tweener && s_.registry ? s_.registry->Tiles().Take(*scene) : nullptr;
    if (!tile) {
        const auto* camera = Engine::Camera::Main(GetRuntime().Scenes());
        if (const auto from = Rewards::ScreenPoints::CenterOf(*Owner(), camera)) FlyToCorner(type, level, *from);
        return;
    }
    // A hop toward the fox's side, a little different each time.
    const float a = s_.random ? s_.random->RangeInclusive(-1, 1) : 0;
    const float b = s_.random ? s_.random->RangeInclusive(-1, 1) : 0;
    // With a and b at 0 the offsets are (1, 1) and (2, 0): up and out, then back to the height of
    // the spot. The random part shifts the landing x between 1 and 3 and its y between -1 and 1.
    Engine::Vec2 first{a + 1, b + 1}, second{a + 2, b};
    const Engine::Vec2 at = Engine::WorldPositionOf(*Owner());
    // An avatar on the left mirrors x only, so (1, 1) and (2, 0) become (-1, 1) and (-2, 0).
    if (s_.registry->AvatarPosition().x - at.x < 0) {
        first.x = -first.x;
        second.x = -second.x;
    }
    // The landing comes about a second later, after hop and rest, and the spot may have been
    // destroyed by then. The Ref turns that case into a quiet return.
    auto self = SelfRef<ForagedMergeTileSpawner>();
    tile->Launch(*s_.tweener, ItemSprite(type, level), at, first, second, [self, type, level](Engine::Vec2 landed) {
        auto* spawner = self.Get();
        if (!spawner || !spawner->GetScene()) return;
        if (const auto* camera = Engine::Camera::Main(spawner->GetRuntime().Scenes()))
            spawner->FlyToCorner(type, level, camera->WorldToScreen(landed));
    });
}

void ForagedMergeTileSpawner::FlyToCorner(Data::TileType type, int level, Engine::Vec2 from) {
    if (!s_.particles) return;
    const Engine::Vec2 screen = s_.particles->ScreenSize();
    Data::RewardData reward;
    reward.Type = Data::RewardType::Tile;
    reward.Value = Data::ToString(type);
    reward.Level = level;
    // Screen points run from the top-left corner: the lower left is (150, height - 150).
    s_.particles->FlyToScreen(reward, "", from, {ScreenDestination, screen.y - ScreenDestination}, HopScale, {});
}

// Prefers a speech bubble with the picture. If the sprite name is empty, the picture is not found
// or a service is absent, the text goes out as a message window instead, and only if that signal
// is declared.
void ForagedMergeTileSpawner::Bubble(const std::string& sprite, const std::string& text) {
    if (s_.bubbles && s_.sprites && !sprite.empty())
        if (auto picture = s_.sprites->Get(sprite)) {
            s_.bubbles->Spawn(picture, BubbleSeconds);
            return;
        }
    if (!s_.signals || !s_.signals->IsDeclared<Ui::SignalView::ShowViewSignal>()) return;
    s_.signals->Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = Ui::ViewType::Of<Ui::MessageView>(),
        .Data = std::any(Ui::MessageData{.Title = Data::ToString(Type), .Message = text})});
}

// Answers a tap that gives no item, with one reply at most: first a missing item, then a full
// board, and last, for an empty spot, the rush window.
void ForagedMergeTileSpawner::AnyClick() {
    if (!producer_) return;
    if (state_ == State::Ready || WasSpawned) return;
    if (!RequiredItemsPresent()) {
        // The first item still missing, as its picture.
        std::string sprite;
        // The list has an entry here, since RequiredItemsPresent is true for an empty one.
        const auto& first = requiredItems_.front();
        if (const auto* chain = s_.data->TileConfig().FindChain(first.Type());
            chain && first.Level() >= 0 && first.Level() < static_cast<int>(chain->size()))
            sprite = ItemSprite(first.Type(), first.Level());
        Bubble(sprite, "Something is still missing to forage here.");
        return;
    }
    if (HasSupply() && BoardFull()) {
        Bubble(s_.commonUi ? s_.commonUi->FullInventory : std::string(), "Your board is full! Make room to forage.");
        return;
    }
    if (HasSupply()) return;
    int cost = 0;
    // Rushes are free until the used count reaches the setting. With the fallback of 2, counts 0
    // and 1 give a cost of 0, and from 2 on the producer names the price.
    if (s_.playerState->Data().FreeProducerRefreshesUsed >= SettingInt("FreeProducerRefreshes", 2)) {
        cost = producer_->CalculateRushCost();
        // A negative price means no rush is offered, so no window opens.
        if (cost < 0) return;
    }
    if (!s_.signals) return;
    Engine::Ref<ForagedMergeTileSpawner> self = SelfRef<ForagedMergeTileSpawner>();
    s_.signals->Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = Ui::ViewType::Of<Producers::RushTimerView>(),
        .Data = std::any(Producers::RushTimerView::RushViewData{.GemCost = cost,
                                                                .OnRush =
                                                                    [self, cost] {
                                                                        // The window may stay open longer than the spot
                                                                        // lives, so the callback looks the spawner up again.
                                                                        // It passes on the cost that was shown, so the
                                                                        // player pays that price even if the recharge has
                                                                        // moved on.
                                                                        if (auto* spawner = self.Get())
                                                                            spawner->RushTimer(cost);
                                                                    },
                                                                .Reason = RushReason,
                                                                .PaysItself = true})});
}

// Takes the price from AnyClick, where 0 is a free rush that skips both the balance check and the
// payment.
void ForagedMergeTileSpawner::RushTimer(int gemCost) {
    if (!producer_) return;
    if (gemCost > 0 && s_.wallet->GemBalance() < gemCost) {
        // The gem payment opens the gem shop for a price the wallet cannot meet.
        if (s_.signals) s_.signals->Fire(Rewards::SpendGemsCommand::Signal{gemCost, RushReason, {}});
        return;
    }
    // Held until the method returns, so the payment, the rushed state and both saves share one
    // commit.
    std::optional<Framework::Data::ISaveCommits::Scope> commit;
    if (s_.commits) commit.emplace(s_.commits->BeginCommit());
    if (gemCost > 0) s_.wallet->ModifyGems(-gemCost, RushReason, "None");
    // The producer's next tick (within a second) refills and saves the island (OnRechargeSupply);
    // the rushed period is saved now, so a restart before that tick refills at load.
    producer_->RushRecharge();
    s_.playerState->Data().FreeProducerRefreshesUsed += 1;
    StoreState();
    s_.playerState->ForceSave();
    s_.worldState->ForceSave();
}

// Called by the producer when it has refilled. The state is stored before the save so that the new
// supply is in it. ActivateSpawner does not look at the board or the required items; the next
// Refresh blocks the spot again if they stand in the way.
void ForagedMergeTileSpawner::OnRechargeSupply() {
    if (HasSupply()) ActivateSpawner();
    StoreState();
    Engine::Log::Info("WorldState (" + std::to_string(s_.worldState->SaveSlot()) + ") ForceSave " +
                      Data::ToString(Type));
    s_.worldState->ForceSave();
}

}  // namespace Pebblefen::World

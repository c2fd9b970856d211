/*
 * Turns a building stage into a look and paints it on the renderers below the building. GetState
 * maps a stage to a State, and ApplyDamageShader writes that State to the collected renderers and
 * switches the pad, crane and building objects. Start and SaveVisualState set state_, which
 * TaskUpdate and UpdateSelf paint again; a preview paints another look and leaves state_ alone.
 * CollectSprites has to run before painting, since only the renderers it gathered are touched.
 */
#include "world/Building.h"

#include <stdexcept>

#include "data/records/TaskState.h"
#include "data/records/WorldState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "tasks/BuildingStageField.h"
#include "tasks/TaskMarker.h"

namespace Pebblefen::World {

// The two stages go through ReadBuildingStage, which is also given the field name; the other
// fields bind directly to their members.
PF_INJECTABLE_COMPONENT(Building, "Building",
                        .Field("TaskStages", &Building::TaskStages)
                            .Custom("StartingStage",
                                    [](Building& b, const Engine::Value& v, Engine::BuildContext&) {
                                        b.StartingStage = Tasks::ReadBuildingStage(v, "StartingStage");
                                    })
                            .Custom("InitialStage",
                                    [](Building& b, const Engine::Value& v, Engine::BuildContext&) {
                                        b.InitialStage = Tasks::ReadBuildingStage(v, "InitialStage");
                                    })
                            .Field("Material", &Building::Material)
                            .Field("Decal1", &Building::Decal1)
                            .Field("Decal2", &Building::Decal2)
                            .Field("Swap1", &Building::Swap1)
                            .Field("Swap2", &Building::Swap2)
                            .Field("Swap3", &Building::Swap3)
                            .Field("Swap4", &Building::Swap4)
                            .Field("Completed", &Building::Completed)
                            .Field("BuildingSprite", &Building::BuildingSprite)
                            .Field("ConstructionPad", &Building::ConstructionPad)
                            .Field("ConstructionCrane", &Building::ConstructionCrane)
                            .Field("ActivatedObjects", &Building::ActivatedObjects)
                            .Field("DeactivatedObjects", &Building::DeactivatedObjects)
                            .Field("globalObjectId", &Building::globalObjectId));

namespace {

using Stage = Data::BuildingStage;
using Props = Engine::MaterialPropertyBlock;

// Ids are worked out at compile time from the property names, which must match those the
// material's shader uses.
constexpr std::uint32_t kDecalTexture1 = Props::PropertyToID("_DecalTexture1");
constexpr std::uint32_t kDecalTexture2 = Props::PropertyToID("_DecalTexture2");
constexpr std::uint32_t kDesaturate = Props::PropertyToID("_Desaturate");
constexpr std::uint32_t kUseDecal1 = Props::PropertyToID("_UseDecal1");
constexpr std::uint32_t kUseDecal2 = Props::PropertyToID("_UseDecal2");
constexpr std::uint32_t kAtlasPosition = Props::PropertyToID("_AtlasPosition");
constexpr std::uint32_t kMainTex = Props::PropertyToID("_MainTex");

// Leaves a missing object alone and skips SetActive when the object's own flag already has the
// wanted value, so repainting the same look causes no needless switching.
void Switch(const Engine::Ref<Engine::GameObject>& object, bool on) {
    if (auto* o = object.Get())
        if (o->ActiveSelf() != on) o->SetActive(on);
}

}  // namespace

// The task record and the sprite library are optional and may be null afterwards; without the
// library every SpriteAt lookup gives no picture.
void Building::Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::WorldState>> worldState,
                         Di::Optional<Framework::Data::ISaveManager<Data::TaskState>> taskState,
                         std::shared_ptr<Di::SignalBus> signals, Di::Optional<Engine::SpriteLibrary> sprites) {
    worldState_ = std::move(worldState);
    taskState_ = taskState.Shared();
    signals_ = std::move(signals);
    library_ = sprites.Shared();
}

// The values follow State's field order: decal 1, decal 2, building, pad, crane, greying, swap,
// swap name. Damage1, for example, shows both decals on a building greyed by 0.7, without pad or
// crane; Damage2 differs only in dropping the first decal. A new field in State must keep this
// order in each row.
Building::State Building::GetState(Stage stage) {
    State s;
    switch (stage) {
        case Stage::Construction0: s = {true, false, false, true, false, 0.7f, false, {}}; break;
        case Stage::Construction1: s = {false, false, false, true, false, 0, false, {}}; break;
        case Stage::Construction2: s = {false, false, false, true, true, 0, false, {}}; break;
        case Stage::Damage1: s = {true, true, true, false, false, 0.7f, false, {}}; break;
        case Stage::Damage2: s = {false, true, true, false, false, 0.7f, false, {}}; break;
        case Stage::Completed: s = {false, false, true, false, false, 0, false, {}}; break;
        case Stage::Swap1:
        case Stage::Swap2:
        case Stage::Swap3:
        // The four swaps differ only in the name stored here, which GetSwapSprite compares with
        // "Swap1" to "Swap4"; the stage names must keep that spelling.
        case Stage::Swap4: s = {false, false, true, false, false, 0, true, Tasks::BuildingStageName(stage)}; break;
        default: throw std::out_of_range("Unknown state " + std::to_string(static_cast<int>(stage)));
    }
    return s;
}

// Hidden renderers are collected too, so a part switched on later already has the right look. They
// are held as references, and painting skips those that have gone since. Renderers added
// afterwards are not painted until the next collection.
void Building::CollectSprites() {
    sprites_.clear();
    if (auto* o = Owner())
        for (auto* r : o->GetComponentsInChildren<Engine::SpriteRenderer>(true))
            sprites_.push_back(r->SelfRef<Engine::SpriteRenderer>());
    propertyBlock_ = {};
}

// Later sources win: InitialStage, then the saved stage, then completed markers. With
// Construction1 saved and two completed markers aiming at Construction2 and Completed, in that
// order, the building shows Completed.
void Building::Start() {
    CollectSprites();
    Stage stage = InitialStage;
    if (worldState_) {
        const auto& saved = worldState_->Data().BuildingStages;
        if (auto it = saved.find(globalObjectId); it != saved.end()) stage = it->second;
    }
    // A saved value out of range throws here, before anything is painted or subscribed.
    state_ = GetState(stage);
    // The last completed marker in the list decides; nothing is saved here.
    for (const auto& entry : TaskStages)
        if (auto* marker = entry.Get(); marker && marker->IsCompleted()) state_ = GetState(marker->TargetStage);
    ApplyDamageShader(state_);
    // Subscribes only where the signal is declared; elsewhere the building still shows its stage
    // but does not repaint on task completions.
    if (signals_ && signals_->IsDeclared<Tasks::TaskMarker::TaskCompletedSignal>())
        taskUpdate_ = signals_->Subscribe<Tasks::TaskMarker::TaskCompletedSignal>([this] { TaskUpdate(); }, *this);
}

void Building::OnDestroy() { taskUpdate_ = {}; }

// GetState comes first because it throws for an unknown stage, so such a value never reaches the
// saved record. Without a world record the look changes but nothing is kept.
void Building::SaveVisualState(Stage stage) {
    state_ = GetState(stage);
    ApplyDamageShader(state_);
    if (!worldState_) return;
    worldState_->Data().BuildingStages[globalObjectId] = stage;
    worldState_->ForceSave();
}

// Asks the saved record, not state_, so the answer can differ from what is on screen.
bool Building::IsCompleted() const {
    if (!worldState_) return false;
    const auto& saved = worldState_->Data().BuildingStages;
    auto it = saved.find(globalObjectId);
    return it != saved.end() && it->second == Stage::Completed;
}

std::string Building::GetSwapSprite(const State& look) const {
    if (look.SwapSprite == "Swap1") return Swap1;
    if (look.SwapSprite == "Swap2") return Swap2;
    if (look.SwapSprite == "Swap3") return Swap3;
    if (look.SwapSprite == "Swap4") return Swap4;
    return {};
}

std::shared_ptr<Engine::Sprite> Building::SpriteAt(const std::string& address) const {
    if (address.empty() || !library_) return nullptr;
    return library_->Get(address);
}

// Paints the given look without storing it in state_. One property block serves all renderers in
// turn.
void Building::ApplyDamageShader(const State& look) {
    const auto decal1 = SpriteAt(Decal1), decal2 = SpriteAt(Decal2);
    for (const auto& ref : sprites_) {
        auto* r = ref.Get();
        if (!r) continue;
        r->material = Material;
        // Loads this renderer's own properties before changing some, so that values from the
        // renderer before it are not carried over.
        r->GetPropertyBlock(propertyBlock_);
        // Must be read before the address is replaced below; an override sprite takes precedence
        // over the address.
        const auto previous = r->OverrideSprite() ? r->OverrideSprite() : SpriteAt(r->sprite);
        if (look.IsSwap || !Completed.empty()) {
            // A swap look takes its named picture even when Completed is set.
            r->sprite = look.IsSwap ? GetSwapSprite(look) : Completed;
            // Clears the override, which would otherwise still be preferred to the new address on
            // the next painting.
            r->SetSprite(nullptr);
            const auto shown = SpriteAt(r->sprite);
            propertyBlock_.SetTexture(kMainTex, shown);
        }
        if (previous) propertyBlock_.SetVector(kAtlasPosition, previous->TextureRect());
        propertyBlock_.SetFloat(kUseDecal1, look.ShowDecal1 ? 1.0f : 0.0f);
        propertyBlock_.SetFloat(kUseDecal2, look.ShowDecal2 ? 1.0f : 0.0f);
        propertyBlock_.SetTexture(kDecalTexture1, decal1);
        propertyBlock_.SetTexture(kDecalTexture2, decal2);
        propertyBlock_.SetFloat(kDesaturate, look.Desaturate);
        r->SetPropertyBlock(propertyBlock_);
    }
    Switch(ConstructionCrane, look.ShowConstructionCrane);
    Switch(ConstructionPad, look.ShowConstructionPad);
    Switch(BuildingSprite, look.ShowBuilding);
}

// Repaints state_ as it is; the markers are not read again, and a new stage arrives through
// SaveVisualState.
void Building::TaskUpdate() { ApplyDamageShader(state_); }
void Building::UpdateSelf() { ApplyDamageShader(state_); }

void Building::PreviewVisualState(Stage stage) {
    Engine::Log::Info("Preview " + Tasks::BuildingStageName(stage));
    // Collects again, so a preview also works before Start has run.
    CollectSprites();
    IsPreview = true;
    preview = stage;
    ApplyDamageShader(GetState(stage));
}

void Building::RestoreVisualState() {
    Engine::Log::Info("Preview disabled");
    IsPreview = false;
    // Paints StartingStage rather than state_, which stays unchanged; the next UpdateSelf or
    // TaskUpdate brings the current look back.
    ApplyDamageShader(GetState(StartingStage));
}

}  // namespace Pebblefen::World

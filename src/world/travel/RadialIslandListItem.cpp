/*
 * Presents one island of the travel map and scatters clouds over its picture while it is locked.
 * Bind stores the item and has Show rewrite the texts, marks and buttons. Clouds and animations
 * wait until Start has run, and Start covers the item bound before it. The clouds come from a
 * chain: MeshOf turns the sprite into triangles, CloudsOver draws random points in them, and
 * GenerateClouds hands the result to the cover. Taps are passed to the callbacks held by the item.
 */
#include "world/travel/RadialIslandListItem.h"

#include <cmath>

#include "core/ILocalizedTextProvider.h"
#include "data/GameData.h"
#include "data/RandomUtil.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "tasks/SpriteAddress.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(RadialIslandListItem, "RadialIslandListItem");

namespace {

// The z part of the 3D cross product. Half its absolute value is the area of the triangle spanned
// by a and b.
float Cross(Engine::Vec2 a, Engine::Vec2 b) { return a.x * b.y - a.y * b.x; }

// A null root, a missing child and a missing component all give null, so callers need a single
// test and a template may lack a part.
template <class T>
T* ComponentAt(Engine::GameObject* root, const char* path) {
    auto* object = root ? root->Find(path) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
}

void SetActive(Engine::GameObject* root, const char* path, bool active) {
    if (auto* object = root ? root->Find(path) : nullptr) object->SetActive(active);
}

void SetText(Engine::GameObject* root, const char* path, const std::string& text) {
    if (auto* label = ComponentAt<Engine::Text>(root, path)) label->text = text;
}

// Picture on the row's `left` or right side, the details on the other.
void Place(Engine::GameObject* part, bool left, float margin) {
    if (!part) return;
    auto& t = part->GetTransform();
    // Anchor, pivot and offset all move to the same edge, so the margin is measured from that edge
    // inwards. With a margin of 24 the left side gives x = 0 and offset 24, the right side x = 1
    // and offset -24. The vertical values are kept.
    const float x = left ? 0.0f : 1.0f;
    t.anchorMin = {x, t.anchorMin.y};
    t.anchorMax = {x, t.anchorMax.y};
    t.pivot = {x, t.pivot.y};
    t.anchoredPosition = {left ? margin : -margin, t.anchoredPosition.y};
}

}  // namespace

// Builds the sprite's rectangle around its pivot, which lies at the origin. A 4 by 2 sprite with
// pivot (0.5, 0.5) runs from (-2, -1) to (2, 1).
RadialIslandListItem::SpriteMesh RadialIslandListItem::MeshOf(const Engine::Sprite& sprite) {
    const Engine::Vec2 size = sprite.WorldSize();
    const Engine::Vec2 pivot = sprite.Pivot();
    const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
    SpriteMesh mesh;
    mesh.Vertices = {
        {left, bottom}, {left + size.x, bottom}, {left, bottom + size.y}, {left + size.x, bottom + size.y}};
    // Two triangles that share the diagonal from corner 1 to corner 2 and together cover the
    // rectangle without overlap.
    mesh.Triangles = {0, 2, 1, 2, 3, 1};
    mesh.BoundsSize = size;
    return mesh;
}

std::vector<Ui::CloudItem> RadialIslandListItem::CloudsOver(const SpriteMesh& mesh,
                                                            const std::vector<std::string>& sprites,
                                                            Engine::IRandomSource& random) {
    std::vector<Ui::CloudItem> clouds;
    const int triangles = static_cast<int>(mesh.Triangles.size() / 3);
    // One cloud for each whole unit of the bounds' area: 4 by 2.6 is 10.4 and gives 10 clouds. An
    // area below 1 gives none.
    const auto count = static_cast<long long>(std::trunc(mesh.BoundsSize.x * mesh.BoundsSize.y));
    if (triangles == 0 || count <= 0 || sprites.empty()) return clouds;
    std::vector<float> weights;
    weights.reserve(static_cast<std::size_t>(triangles));
    // Triangles holds three vertex indices per triangle, so corner 1 of triangle 2 is entry 7. The
    // at() call throws if an index points past the vertices.
    auto vertex = [&](int triangle, int corner) {
        const int index = mesh.Triangles[static_cast<std::size_t>(3 * triangle + corner)];
        return mesh.Vertices.at(static_cast<std::size_t>(index));
    };
    for (int t = 0; t < triangles; ++t) {
        const Engine::Vec2 a = vertex(t, 0), b = vertex(t, 1), c = vertex(t, 2);
        // Weighting by area keeps the cover even: a triangle of area 3 should get about three
        // times the clouds of one of area 1. The absolute value makes the winding order
        // irrelevant.
        weights.push_back(0.5f * std::fabs(Cross({b.x - a.x, b.y - a.y}, {c.x - a.x, c.y - a.y})));
    }
    // Every sprite but the last may be drawn; with one sprite there is only that one.
    const int drawable = static_cast<int>(sprites.size()) - 1;
    clouds.reserve(static_cast<std::size_t>(count));
    for (long long i = 0; i < count; ++i) {
        const int t = Data::RandomUtil::GetRandomWeightedIndex(weights, random);
        const Engine::Vec2 a = vertex(t, 0), b = vertex(t, 1), c = vertex(t, 2);
        const float r0 = random.RangeInclusive(0, 1), r1 = random.RangeInclusive(0, 1);
        // r0 picks a point on the edge from a to b, and s how far to go from c towards it. The
        // square root spreads the points evenly over the triangle; using r1 directly would crowd
        // them near c. For example r1 = 0.25 gives s = 0.5, halfway.
        const float s = std::sqrt(r1);
        const Engine::Vec2 p{(1 - s) * c.x + s * (a.x + r0 * (b.x - a.x)),
                             (1 - s) * c.y + s * (a.y + r0 * (b.y - a.y))};
        // With a single sprite no random number is drawn, so the sequence taken from the source
        // depends on the number of sprites.
        const int pick = drawable > 0 ? random.Range(0, drawable) : 0;
        clouds.push_back({sprites[static_cast<std::size_t>(pick)],
                          {CloudScale * p.x + CloudShift.x, CloudScale * p.y + CloudShift.y},
                          0});
    }
    return clouds;
}

void RadialIslandListItem::Construct(Di::Optional<Data::GameData> gameData, Di::Optional<Engine::SpriteLibrary> sprites,
                                     Di::Optional<Engine::IRandomSource> random, Di::Optional<Engine::Tweener> tweener,
                                     Di::Optional<Core::ILocalizedTextProvider> texts) {
    gameData_ = gameData.Shared();
    sprites_ = sprites.Shared();
    random_ = random.Shared();
    tweener_ = tweener.Shared();
    texts_ = texts.Shared();
}

std::string RadialIslandListItem::Text(const char* key, const char* fallback) const {
    if (!texts_) return fallback;
    std::string text = texts_->GetLocalString(key);
    // The empty test guards front(), which is undefined on an empty string.
    return !text.empty() && text.front() == '$' ? std::string(fallback) : text;
}

void RadialIslandListItem::Start() {
    auto* root = Owner();
    if (auto* visit = ComponentAt<Engine::Button>(root, "Info/Visit"))
        visit->onClick.AddListener([this] { ClickView(); }, Lifetime());
    if (auto* explore = ComponentAt<Engine::Button>(root, "Info/Explore"))
        explore->onClick.AddListener([this] { ClickExplore(); }, Lifetime());
    // From here on Bind makes clouds itself. An item bound earlier gets its clouds from the call
    // below.
    started_ = true;
    ScaleUpDown(root ? root->Find("Picture") : nullptr);
    GenerateClouds();
}

void RadialIslandListItem::Bind(const RadialTravelView::IslandListItem& item) {
    // Both comparisons need the previous item, so they must come before item_ is overwritten. The
    // bound_ flag makes the first Bind count as a change even when the item equals the default
    // one.
    const bool newPicture = item.Thumbnail != item_.Thumbnail || !bound_;
    const bool cacheAppeared = item.IsResearchActive && (!item_.IsResearchActive || !bound_);
    item_ = item;
    bound_ = true;
    Show();
    // Only a new picture scatters the clouds again; doing so at every Bind would make them jump
    // whenever a balance or a flag changes.
    if (started_ && newPicture) GenerateClouds();
    if (started_ && cacheAppeared) AnimateResearchImage();
}

void RadialIslandListItem::Show() {
    auto* root = Owner();
    if (!root) return;
    const bool left = item_.Alignment == RadialTravelView::Alignment::Left;
    Place(root->Find("Picture"), left, 24);
    Place(root->Find("Info"), !left, 24);
    if (auto* image = ComponentAt<Engine::Image>(root, "Picture/Thumbnail")) image->sprite = item_.Thumbnail;
    SetActive(root, "Picture/CacheMark", item_.IsResearchActive);
    SetActive(root, "Picture/HereMark", item_.IsHere);
    const std::string nameKey = "ISLAND_NAME_" + item_.IslandName;
    SetText(root, "Info/Name", Text(nameKey.c_str(), item_.IslandName.c_str()));
    std::string status;
    // The first match wins: a completed island reads "Completed" even while the player stands on
    // it, and "You are here" goes before the locked state.
    if (item_.IsCompleted)
        status = Text("TRAVEL_ROW_COMPLETED", "Completed");
    else if (item_.IsHere)
        status = Text("TRAVEL_ROW_HERE", "You are here");
    else if (item_.IsLocked)
        status = Text("TRAVEL_ROW_UNEXPLORED", "Unexplored");
    else
        status = Text("TRAVEL_ROW_EXPLORED", "Explored");
    SetText(root, "Info/Status", status);
    // The island the player is on offers no visit, even though it is explored.
    SetActive(root, "Info/Visit", item_.CanVisit && !item_.IsHere);
    SetText(root, "Info/Visit/Label", Text("TRAVEL_ROW_VISIT", "Visit"));
    // Explore is offered to a row that may open next; the maps it needs grey it out until held.
    SetActive(root, "Info/Explore", item_.CanExplore);
    SetText(root, "Info/Explore/Label", Text("TRAVEL_ROW_EXPLORE", "Explore"));
    if (auto* explore = ComponentAt<Engine::Button>(root, "Info/Explore"))
        explore->interactable = item_.CanExplore && item_.CanAffordExplore;
    SetActive(root, "Info/MapMessage", item_.ShowMapMessage);
    SetText(root, "Info/MapMessage", Text("TRAVEL_ROW_MAP_MESSAGE", "Find a map to explore it!"));
    // An open island's cover is gone (its burst, when one is playing, runs to its end).
    if (auto* clouds = ComponentAt<Ui::CustomClouds>(root, "Picture/Clouds"))
        if (!item_.IsLocked && !clouds->IsClearing() && !clouds->Clouds.empty()) clouds->SetClouds({}, clouds->Sprite);
}

void RadialIslandListItem::ClickView() {
    if (item_.OnClickView) item_.OnClickView();
}

void RadialIslandListItem::ClickExplore() {
    if (item_.OnClickExplore) item_.OnClickExplore();
}

void RadialIslandListItem::AnimateResearchImage() {
    ScaleUpDown(Owner() ? Owner()->Find("Picture/CacheMark") : nullptr);
}

void RadialIslandListItem::ScaleUpDown(Engine::GameObject* target) {
    // Leaving before the scale is touched matters: without a tweener nothing would bring the
    // target back from 0.85 to full size.
    if (!target || !tweener_) return;
    target->GetTransform().localScale = {0.85f, 0.85f};
    tweener_->ScaleLocal(*target, {1, 1}, 0.3);
}

void RadialIslandListItem::GenerateClouds() {
    auto* root = Owner();
    // The true argument includes inactive children, so a cover that is switched off is found as
    // well. Only the first one is used.
    auto found = root ? root->GetComponentsInChildren<Ui::CustomClouds>(true) : std::vector<Ui::CustomClouds*>{};
    if (found.empty()) return;
    Ui::CustomClouds& cover = *found.front();
    cloudsFor_ = item_.Thumbnail;
    std::vector<Ui::CloudItem> clouds;
    // Only an island still to explore lies under clouds.
    if (item_.IsLocked && !item_.Thumbnail.empty() && sprites_ && random_ && gameData_) {
        // If the sprite cannot be had, the list stays empty and the cover is still set below,
        // which removes the clouds of the previous picture.
        if (auto sprite = sprites_->Get(item_.Thumbnail))
            clouds = CloudsOver(MeshOf(*sprite), gameData_->CloudSprites, *random_);
    }
    // Read before the list is moved into the cover, since a moved-from vector has no size to rely
    // on for the log line.
    const std::size_t count = clouds.size();
    // The cover draws every cloud with the list's first sprite (the game data names it by its
    // atlas folder).
    const std::string first =
        gameData_ && !gameData_->CloudSprites.empty() ? Tasks::SpriteAddress(gameData_->CloudSprites.front()) : "";
    cover.SetClouds(std::move(clouds), first);
    Engine::Log::Info("Generated " + std::to_string(count) + " dynamic cloud objects in TravelMap");
}

}  // namespace Pebblefen::World

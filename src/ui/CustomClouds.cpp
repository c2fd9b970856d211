/*
 * Builds, animates and draws a group of equal sprite quads as a single mesh. SetClouds and the
 * burst in Update change Clouds and then call BuildMesh, so the mesh matches the offsets when Draw
 * turns it into screen vertices. AnimateClear only takes a snapshot and starts the clock; Update
 * does the moving, and Draw reads the same clock for the fade. SetClouds drops a running burst, so
 * the new clouds are not wiped at its end.
 */
#include "ui/CustomClouds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Painter.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiElement.h"

namespace Pebblefen::Ui {

namespace {
[[maybe_unused]] const bool registered = [] {
    auto b = Engine::ComponentRegistry::Global().Register<CustomClouds>("CustomClouds");
    Engine::Graphic::AddFields(b);
    b.Field("Sprite", &CustomClouds::Sprite)
        .Field("CloudWidth", &CustomClouds::CloudWidth)
        .Field("CloudHeight", &CustomClouds::CloudHeight);
    return true;
}();
}  // namespace

void CustomClouds::SetClouds(std::vector<Ui::CloudItem> clouds, std::string sprite) {
    clearing_ = false;
    clearFrom_.clear();
    Clouds = std::move(clouds);
    Sprite = std::move(sprite);
    BuildMesh();
}

void CustomClouds::AnimateClear() {
    if (Clouds.empty()) return;
    clearing_ = true;
    clearElapsed_ = 0;
    // Positions are worked out from this copy, not from the last frame's, so the drift does not
    // add up. It is never empty while clearing_ is set, and Update relies on that when it divides
    // by its size.
    clearFrom_ = Clouds;
}

void CustomClouds::Update() {
    if (!clearing_) return;
    clearElapsed_ += static_cast<float>(GetRuntime().GetTime().deltaTime);
    const float t = std::min(clearElapsed_ / ClearSeconds, 1.0f);
    if (t >= 1) {
        clearing_ = false;
        clearFrom_.clear();
        Clouds.clear();
        BuildMesh();
        return;
    }
    // Out from the middle of the group, each cloud along its own line from there.
    Engine::Vec2 middle{};
    // The mean of the lower-left corners can stand for the middle because the quads are all the
    // same size: the half-size shift cancels out in the directions.
    for (const auto& c : clearFrom_) middle = {middle.x + c.Offset.x, middle.y + c.Offset.y};
    const auto n = static_cast<float>(clearFrom_.size());
    middle = {middle.x / n, middle.y / n};
    for (std::size_t i = 0; i < Clouds.size() && i < clearFrom_.size(); ++i) {
        const Engine::Vec2 from = clearFrom_[i].Offset;
        Engine::Vec2 away{from.x - middle.x, from.y - middle.y};
        const float length = std::sqrt(away.x * away.x + away.y * away.y);
        // A cloud on the middle itself, such as a lone one, has no direction to normalise and goes
        // straight up.
        away = length > 0.001f ? Engine::Vec2{away.x / length, away.y / length} : Engine::Vec2{0, 1};
        // Fast at first, then slowing: at t = 0.5 eased is 0.75, so a cloud has gone 67.5 of its
        // 90 units.
        const float eased = 1 - (1 - t) * (1 - t);
        Clouds[i].Offset = {from.x + away.x * ClearDrift * eased, from.y + away.y * ClearDrift * eased};
    }
    BuildMesh();
}

void CustomClouds::BuildMesh() {
    mesh_ = Mesh{};
    mesh_.Name = "Clouds Mesh";
    const auto w = static_cast<float>(CloudWidth), h = static_cast<float>(CloudHeight);
    for (std::size_t i = 0; i < Clouds.size(); ++i) {
        const float x = Clouds[i].Offset.x, y = Clouds[i].Offset.y, z = Clouds[i].OffsetZ;
        mesh_.Vertices.push_back({x, y, z});
        mesh_.Vertices.push_back({x + w, y, z});
        mesh_.Vertices.push_back({x, y + h, z});
        mesh_.Vertices.push_back({x + w, y + h, z});
        for (int corner = 0; corner < 4; ++corner) mesh_.Normals.push_back({0, 0, -1});
        mesh_.Uv.insert(mesh_.Uv.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        // Four vertices per cloud, in the order lower left, lower right, upper left, upper right,
        // so the second cloud starts at 4 and gets the triangles 4 6 5 and 6 7 5.
        const int v = static_cast<int>(4 * i);
        mesh_.Triangles.insert(mesh_.Triangles.end(), {v, v + 2, v + 1, v + 2, v + 3, v + 1});
    }
}

void CustomClouds::Draw(Engine::Painter& painter, const Engine::UiElement& element) {
    if (mesh_.Vertices.empty()) return;
    auto sprite = painter.SpriteAt(Sprite);
    if (!sprite || !sprite->GetTexture()) return;
    const auto& texture = *sprite->GetTexture();
    const Engine::Rect& source = sprite->TextureRect();
    const auto tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    // The quads stand on the element's pivot, in its units (y up); texture coordinates run over
    // the sprite's own part of its texture, from its bottom-left corner.
    const auto& placement = element.placement;
    const Engine::Vec2 pivot = element.object ? element.object->GetTransform().pivot : Engine::Vec2{0.5f, 0.5f};
    const Engine::Vec2 origin{placement.rect.x + placement.rect.w * pivot.x,
                              placement.rect.y + placement.rect.h * pivot.y};
    std::vector<Engine::MeshVertex> vertices;
    vertices.reserve(mesh_.Vertices.size());
    for (std::size_t i = 0; i < mesh_.Vertices.size(); ++i) {
        const auto& v = mesh_.Vertices[i];
        const Engine::Vec2 uv = mesh_.Uv[i];
        // The vertex's z is left out here. The vertical texture coordinate is turned over: a lower
        // corner (0) reads at source.y + source.h, an upper one (1) at source.y.
        vertices.push_back({placement.toScreen.Apply(Engine::Vec2{origin.x + v[0], origin.y + v[1]}),
                            {(source.x + uv.x * source.w) / tw, (source.y + (1 - uv.y) * source.h) / th}});
    }
    Engine::Color tint = DrawColor(element.alpha);
    // Linear in time, unlike the drift: halfway through, alpha is down to half.
    if (clearing_) tint.a *= 1 - std::min(clearElapsed_ / ClearSeconds, 1.0f);
    painter.DrawMesh(texture, vertices, mesh_.Triangles, tint);
}

}  // namespace Pebblefen::Ui

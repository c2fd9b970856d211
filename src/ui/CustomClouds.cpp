#include "ui/CustomClouds.h"

#include <array>

#include "platform/engine/ComponentRegistry.h"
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
    Clouds = std::move(clouds);
    Sprite = std::move(sprite);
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
        vertices.push_back({placement.toScreen.Apply(Engine::Vec2{origin.x + v[0], origin.y + v[1]}),
                            {(source.x + uv.x * source.w) / tw, (source.y + (1 - uv.y) * source.h) / th}});
    }
    painter.DrawMesh(texture, vertices, mesh_.Triangles, DrawColor(element.alpha));
}

}  // namespace Pebblefen::Ui

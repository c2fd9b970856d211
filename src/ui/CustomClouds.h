#pragma once
// A group of clouds over an island picture drawn as one mesh: one quad of CloudWidth x
// CloudHeight canvas units per cloud, its lower-left corner at the cloud's Offset from the
// element's pivot, each showing the whole cloud sprite. The mesh is rebuilt whole on every
// SetClouds and drawn in one call, cut by the masks above it (the island travel view's frame).
// AnimateClear bursts the cover: every cloud drifts out from the group's middle while the group
// fades, and once it has faded the clouds are gone.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/Graphic.h"

namespace Pebblefen::Ui {

// One cloud: its sprite (the mesh does not use it) and the lower-left corner of its quad.
struct CloudItem {
    std::string Sprite;
    Engine::Vec2 Offset;
    float OffsetZ = 0;
};

}  // namespace Pebblefen::Ui

namespace Pebblefen::Ui {

class CustomClouds : public Engine::Graphic {
public:
    struct Mesh {
        std::string Name;
        std::vector<std::array<float, 3>> Vertices, Normals;
        std::vector<Engine::Vec2> Uv;
        std::vector<int> Triangles;
    };

    std::string Sprite;  // the cloud sprite's address
    int CloudWidth = 320, CloudHeight = 200;
    std::vector<Ui::CloudItem> Clouds;

    static constexpr float ClearSeconds = 0.6f;
    static constexpr float ClearDrift = 90;  // canvas units a cloud drifts out by the end

    void SetClouds(std::vector<Ui::CloudItem> clouds, std::string sprite);
    // Bursts the clouds there are (none: nothing to do).
    void AnimateClear();
    bool IsClearing() const { return clearing_; }
    const Mesh& GetMesh() const { return mesh_; }
    void Update() override;
    void Draw(Engine::Painter& painter, const Engine::UiElement& element) override;

private:
    void BuildMesh();

    Mesh mesh_;
    bool clearing_ = false;
    float clearElapsed_ = 0;
    std::vector<Ui::CloudItem> clearFrom_;  // where the clouds stood when the burst began
};

}  // namespace Pebblefen::Ui

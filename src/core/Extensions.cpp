#include "core/Extensions.h"

#include "platform/engine/GameObject.h"

namespace Pebblefen::Game {

std::int64_t Extensions::ToUnixTimeMicroseconds(Engine::UtcTime timestamp) {
    return std::chrono::duration_cast<std::chrono::microseconds>(timestamp.time_since_epoch()).count();
}

std::string Extensions::GetPathInScene(const Engine::GameObject& gameObject) {
    std::string path = gameObject.Name();
    for (const Engine::GameObject* up = gameObject.Parent(); up != nullptr; up = up->Parent())
        path = up->Name() + "/" + path;
    return path;
}

Engine::GameObject* Extensions::FindActiveChild(const Engine::GameObject& parent, int atIndex) {
    int seen = 0;
    for (const auto& child : parent.Children()) {
        if (!child->ActiveSelf()) continue;
        if (seen++ == atIndex) return child.get();
    }
    return nullptr;
}

void Extensions::ForEachChild(const Engine::GameObject& parent, const std::function<void(Engine::GameObject&)>& action) {
    for (std::size_t i = 0; i < parent.Children().size(); ++i) {
        Engine::GameObject* child = parent.Child(i);
        if (child != nullptr) action(*child);
    }
}

bool Extensions::IsOnCamera(Engine::Vec2 worldPosition, Engine::Rect bounds) {
    const float top = bounds.y + 1.5f, bottom = bounds.y + bounds.h - 1.5f;
    return worldPosition.x >= bounds.x && worldPosition.x <= bounds.x + bounds.w && worldPosition.y >= top &&
           worldPosition.y <= bottom;
}

bool Extensions::OverlapPoint(Engine::Vec2 v, const std::vector<Engine::Vec2>& p) {
    bool inside = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].y > v.y) != (p[j].y > v.y) &&
            v.x < (p[j].x - p[i].x) * (v.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    }
    return inside;
}

}  // namespace Pebblefen::Game

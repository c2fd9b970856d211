#pragma once
// Builds scene objects from scene and template files.
//
//   - name: Canvas                 # object
//     active: true
//     tag: MainCamera
//     position: [0, 0]             # world placement: position, rotation, scale
//     rect: {anchorMin: [0, 0], anchorMax: [1, 1], pivot: [0.5, 0.5], size: [0, 0], pos: [0, 0]}
//     components:
//       - type: Text               # a registered component type
//         text: "Starting"         # its fields, by name
//     children: [...]
//   - template: Templates/ProgressBar   # a copy of a template, then the overrides above;
//     name: Progress                    # a component entry of a type the copy already has
//                                       # sets fields on that component
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Engine {

class SceneBuilder {
public:
    // Templates are shared, never changed by a build: a pool of a hundred tiles reads one tree.
    using TemplateSource = std::function<std::shared_ptr<const Value>(const std::string& address)>;
    using TemplateCopySource = std::function<Value(const std::string& address)>;

    explicit SceneBuilder(const ComponentRegistry& registry = ComponentRegistry::Global()) : registry_(registry) {}
    void SetTemplateSource(TemplateSource source) { templates_ = std::move(source); }
    // A source that hands out a fresh tree each time (tests, small tools).
    void SetTemplateSource(TemplateCopySource source) { templates_ = Shared(std::move(source)); }
    bool HasTemplateSource() const { return static_cast<bool>(templates_); }
    std::shared_ptr<const Value> LoadTemplate(const std::string& address) const;
    static TemplateSource Shared(TemplateCopySource source);

    // Builds a detached object tree; references inside it are resolved by ctx.RunDeferred().
    // Throws InputLimitError when this builder would build more than InputLimits::MaxSceneObjects.
    std::shared_ptr<GameObject> Build(const Value& data, BuildContext& ctx, int depth = 0) const;
    void ApplyObjectFields(GameObject& object, const Value& data, BuildContext& ctx, int depth = 0) const;

private:
    const ComponentRegistry& registry_;
    TemplateSource templates_;
    // Objects built so far; a builder serves one load, which stops past InputLimits::MaxSceneObjects.
    mutable std::size_t built_ = 0;
};

}  // namespace Engine

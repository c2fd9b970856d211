/*
 * Turns parsed scene or template data into a detached tree of game objects. Build makes one
 * object, either fresh or by building its template first, and passes it to ApplyObjectFields,
 * which writes the entry's own values, components and children over it and calls Build again for
 * new children. References are left in the BuildContext, to be resolved once the tree they point
 * into exists. The count of fresh objects runs on across calls, so it bounds everything one
 * builder makes, not one tree.
 */
#include "platform/engine/SceneBuilder.h"

#include <stdexcept>

#include "platform/base/InputLimits.h"
#include "platform/engine/Scene.h"

namespace Engine {
namespace {
constexpr int kMaxTemplateDepth = 16;  // a template that contains itself ends here

void ReadRect(Transform& t, const Value& r, BuildContext& ctx) {
    t.isRect = true;
    // Stretch comes first because it resets anchors, size and position; the keys read after it
    // adjust the result. With stretch true and size [0, -20] the anchors stay 0 to 1 and sizeDelta
    // ends as (0, -20).
    if (auto* v = r.Find("stretch"); v && v->AsBool("stretch")) t.Stretch();
    if (auto* v = r.Find("anchorMin")) FieldReader<Vec2>::Read(*v, ctx, "anchorMin", t.anchorMin);
    if (auto* v = r.Find("anchorMax")) FieldReader<Vec2>::Read(*v, ctx, "anchorMax", t.anchorMax);
    // Sets both corners to one point, so it wins over anchorMin and anchorMax in the same entry.
    if (auto* v = r.Find("anchor")) {
        FieldReader<Vec2>::Read(*v, ctx, "anchor", t.anchorMin);
        t.anchorMax = t.anchorMin;
    }
    if (auto* v = r.Find("pivot")) FieldReader<Vec2>::Read(*v, ctx, "pivot", t.pivot);
    if (auto* v = r.Find("size")) FieldReader<Vec2>::Read(*v, ctx, "size", t.sizeDelta);
    if (auto* v = r.Find("pos")) FieldReader<Vec2>::Read(*v, ctx, "pos", t.anchoredPosition);
}

void SetFields(const ComponentType& type, Component& c, const Value& data, BuildContext& ctx) {
    for (auto& [key, value] : data.Entries()) {
        if (key == "type" || key == "enabled") continue;
        const ComponentType::Setter* setter = nullptr;
        // Searches from the component's own type up through its bases, so a field of a derived
        // type hides a base field of the same name.
        for (auto* t = &type; t && !setter; t = t->base) setter = t->FindField(key);
        if (!setter) value.Fail(key, "component " + type.name + " has no field '" + key + "'");
        // A setter that refuses its value (an unknown enum name) says so at the value's line,
        // like any other bad field, so a bad file fails its load instead of the program.
        try {
            (*setter)(c, value, ctx);
        } catch (const std::invalid_argument& refused) {
            value.Fail(key, refused.what());
        }
    }
    // Applied after the loop, so the fields are set before SetEnabled is called, wherever the key
    // stands in the entry.
    if (auto* e = data.Find("enabled")) c.SetEnabled(e->AsBool("enabled"));
}
}  // namespace

std::shared_ptr<const Value> SceneBuilder::LoadTemplate(const std::string& address) const {
    if (!templates_) throw std::runtime_error("No template source for '" + address + "'");
    auto tpl = templates_(address);
    if (!tpl) throw std::runtime_error("No template at '" + address + "'");
    return tpl;
}

SceneBuilder::TemplateSource SceneBuilder::Shared(TemplateCopySource source) {
    // An empty source must stay an empty function: a wrapper around it would make
    // HasTemplateSource answer true.
    if (!source) return {};
    return [source = std::move(source)](const std::string& address) {
        return std::make_shared<const Value>(source(address));
    };
}

std::shared_ptr<GameObject> SceneBuilder::Build(const Value& data, BuildContext& ctx, int depth) const {
    if (!data.IsMap()) data.Fail("", "an object must be a map");
    std::shared_ptr<GameObject> object;
    if (auto* t = data.Find("template")) {
        // Depth grows by one for a template inside a template and is passed on unchanged to
        // children. Depths 0 to 15 may open a template; at 16 the build fails.
        if (depth >= kMaxTemplateDepth) t->Fail("template", "templates nest too deep (does one contain itself?)");
        const std::shared_ptr<const Value> tpl = LoadTemplate(t->Text("template"));
        // References inside a template are relative to the template's own root.
        BuildContext inner;
        object = Build(*tpl, inner, depth + 1);
        // The template's references are settled before the overrides below are applied; references
        // in the overrides belong to ctx and wait for the caller.
        inner.SetRoot(object.get());
        inner.RunDeferred();
    } else {
        // Only fresh objects are counted, since a template's root is counted when its own body is
        // built. The count rises before the test, so exactly MaxSceneObjects are allowed.
        if (++built_ > InputLimits::MaxSceneObjects)
            throw InputLimitError(data.Mark(), {},
                                  "the scene builds more than " + std::to_string(InputLimits::MaxSceneObjects) +
                                      " objects (templates count at every use)");
        object = GameObject::Create(data.GetString("name", "GameObject"));
    }
    ApplyObjectFields(*object, data, ctx, depth);
    return object;
}

// Writes only the keys that are present; the rest keep the template's values or the defaults.
void SceneBuilder::ApplyObjectFields(GameObject& object, const Value& data, BuildContext& ctx, int depth) const {
    if (auto* v = data.Find("name")) object.SetName(v->Text("name"));
    if (auto* v = data.Find("active")) object.activeSelf_ = v->AsBool("active");
    if (auto* v = data.Find("tag")) object.tag = v->Text("tag");
    if (auto* v = data.Find("layer")) object.layer = static_cast<int>(v->AsInt("layer"));
    auto& tr = object.GetTransform();
    if (auto* v = data.Find("position")) FieldReader<Vec2>::Read(*v, ctx, "position", tr.localPosition);
    if (auto* v = data.Find("scale")) FieldReader<Vec2>::Read(*v, ctx, "scale", tr.localScale);
    if (auto* v = data.Find("rotation")) tr.localRotation = v->AsFloat("rotation");
    if (auto* v = data.Find("rect")) ReadRect(tr, *v, ctx);

    if (auto* comps = data.Find("components")) {
        if (!comps->IsList()) comps->Fail("components", "expected a list");
        for (auto& cd : comps->Items()) {
            const std::string& typeName = cd.At("type").Text("type");
            const ComponentType* type = registry_.Find(typeName);
            if (!type) cd.Fail("type", "unknown component type '" + typeName + "'");
            Component* target = nullptr;
            for (auto& existing : object.Components()) {
                const Component& component = *existing;
                // The match is on the exact type, so a component of a derived type is not taken
                // for its base.
                if (std::type_index(typeid(component)) == type->type) target = existing.get();
            }
            if (!target) {
                auto c = type->create();
                target = c.get();
                object.Attach(std::move(c));
            }
            SetFields(*type, *target, cd, ctx);
        }
    }
    if (auto* kids = data.Find("children")) {
        if (!kids->IsList()) kids->Fail("children", "expected a list");
        for (auto& kd : kids->Items()) {
            // A child entry naming an existing child of a template copy overrides it.
            GameObject* existing = nullptr;
            // An entry with a template key makes a new child even if its name is taken.
            if (!kd.Has("template"))
                if (auto* n = kd.Find("name"))
                    for (auto& c : object.Children())
                        if (c->Name() == n->Text()) existing = c.get();
            if (existing) {
                ApplyObjectFields(*existing, kd, ctx, depth);
            } else {
                auto child = Build(kd, ctx, depth);
                child->SetParent(&object);
            }
        }
    }
}

}  // namespace Engine

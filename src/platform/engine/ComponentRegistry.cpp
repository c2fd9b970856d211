/*
 * Turns the values and paths of scene and template files into component fields, and keeps the
 * table of component types by name and by C++ type. Plain values are set while the file is read.
 * References are only queued in the BuildContext, and RunDeferred fills them in once the objects
 * they name exist.
 */
#include "platform/engine/ComponentRegistry.h"

#include "platform/base/TypeName.h"
#include "platform/engine/Scene.h"

namespace Engine {

GameObject* BuildContext::Resolve(const std::string& path) const {
    if (root_) {
        if (path.empty() || path == ".") return root_;
        if (auto* o = root_->Find(path)) return o;
        // Scene paths start with a root's name.
        auto slash = path.find('/');
        // With a root named "Menu", "Menu/Panel/Fill" gives first = "Menu" and looks up
        // "Panel/Fill" below the root; "Menu" alone is the root itself. A descendant found by the
        // full path above wins over this reading.
        std::string first = path.substr(0, slash);
        if (root_->Name() == first) return slash == std::string::npos ? root_ : root_->Find(path.substr(slash + 1));
    }
    if (scene_) return scene_->Find(path);
    return nullptr;
}

void BuildContext::RunDeferred() {
    // Resolving may defer more work (nested references); run until none is left.
    while (!deferred_.empty()) {
        // Taken out of the member first, since a call may push to deferred_ while the batch is
        // being walked. An exception ends the run and drops the rest of the batch.
        auto batch = std::move(deferred_);
        deferred_.clear();
        for (auto& fn : batch) fn();
    }
}

void FieldReader<Vec2>::Read(const Value& v, BuildContext&, std::string_view f, Vec2& out) {
    if (v.IsList() && v.Items().size() == 2) {
        out = {v.Items()[0].AsFloat(f), v.Items()[1].AsFloat(f)};
    } else if (v.IsMap()) {
        out = {static_cast<float>(v.GetDouble("x")), static_cast<float>(v.GetDouble("y"))};
    } else {
        v.Fail(f, "expected [x, y]");
    }
}

void FieldReader<Color>::Read(const Value& v, BuildContext&, std::string_view f, Color& out) {
    if (v.IsScalar()) {
        if (!Color::FromHex(v.Text(f).c_str(), out)) v.Fail(f, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    } else if (v.IsList() && (v.Items().size() == 3 || v.Items().size() == 4)) {
        auto& i = v.Items();
        // Three numbers leave the colour opaque: [1, 0.5, 0] gets alpha 1.
        out = {i[0].AsFloat(f), i[1].AsFloat(f), i[2].AsFloat(f), i.size() == 4 ? i[3].AsFloat(f) : 1.0f};
    } else {
        v.Fail(f, "expected a colour");
    }
}

void BuildContext::DeferPath(const Value& v, std::string_view field,
                             std::function<void(GameObject&, const std::string&, const DataErrorSite&)> use) {
    std::string path = v.Text(field);
    if (path.empty()) return;
    // The mark and field name are copied, as the callback runs after this call has returned. It
    // also holds this context, which must stay in place until RunDeferred.
    DataErrorSite site{v.Mark(), std::string(field)};
    Defer([this, path, site, use = std::move(use)] {
        GameObject* o = Resolve(path);
        if (!o) site.Fail("no object at path '" + path + "'");
        use(*o, path, site);
    });
}

void FieldReader<Ref<GameObject>>::Read(const Value& v, BuildContext& ctx, std::string_view f, Ref<GameObject>& out) {
    // Holds a reference to the field itself, so the field must not move before RunDeferred.
    ctx.DeferPath(v, f, [&out](GameObject& o, const std::string&, const DataErrorSite&) { out = o.SelfRef(); });
}

// Searches this type's own fields, not those of base; of two with the same name the first wins.
const ComponentType::Setter* ComponentType::FindField(std::string_view field) const {
    for (auto& [fieldName, setter] : fields)
        if (fieldName == field) return &setter;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Global() {
    // Built on the first call, so static registrations in other source files can use it whatever
    // order they run in.
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type,
                                      std::function<std::shared_ptr<Component>()> create) {
    auto t = std::make_unique<ComponentType>();
    t->name = name;
    t->type = type;
    t->create = std::move(create);
    // The map entry owns the type on the heap, so this pointer and the returned reference stay
    // valid as the maps grow.
    auto* raw = t.get();
    byName_[name] = std::move(t);
    byType_[type] = raw;
    return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : byName_) out.push_back(n);
    return out;
}

std::string ComponentTypeLabel(std::type_index type) {
    if (auto* t = ComponentRegistry::Global().FindByType(type)) return t->name;
    return ShortTypeName(type);
}

}  // namespace Engine

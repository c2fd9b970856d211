#pragma once
// The registry of component types that scene and template files name. A registration lists the
// fields a file may set by name (the fields "set in the scene"):
//
//   PF_COMPONENT(ProgressBar, "ProgressBar",
//       .Field("value", &ProgressBar::value)
//       .Field("fill", &ProgressBar::fill));   // a Ref<Image>: a path inside the scene/template
//
// Values are read through FieldReader<T>; game code may specialise it for its own types.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace Engine {

// Where a field was written, for errors found after the whole file is built.
struct DataErrorSite {
    SourceMark mark;
    std::string field;
    [[noreturn]] void Fail(const std::string& problem) const { throw DataError(mark, field, problem); }
};

// Resolves object paths once a whole scene or template is built.
class BuildContext {
public:
    explicit BuildContext(GameObject* root = nullptr, Scene* scene = nullptr) : root_(root), scene_(scene) {}
    // Paths name objects from the unit being built: in a scene the first segment is a root's
    // name; in a template, "" or "." is the template's root and "A/B" its descendants.
    GameObject* Resolve(const std::string& path) const;
    void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
    // Reads a path field now and hands its object to `use` once everything is built; an empty
    // path is no reference, a path to nothing is an error naming the field.
    void DeferPath(const Value& v, std::string_view field,
                   std::function<void(GameObject&, const std::string& path, const DataErrorSite&)> use);
    void RunDeferred();
    void SetRoot(GameObject* root) { root_ = root; }
    void SetScene(Scene* scene) { scene_ = scene; }

private:
    GameObject* root_;
    Scene* scene_;
    std::vector<std::function<void()>> deferred_;
};

// The registered name of a component type, or its C++ name.
std::string ComponentTypeLabel(std::type_index type);

template <class T, class = void>
struct FieldReader;  // Read(const Value&, BuildContext&, std::string_view field, T& out)

template <>
struct FieldReader<bool> {
    static void Read(const Value& v, BuildContext&, std::string_view f, bool& out) { out = v.AsBool(f); }
};
template <class T>
struct FieldReader<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Value& v, BuildContext&, std::string_view f, T& out) { out = static_cast<T>(v.AsInt(f)); }
};
template <class T>
struct FieldReader<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Value& v, BuildContext&, std::string_view f, T& out) { out = static_cast<T>(v.AsDouble(f)); }
};
template <>
struct FieldReader<std::string> {
    static void Read(const Value& v, BuildContext&, std::string_view f, std::string& out) { out = v.Text(f); }
};
template <>
struct FieldReader<Vec2> {
    static void Read(const Value& v, BuildContext&, std::string_view f, Vec2& out);
};
template <>
struct FieldReader<Color> {
    static void Read(const Value& v, BuildContext&, std::string_view f, Color& out);
};
template <class T>
struct FieldReader<std::vector<T>> {
    static void Read(const Value& v, BuildContext& ctx, std::string_view f, std::vector<T>& out) {
        if (!v.IsList() && !v.IsNull()) v.Fail(f, "expected a list");
        // Read in place: a reference is resolved after the whole file is built, into its element.
        const auto& items = v.Items();
        out.clear();
        out.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) FieldReader<T>::Read(items[i], ctx, f, out[i]);
    }
};
template <>
struct FieldReader<Ref<GameObject>> {
    static void Read(const Value& v, BuildContext& ctx, std::string_view f, Ref<GameObject>& out);
};
// A reference to a component: the path of its object; the first component of the type there.
template <class C>
struct FieldReader<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void Read(const Value& v, BuildContext& ctx, std::string_view f, Ref<C>& out) {
        ctx.DeferPath(v, f, [&out](GameObject& o, const std::string& path, const DataErrorSite& site) {
            auto c = o.GetComponentShared<C>();
            if (!c) site.Fail("object '" + path + "' has no " + ComponentTypeLabel(std::type_index(typeid(C))));
            out = Ref<C>(c);
        });
    }
};

struct ComponentType {
    using Setter = std::function<void(Component&, const Value&, BuildContext&)>;
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::shared_ptr<Component>()> create;
    std::vector<std::pair<std::string, Setter>> fields;
    const ComponentType* base = nullptr;
    const Setter* FindField(std::string_view field) const;
};

class ComponentRegistry {
public:
    // The table of component types is part of the program, filled by static registration.
    static ComponentRegistry& Global();

    template <class T>
    class Builder {
    public:
        Builder(ComponentRegistry& r, ComponentType& t) : registry_(r), type_(t) {}
        template <class M>
        Builder& Field(std::string name, M T::*member) {
            std::string fieldName = name;
            type_.fields.emplace_back(std::move(name),
                                      [member, fieldName](Component& c, const Value& v, BuildContext& ctx) {
                                          FieldReader<M>::Read(v, ctx, fieldName, static_cast<T&>(c).*member);
                                      });
            return *this;
        }
        // A field with a custom reader.
        Builder& Custom(std::string name, std::function<void(T&, const Value&, BuildContext&)> fn) {
            type_.fields.emplace_back(std::move(name), [fn](Component& c, const Value& v, BuildContext& ctx) {
                fn(static_cast<T&>(c), v, ctx);
            });
            return *this;
        }
        // Fields of a registered base type are accepted too.
        template <class B>
        Builder& Base() {
            type_.base = registry_.FindByType(std::type_index(typeid(B)));
            return *this;
        }
        bool Done() { return true; }

    private:
        ComponentRegistry& registry_;
        ComponentType& type_;
    };

    template <class T>
    Builder<T> Register(std::string name) {
        auto& t = Add(std::move(name), std::type_index(typeid(T)), [] { return std::make_shared<T>(); });
        return Builder<T>(*this, t);
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* FindByType(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    ComponentType& Add(std::string name, std::type_index type, std::function<std::shared_ptr<Component>()> create);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
};

#define PF_CONCAT_INNER(a, b) a##b
#define PF_CONCAT(a, b) PF_CONCAT_INNER(a, b)
#define PF_COMPONENT(Type, Name, ...)                                                \
    [[maybe_unused]] static const bool PF_CONCAT(pfComponentRegistered_, __LINE__) = \
        ::Engine::ComponentRegistry::Global().Register<Type>(Name) __VA_ARGS__.Done()

}  // namespace Engine

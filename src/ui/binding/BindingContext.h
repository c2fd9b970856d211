#pragma once
// Connects a view's observable values and lists to its scene objects and remembers every
// connection, so that one Dispose undoes them all.
//
//   ctx.BindText(Title, titleText);              // the text follows Title from now on
//   ctx.BindActive(HasBonus, bonusBadge);        // the badge is on exactly while HasBonus is true
//   ctx.BindList<RewardRecord, RewardRow>(Rewards, rowsContainer);
//
// A property binding shows the current value at once and then every change, inside the call
// that made it. A missing target (none, or destroyed) binds nothing.
//
// List bindings show one item object per entry:
//   - template: copies of a template object (the container's first child, which then stays in
//     front of the rows, inactive, or a template given), made through the container so their
//     components are injected. Objects are reused by position and the pool never shrinks;
//     every change binds every entry again. The copies are built from the template's file
//     (its ListItemTemplate address).
//   - selector: like a template binding, but the template is picked per entry.
//   - fixed: the caller's own objects, in their order; entries beyond them are not shown.
// An entry is bound by an item binder, or by default through the item object's TView, an
// IBindable<TData> component.
//
// The user-interface container makes a new context for every view that asks for one.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/TypeName.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/binding/BindableList.h"
#include "ui/binding/BindableProperty.h"
#include "ui/binding/IBindable.h"

namespace Di {
class Container;
}
namespace Engine {
class Image;
class Selectable;
class Sprite;
class Text;
}  // namespace Engine

namespace Pebblefen::Ui {

class BindingContext {
public:
    using ObjectRef = Engine::Ref<Engine::GameObject>;
    template <class TData>
    using ItemBinder = std::function<void(Engine::GameObject& item, const TData& entry, int index)>;
    template <class TData>
    using TemplateSelector = std::function<Engine::GameObject*(const TData& entry)>;

    // The state of one list binding; which fields are used depends on its kind.
    struct ListBindingHandle {
        ObjectRef Container;            // template, selector: the parent of the item objects
        ObjectRef Template;             // template: the object copied for each entry
        std::vector<ObjectRef> Pool;    // template, fixed: the object of each position
        bool IsFixedPool = false;       // fixed: the objects are the caller's, never destroyed
        std::function<void()> Cleanup;  // unsubscribes the binding's list handlers
        // selector: every copy ever made of each template, in creation order
        std::vector<std::pair<ObjectRef, std::vector<ObjectRef>>> TemplatePools;
        std::vector<ObjectRef> ActivePool;  // selector: the object of each position at the last rebuild
    };

    // Without a container, template and selector bindings cannot make copies.
    BindingContext() = default;
    explicit BindingContext(Di::Container& container);
    // The user-interface container's way of making one: it hands itself in.
    static std::shared_ptr<BindingContext> Create(Di::Container& container);
    // A copy of `itemTemplate` (built from its ListItemTemplate address) under `parent`, injected
    // and inactive: widgets that grow copies of their first child.
    Engine::GameObject& MakeCopy(Engine::GameObject& itemTemplate, Engine::GameObject& parent) {
        return CreateCopy(itemTemplate, parent);
    }
    // Undoes the bindings, leaving the item objects as they are.
    ~BindingContext();
    BindingContext(const BindingContext&) = delete;
    BindingContext& operator=(const BindingContext&) = delete;

    // ---- Properties ----------------------------------------------------------------------
    template <class T>
    void Bind(BindableProperty<T>& property, std::type_identity_t<std::function<void(const T&)>> onChanged) {
        T current = property.Value();
        onChanged(current);
        unsubscribeActions_.push_back(property.Subscribe(std::move(onChanged)));
    }
    void BindText(BindableProperty<std::string>& property, Engine::Text* text);
    void BindActive(BindableProperty<bool>& property, Engine::GameObject* target);
    void BindSprite(BindableProperty<std::shared_ptr<Engine::Sprite>>& property, Engine::Image* image);
    void BindInteractable(BindableProperty<bool>& property, Engine::Selectable* control);

    // ---- Lists: copies of the container's first child (rows from position 1 on) ------------
    template <class TData, class TView>
    void BindList(BindableList<TData>& list, Engine::GameObject* container) {
        if (!container) return;
        BindListInternal(list, *container, FirstChild(*container), 1, DefaultBinder<TData, TView, false>());
    }
    template <class TData>
    void BindList(BindableList<TData>& list, Engine::GameObject* container,
                  std::type_identity_t<ItemBinder<TData>> bindItem) {
        auto& parent = Required(container);
        BindListInternal(list, parent, FirstChild(parent), 1, std::move(bindItem));
    }
    // ---- Lists: copies of a given template (rows from position 0 on) -----------------------
    template <class TData, class TView>
    void BindList(BindableList<TData>& list, Engine::GameObject* container, Engine::GameObject* itemTemplate) {
        if (!container) return;
        BindListInternal(list, *container, Required(itemTemplate, "template"), 0, DefaultBinder<TData, TView, false>());
    }
    template <class TData>
    void BindList(BindableList<TData>& list, Engine::GameObject* container, Engine::GameObject* itemTemplate,
                  std::type_identity_t<ItemBinder<TData>> bindItem) {
        BindListInternal(list, Required(container), Required(itemTemplate, "template"), 0, std::move(bindItem));
    }
    // ---- Lists: a template picked for each entry ------------------------------------------
    template <class TData, class TView>
    void BindList(BindableList<TData>& list, Engine::GameObject* container,
                  std::type_identity_t<TemplateSelector<TData>> templateSelector) {
        BindSelector(list, Required(container), std::move(templateSelector), DefaultBinder<TData, TView, false>());
    }
    template <class TData>
    void BindList(BindableList<TData>& list, Engine::GameObject* container,
                  std::type_identity_t<TemplateSelector<TData>> templateSelector,
                  std::type_identity_t<ItemBinder<TData>> bindItem) {
        BindSelector(list, Required(container), std::move(templateSelector), std::move(bindItem));
    }
    // ---- Lists: the caller's own objects ---------------------------------------------------
    template <class TData, class TView>
    void BindFixedList(BindableList<TData>& list, const std::vector<Engine::GameObject*>& pool) {
        BindFixed(list, pool, DefaultBinder<TData, TView, true>());
    }
    template <class TData>
    void BindFixedList(BindableList<TData>& list, const std::vector<Engine::GameObject*>& pool,
                       std::type_identity_t<ItemBinder<TData>> bindItem) {
        BindFixed(list, pool, std::move(bindItem));
    }

    // Undoes every binding: property subscriptions in binding order, then each list binding;
    // with destroyPooledObjects the copies the list bindings made are destroyed too (never the
    // templates, never the objects of a fixed pool). The context can bind again afterwards.
    void Dispose(bool destroyPooledObjects);

    std::size_t BindingCount() const { return unsubscribeActions_.size() + listBindings_.size(); }

private:
    template <class TData>
    void BindListInternal(BindableList<TData>& list, Engine::GameObject& container, Engine::GameObject& itemTemplate,
                          int siblingIndexOffset, ItemBinder<TData> bindItem) {
        auto handle = std::make_shared<ListBindingHandle>();
        handle->Container = container.SelfRef();
        handle->Template = itemTemplate.SelfRef();
        DeactivateChildren(container);
        auto* items = &list;
        auto rebuild = [this, handle, items, siblingIndexOffset, bindItem] {
            auto* parent = handle->Container.Get();
            if (!parent) return;
            for (auto& o : handle->Pool) SetActive(o, false);
            while (handle->Pool.size() < static_cast<std::size_t>(items->Count())) {
                auto* source = handle->Template.Get();
                if (!source) break;  // the template is gone: the existing copies still serve
                handle->Pool.push_back(CreateCopy(*source, *parent).SelfRef());
            }
            for (int i = 0; i < items->Count() && static_cast<std::size_t>(i) < handle->Pool.size(); ++i) {
                auto* item = handle->Pool[static_cast<std::size_t>(i)].Get();
                if (!item) continue;
                item->SetActive(true);
                item->SetSiblingIndex(static_cast<std::size_t>(i + siblingIndexOffset));
                bindItem(*item, (*items)[i], i);
            }
        };
        auto modified = [handle, items, bindItem](int i) { BindAt(handle->Pool, *items, i, bindItem); };
        Attach(list, handle, std::move(rebuild), std::move(modified));
    }

    template <class TData>
    void BindSelector(BindableList<TData>& list, Engine::GameObject& container, TemplateSelector<TData> selector,
                      ItemBinder<TData> bindItem) {
        auto handle = std::make_shared<ListBindingHandle>();
        handle->Container = container.SelfRef();
        auto* items = &list;
        auto rebuild = [this, handle, items, selector, bindItem] {
            auto* parent = handle->Container.Get();
            if (!parent) return;
            for (auto& [source, pool] : handle->TemplatePools)
                for (auto& o : pool) SetActive(o, false);
            handle->ActivePool.clear();
            std::vector<std::size_t> nextFree(handle->TemplatePools.size(), 0);
            for (int i = 0; i < items->Count(); ++i) {
                Engine::GameObject* source = selector((*items)[i]);
                if (!source)
                    throw std::invalid_argument("BindList: the template selector gave no template for entry " +
                                                std::to_string(i));
                std::size_t t = PoolOf(*handle, *source);
                if (t == nextFree.size()) nextFree.push_back(0);
                auto& pool = handle->TemplatePools[t].second;
                while (nextFree[t] < pool.size() && !pool[nextFree[t]]) ++nextFree[t];
                if (nextFree[t] == pool.size()) pool.push_back(CreateCopy(*source, *parent).SelfRef());
                auto* item = pool[nextFree[t]++].Get();
                item->SetActive(true);
                item->SetSiblingIndex(static_cast<std::size_t>(i));
                bindItem(*item, (*items)[i], i);
                handle->ActivePool.push_back(item->SelfRef());
            }
        };
        auto modified = [handle, items, bindItem](int i) { BindAt(handle->ActivePool, *items, i, bindItem); };
        Attach(list, handle, std::move(rebuild), std::move(modified));
    }

    template <class TData>
    void BindFixed(BindableList<TData>& list, const std::vector<Engine::GameObject*>& pool,
                   ItemBinder<TData> bindItem) {
        auto handle = std::make_shared<ListBindingHandle>();
        handle->IsFixedPool = true;
        for (auto* o : pool) handle->Pool.push_back(o ? o->SelfRef() : ObjectRef());
        auto* items = &list;
        auto rebuild = [handle, items, bindItem] {
            std::size_t count = static_cast<std::size_t>(items->Count());
            if (count > handle->Pool.size()) WarnFixedOverflow(count, handle->Pool.size());
            for (auto& o : handle->Pool) SetActive(o, false);
            for (std::size_t i = 0; i < count && i < handle->Pool.size(); ++i) {
                auto* item = handle->Pool[i].Get();
                if (!item) continue;
                item->SetActive(true);
                bindItem(*item, (*items)[static_cast<int>(i)], static_cast<int>(i));
            }
        };
        auto modified = [handle, items, bindItem](int i) { BindAt(handle->Pool, *items, i, bindItem); };
        Attach(list, handle, std::move(rebuild), std::move(modified));
    }

    // Subscribes the two handlers, keeps the handle and builds the rows once.
    template <class TData>
    void Attach(BindableList<TData>& list, const std::shared_ptr<ListBindingHandle>& handle,
                std::function<void()> rebuild, std::function<void(int)> modified) {
        auto offChanged = list.OnListChanged.Subscribe(rebuild);
        auto offModified = list.OnItemModified.Subscribe(std::move(modified));
        handle->Cleanup = [offChanged, offModified] {
            offChanged();
            offModified();
        };
        listBindings_.push_back(handle);
        rebuild();
    }

    // Binds entry i again when both its object and its entry exist.
    template <class TData>
    static void BindAt(const std::vector<ObjectRef>& pool, const BindableList<TData>& list, int i,
                       const ItemBinder<TData>& bindItem) {
        if (i < 0 || static_cast<std::size_t>(i) >= pool.size() || i >= list.Count()) return;
        if (auto* item = pool[static_cast<std::size_t>(i)].Get()) bindItem(*item, list[i], i);
    }

    template <class TData, class TView, bool Fixed>
    static const ItemBinder<TData>& DefaultBinder() {
        static_assert(std::is_base_of_v<IBindable<TData>, TView>,
                      "an item view implements IBindable of the list's entries");
        static const ItemBinder<TData> binder = [](Engine::GameObject& item, const TData& entry, int) {
            if (auto* view = item.GetComponent<TView>())
                view->Bind(entry);
            else
                LogMissingItemView(Fixed, Engine::TypeName<TView>(), Engine::TypeName<IBindable<TData>>());
        };
        return binder;
    }

    static Engine::GameObject& Required(Engine::GameObject* object, const char* what = "container");
    static Engine::GameObject& FirstChild(Engine::GameObject& container);
    static void DeactivateChildren(Engine::GameObject& container);
    static void SetActive(const ObjectRef& object, bool active);
    static std::size_t PoolOf(ListBindingHandle& handle, Engine::GameObject& itemTemplate);
    static void WarnFixedOverflow(std::size_t count, std::size_t poolSize);
    static void LogMissingItemView(bool fixed, const std::string& view, const std::string& bindable);
    // A copy of the template under `parent`, injected, inactive.
    Engine::GameObject& CreateCopy(Engine::GameObject& itemTemplate, Engine::GameObject& parent);

    Di::Container* container_ = nullptr;
    std::weak_ptr<void> containerAlive_;
    std::vector<std::function<void()>> unsubscribeActions_;
    std::vector<std::shared_ptr<ListBindingHandle>> listBindings_;
};

}  // namespace Pebblefen::Ui

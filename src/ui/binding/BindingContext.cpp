/*
 * Holds the parts of the binding context that do not depend on the entry type: property bindings
 * to widgets, teardown, and the helpers the list templates in the header call. A property binding
 * wraps its target in a small handler and passes it to Bind, which records the unsubscribe action.
 * A list rebuild switches its pooled objects off, asks CreateCopy for those it lacks and switches
 * on the ones it needs. Dispose later walks both records.
 */
#include "ui/binding/BindingContext.h"

#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "ui/binding/ListItemTemplate.h"

namespace Pebblefen::Ui {

namespace {

template <class T>
bool Missing(const T* target) {
    return !target || target->IsDestroyed();
}

}  // namespace

// The weak token lets CreateCopy notice that the container is gone without this context keeping it
// alive.
BindingContext::BindingContext(Di::Container& container)
    : container_(&container), containerAlive_(container.Lifetime()) {}

std::shared_ptr<BindingContext> BindingContext::Create(Di::Container& container) {
    return std::make_shared<BindingContext>(container);
}

BindingContext::~BindingContext() { Dispose(false); }

void BindingContext::BindText(BindableProperty<std::string>& property, Engine::Text* text) {
    if (Missing(text)) return;
    // The handler holds a Ref and tests it on every change, because the property can go on
    // changing after the text is destroyed.
    Bind<std::string>(property, [target = text->SelfRef<Engine::Text>()](const std::string& value) {
        if (target) target->text = value;
    });
}

void BindingContext::BindActive(BindableProperty<bool>& property, Engine::GameObject* target) {
    if (Missing(target)) return;
    Bind<bool>(property, [object = target->SelfRef()](bool value) {
        if (object) object->SetActive(value);
    });
}

void BindingContext::BindSprite(BindableProperty<std::shared_ptr<Engine::Sprite>>& property, Engine::Image* image) {
    if (Missing(image)) return;
    Bind<std::shared_ptr<Engine::Sprite>>(
        property, [target = image->SelfRef<Engine::Image>()](const std::shared_ptr<Engine::Sprite>& value) {
            if (target) target->SetSprite(value);
        });
}

void BindingContext::BindInteractable(BindableProperty<bool>& property, Engine::Selectable* control) {
    if (Missing(control)) return;
    Bind<bool>(property, [target = control->SelfRef<Engine::Selectable>()](bool value) {
        if (target) target->interactable = value;
    });
}

void BindingContext::Dispose(bool destroyPooledObjects) {
    // Both records are moved out before anything runs, so a nested Dispose or a new binding does
    // not alter the vector being walked.
    auto actions = std::move(unsubscribeActions_);
    unsubscribeActions_.clear();
    for (auto& unsubscribe : actions)
        if (unsubscribe) unsubscribe();
    auto handles = std::move(listBindings_);
    listBindings_.clear();
    for (auto& handle : handles) {
        // The cleanup holds the binding's list handlers, which hold the handle: let it go.
        auto cleanup = std::move(handle->Cleanup);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        handle->Cleanup = nullptr;
        if (cleanup) cleanup();
        if (!destroyPooledObjects || handle->IsFixedPool) continue;
        auto destroy = [](const ObjectRef& ref) {
            auto* object = ref.Get();
            if (!object) return;
            // Without a scene there is no runtime to ask, so the object is only detached from its
            // parent.
            if (auto* scene = object->GetScene())
                scene->GetRuntime().Destroy(*object);
            else
                object->SetParent(nullptr);
        };
        // Template bindings fill Pool and selector bindings TemplatePools. ActivePool needs no
        // pass, as it only repeats objects from TemplatePools.
        for (auto& o : handle->Pool) destroy(o);
        for (auto& [source, pool] : handle->TemplatePools)
            for (auto& o : pool) destroy(o);
    }
}

Engine::GameObject& BindingContext::Required(Engine::GameObject* object, const char* what) {
    if (Missing(object)) throw std::invalid_argument(std::string("BindList: the list needs a ") + what);
    return *object;
}

// Child 0 serves as the template, so rows start at sibling index 1: three entries take 1, 2 and 3.
Engine::GameObject& BindingContext::FirstChild(Engine::GameObject& container) {
    auto* first = container.Child(0);
    if (!first) throw std::invalid_argument("BindList: " + container.Path() + " has no child to copy for its rows");
    return *first;
}

void BindingContext::DeactivateChildren(Engine::GameObject& container) {
    auto children = container.Children();  // deactivation hooks may change the list
    for (auto& child : children) child->SetActive(false);
}

// Skipping empty refs lets a rebuild sweep a whole pool that has destroyed rows or null slots.
void BindingContext::SetActive(const ObjectRef& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

// Pools are only appended, so an index stays valid during a rebuild. A new template after two
// known ones returns 2, equal to the caller's counter count, which tells it to add a counter.
std::size_t BindingContext::PoolOf(ListBindingHandle& handle, Engine::GameObject& itemTemplate) {
    for (std::size_t i = 0; i < handle.TemplatePools.size(); ++i)
        if (handle.TemplatePools[i].first.Get() == &itemTemplate) return i;
    handle.TemplatePools.emplace_back(itemTemplate.SelfRef(), std::vector<ObjectRef>{});
    return handle.TemplatePools.size() - 1;
}

// Five entries over a pool of three log this on each rebuild, and the first three are shown.
void BindingContext::WarnFixedOverflow(std::size_t count, std::size_t poolSize) {
    Engine::Log::Warning("BindFixedList: data count (" + std::to_string(count) + ") exceeds pool size (" +
                         std::to_string(poolSize) + "). Clamping.");
}

void BindingContext::LogMissingItemView(bool fixed, const std::string& view, const std::string& bindable) {
    Engine::Log::Error(std::string(fixed ? "BindFixedList: " : "BindList: ") + view + " does not have a " + bindable +
                       " component attached.");
}

Engine::GameObject& BindingContext::CreateCopy(Engine::GameObject& itemTemplate, Engine::GameObject& parent) {
    // Checked before container_ is used, since the raw pointer may dangle once the token has
    // expired.
    if (!container_ || containerAlive_.expired())
        throw std::logic_error("BindList: no container to make copies of " + itemTemplate.Path() + " with");
    auto* marker = itemTemplate.GetComponent<ListItemTemplate>();
    // The copy comes from this address, not from the live object, so run-time changes to the
    // template are not carried over, apart from the name set below.
    if (!marker || marker->address.empty())
        throw std::logic_error("BindList: " + itemTemplate.Path() +
                               " has no ListItemTemplate address, so no copy of it can be made");
    auto* runtime = container_->GetRuntime();
    if (!runtime) throw std::logic_error("BindList: the container " + container_->Name() + " has no engine runtime");
    Di::Container& injector = *container_;
    Engine::GameObject& copy = runtime->Scenes().Instantiate(marker->address, &parent, [&](Engine::GameObject& made) {
        // Switched off before injection; the rebuild switches the copy on just before binding its
        // entry.
        made.SetActive(false);
        made.SetName(itemTemplate.Name());
        injector.InjectTree(made);
    });
    return copy;
}

}  // namespace Pebblefen::Ui

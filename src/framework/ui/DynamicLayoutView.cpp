/*
 * Shows one row per entry of an observable list, copied from item templates found among the
 * content's children. Initialize fills a pool per template. ItemsChanged swaps the list, rebuilds
 * the rows and listens for changes; a modification refreshes rows in place, while other changes
 * rebuild them all. Rows remember their source template, which is how Release finds the pool to
 * return them to.
 */
#include "framework/ui/DynamicLayoutView.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Framework::Ui {

namespace {
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // Sizes are compared first because std::equal reads as many characters from b as a has. The
    // casts matter as well: tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
std::string NameOf(const Engine::Component* c) { return c && c->Owner() ? c->Owner()->Name() : std::string(); }
}  // namespace

void DynamicLayoutViewBase::Construct(Di::Optional<ViewInstantiator> instantiator) {
    instantiator_ = instantiator.Shared();
}

Engine::GameObject* DynamicLayoutViewBase::ContentObject() const {
    if (auto* content = Content.Get()) return content;
    return Owner();
}

const std::vector<Engine::Ref<ListItemView>>& DynamicLayoutViewBase::Templates() {
    // Searched once and then cached, so templates added to the content later are not picked up.
    if (!viewItemTemplates_) {
        viewItemTemplates_.emplace();
        if (auto* content = ContentObject())
            for (auto& child : content->Children())
                if (auto* item = child->GetComponent<ListItemView>(); item && item->IsTemplate)
                    viewItemTemplates_->push_back(item->SelfRef<ListItemView>());
    }
    return *viewItemTemplates_;
}

void DynamicLayoutViewBase::Initialize() {
    Engine::Log::Warning("Init View " + NameOf(LayoutParent()) + "." + NameOf(this));
    const auto& templates = Templates();
    if (!templates.empty()) {
        for (auto& ref : templates) {
            auto* t = ref.Get();
            // A template with no size of its own and none from the list gets no pool; its rows are
            // made on demand and destroyed on release.
            if (!t || (t->PoolSize <= 0 && PoolSize <= 0)) continue;
            Pool pool;
            pool.templateView = ref;
            // The template's own size wins: 3 on the template and 10 on the list gives 3.
            pool.size = t->PoolSize > 0 ? t->PoolSize : PoolSize;
            pool.maxSize = t->MaxPoolSize > 0 ? t->MaxPoolSize : MaxPoolSize;
            Engine::Log::Warning("Init View Pool " + NameOf(this) + "." + NameOf(t) + " " + std::to_string(pool.size) +
                                 " of " + std::to_string(pool.maxSize));
            for (int i = 0; i < pool.size; ++i)
                if (auto* copy = MakeCopy(*t, true)) pool.idle.push_back(copy->SelfRef());
            // Keyed by the template's address, the same pointer MakeCopy stores in each copy as
            // its source.
            viewPools_[t] = std::move(pool);
        }
        // Hidden only now that the pools are filled; templates serve as patterns and are not rows
        // themselves.
        for (auto& ref : templates)
            if (auto* t = ref.Get()) t->Owner()->SetActive(false);
    }
    DeclarativeView::Initialize();
}

void DynamicLayoutViewBase::OnDestroy() { StopListening(); }

void DynamicLayoutViewBase::StopListening() {
    // The id belongs to the list in items_, so this has to run before items_ is replaced.
    if (items_ && listenerId_) items_->Changed.RemoveListener(listenerId_);
    listenerId_ = 0;
}

void DynamicLayoutViewBase::SetItems(std::shared_ptr<IObservableList> items) { ItemsChanged(std::move(items)); }

void DynamicLayoutViewBase::ItemsChanged(std::shared_ptr<IObservableList> items) {
    StopListening();
    items_ = std::move(items);
    Rebuild();
    // Listening starts after the rebuild, and the listener is tied to this component's Lifetime().
    if (items_) listenerId_ = items_->Changed.AddListener([this](const ListChange& c) { ListChanged(c); }, Lifetime());
}

void DynamicLayoutViewBase::ListChanged(const ListChange& change) {
    if (change.action != ListChange::Action::Modify) {
        Rebuild();
        return;
    }
    // endIndex is included: 2 to 4 refreshes three rows. RefreshItem ignores indexes that have no
    // row.
    for (int i = change.startIndex; i <= change.endIndex; ++i) RefreshItem(i);
    LayoutChanged();
}

void DynamicLayoutViewBase::Rebuild() {
    // Gathered before anything is released, since destroying rows could alter the children being
    // walked.
    std::vector<Engine::GameObject*> shown;
    if (auto* content = ContentObject())
        for (auto& child : content->Children()) {
            auto* item = child->GetComponent<ListItemView>();
            // Idle pooled copies are children too, but inactive. Without the ActiveSelf test they
            // would be put into the pool a second time.
            if (item && !item->IsTemplate && child->ActiveSelf()) shown.push_back(child.get());
        }
    viewItems_.clear();
    // Also when the list is replaced by none: the old rows must not stay on screen.
    Release(shown);
    if (items_) {
        for (int i = 0; i < items_->Count(); ++i)
            if (auto* view = CreateItem(i)) viewItems_.push_back(view->SelfRef());
    }
    LayoutChanged();
}

void DynamicLayoutViewBase::Release(const std::vector<Engine::GameObject*>& views) {
    for (auto* view : views) {
        auto* item = view->GetComponent<ListItemView>();
        auto it = item ? viewPools_.find(item->SourceTemplate()) : viewPools_.end();
        // A maximum of 0 or less means no limit. With a maximum of 6 and 6 idle copies, the next
        // released row is destroyed. So is a row whose template has no pool.
        if (it != viewPools_.end() &&
            (it->second.maxSize <= 0 || static_cast<int>(it->second.idle.size()) < it->second.maxSize)) {
            view->SetActive(false);
            it->second.idle.push_back(view->SelfRef());
        } else {
            GetRuntime().Destroy(*view);
        }
    }
}

ListItemView* DynamicLayoutViewBase::GetListItemTemplate(int index) {
    const auto& templates = Templates();
    if (templates.empty()) {
        Engine::Log::Error("[DeclarativeUi] " + NameOf(this) +
                           ": Unable to generate list from items. Template missing. Add a template by adding a view "
                           "with IsTemplate=\"True\" to the list.");
        return nullptr;
    }
    // With a single template the entry's id is never asked for. An id that matches no template
    // falls through to the first one.
    if (templates.size() > 1 && items_ && !items_->IsEmptyAt(index)) {
        if (auto id = items_->TemplateIdAt(index))
            for (auto& t : templates)
                if (t && EqualsIgnoringCase(t->Id, *id)) return t.Get();
    }
    return templates.front().Get();
}

Engine::GameObject* DynamicLayoutViewBase::MakeCopy(ListItemView& templateView, bool inactive) {
    auto* content = ContentObject();
    if (!content) return nullptr;
    // Copies are instantiated from the template's Address, not cloned from the template object, so
    // a template without one can't produce rows.
    if (templateView.Address.empty()) {
        Engine::Log::Error("List " + NameOf(this) + ": item template " + NameOf(&templateView) +
                           " has no Address to copy from");
        return nullptr;
    }
    Engine::GameObject* copy = nullptr;
    if (instantiator_) {
        copy = &instantiator_->Instantiate(templateView.Address, *content, inactive);
    } else {
        // The flag limits this warning to once per list, however many rows are made.
        if (!warnedNoInstantiator_) {
            warnedNoInstantiator_ = true;
            Engine::Log::Warning("List " + NameOf(this) + " has no view instantiator; its item views are not injected");
        }
        copy = &GetRuntime().Scenes().Instantiate(templateView.Address, content, [inactive](Engine::GameObject& o) {
            if (inactive) o.SetActive(false);
        });
    }
    auto* item = copy->GetComponent<ListItemView>();
    if (!item) {
        Engine::Log::Error("List " + NameOf(this) + ": the copy of '" + templateView.Address + "' has no ListItemView");
        GetRuntime().Destroy(*copy);
        return nullptr;
    }
    // Cleared so that Rebuild sees the copy as a row; a copy still marked as a template would
    // never be released.
    item->IsTemplate = false;
    item->SetSourceTemplate(&templateView);
    return copy;
}

// Takes an idle copy or makes a new one, then prepares it while it is still inactive. Item, layout
// root and layout parent are set before activation and InitializeTree, so the view's start-up code
// finds them in place. Returns null when there is no template or the copy fails, and Rebuild then
// adds no row.
Engine::GameObject* DynamicLayoutViewBase::CreateItem(int index) {
    auto* templateView = GetListItemTemplate(index);
    if (!templateView) return nullptr;
    Engine::GameObject* view = nullptr;
    auto pool = viewPools_.find(templateView);
    if (pool == viewPools_.end()) {
        Engine::Log::Warning("No viewpool for item " + NameOf(templateView));
    } else {
        auto& idle = pool->second.idle;
        // An idle reference may have lost its object; such entries are dropped until a live one
        // turns up or the pool is empty.
        while (!view && !idle.empty()) {
            view = idle.back().Get();
            idle.pop_back();
        }
    }
    if (!view) view = MakeCopy(*templateView, true);
    if (!view) return nullptr;
    auto* content = ContentObject();
    // A reused copy keeps its old place among the children. Moving it to the end makes row order
    // follow item order, as Rebuild creates rows from index 0 upwards.
    view->SetSiblingIndex(content->Children().size() - 1);

    std::any entry = items_->At(index);
    std::vector<ListItemView*> given;
    // One row can hold several item views, and all that belong to this list get the same entry.
    // Those inside a nested list are left to that list.
    for (auto* v : view->GetComponentsInChildren<ListItemView>(true))
        if (BelongsHere(*v)) {
            v->SetItem(entry);
            given.push_back(v);
        }
    DeclarativeView::AssignLayoutRoot(*view, LayoutRoot());
    if (auto* root = view->GetComponent<ListItemView>(); root && !root->LayoutParent()) root->SetLayoutParent(this);
    view->SetActive(true);
    DeclarativeView::InitializeTree(*view);
    // InitializeTree skips a pooled view that was initialised before, so this call is what tells
    // it about its new item. It comes last, when new views are initialised too.
    for (auto* v : given) v->NotifyItemChanged();
    return view;
}

void DynamicLayoutViewBase::RefreshItem(int index) {
    // Indexes come from the list's change event, so they are checked against the rows that exist.
    if (index < 0 || index >= static_cast<int>(viewItems_.size())) return;
    auto* view = viewItems_[index].Get();
    if (!view) return;
    for (auto* v : view->GetComponentsInChildren<ListItemView>(true))
        if (v->HasItem() && BelongsHere(*v)) v->NotifyItemChanged();
}

// The nearest list above the view's object is this one (views inside a nested list keep theirs).
bool DynamicLayoutViewBase::BelongsHere(const ListItemView& view) const {
    auto* owner = view.Owner();
    // Starts at the parent, so a view whose own object is a list is judged by the list above it.
    for (auto* o = owner ? owner->Parent() : nullptr; o; o = o->Parent())
        if (auto* list = o->GetComponent<DynamicLayoutViewBase>()) return list == this;
    return false;
}

std::vector<Engine::GameObject*> DynamicLayoutViewBase::ViewItems() const {
    std::vector<Engine::GameObject*> out;
    for (auto& ref : viewItems_)
        if (auto* o = ref.Get()) out.push_back(o);
    return out;
}

int DynamicLayoutViewBase::PooledCount(const ListItemView& templateView) const {
    auto it = viewPools_.find(&templateView);
    if (it == viewPools_.end()) return 0;
    // Counts only copies that are still alive; dead references stay in the idle list until
    // CreateItem pops them.
    return static_cast<int>(
        std::count_if(it->second.idle.begin(), it->second.idle.end(), [](auto& r) { return r.Get() != nullptr; }));
}

namespace {
bool RegisterList() {
    auto b = Engine::ComponentRegistry::Global().Register<DynamicLayoutViewBase>("DynamicLayoutView");
    DynamicLayoutViewBase::AddFields(b);
    return b.Done();
}
// Initialising this constant is what runs the registration.
[[maybe_unused]] const bool listRegistered = RegisterList();
}  // namespace
PF_INJECTABLE(DynamicLayoutViewBase);

}  // namespace Pebblefen::Framework::Ui

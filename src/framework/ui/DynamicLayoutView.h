#pragma once
// A declarative list layout: one item view per entry of an observable list, made from the item
// templates among the direct children of its content (ListItemView with IsTemplate) and kept
// in pools per template. Give it a list with SetItems; every add, removal, move or clear
// rebuilds the items, a change in place (Modify) only refreshes the items it names.
//
// Replacing the list, also by none, takes the old item views off the content: they go back
// to their template's pool, or are destroyed when the template has none, so no stale row stays
// on screen.
//
// Entries pick their template by GetTemplateId (compared with the templates' Id ignoring
// case) when the layout has more than one; otherwise the first template. Drags on item views
// reach a scroll area above them, since item views handle no drags themselves.
//
// Template fields: "PoolSize", "MaxPoolSize" (defaults for the templates), "ResizeToContent",
// "Width", "Height" (the frame's size in pixels, when set), "Content" (path; default the
// layout's own object).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/DeclarativeView.h"
#include "framework/ui/ListItemView.h"
#include "framework/ui/ObservableList.h"
#include "framework/ui/ViewInstantiator.h"
#include "platform/di/Deps.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
}

namespace Pebblefen::Framework::Ui {

class DynamicLayoutViewBase : public DeclarativeView {
public:
    void Construct(Di::Optional<ViewInstantiator> instantiator);

    // The entries to show; null shows none.
    void SetItems(std::shared_ptr<IObservableList> items);
    const std::shared_ptr<IObservableList>& Items() const { return items_; }

    // The template entry `index` of the list gets; null (with an error logged) when there is none.
    ListItemView* GetListItemTemplate(int index);
    // The item views in list order.
    std::vector<Engine::GameObject*> ViewItems() const;
    // Idle copies waiting in the pool of `templateView` (0 when it has no pool).
    int PooledCount(const ListItemView& templateView) const;

    int PoolSize = 0;
    int MaxPoolSize = 0;
    bool ResizeToContent = false;
    std::optional<float> Width;
    std::optional<float> Height;
    Engine::Ref<Engine::GameObject> Content;

    // Adds the list's template fields to a registration.
    template <class T>
    static void AddFields(Engine::ComponentRegistry::Builder<T>& b) {
        b.Field("PoolSize", static_cast<int T::*>(&DynamicLayoutViewBase::PoolSize));
        b.Field("MaxPoolSize", static_cast<int T::*>(&DynamicLayoutViewBase::MaxPoolSize));
        b.Field("ResizeToContent", static_cast<bool T::*>(&DynamicLayoutViewBase::ResizeToContent));
        b.Field("Content", static_cast<Engine::Ref<Engine::GameObject> T::*>(&DynamicLayoutViewBase::Content));
        b.Custom("Width", [](T& l, const Engine::Value& v, Engine::BuildContext&) { l.Width = v.AsFloat("Width"); });
        b.Custom("Height", [](T& l, const Engine::Value& v, Engine::BuildContext&) { l.Height = v.AsFloat("Height"); });
    }

protected:
    void Initialize() override;
    void OnDestroy() override;
    // After the items were built or refreshed; layouts that size themselves to their items
    // override it.
    virtual void LayoutChanged() {}
    int EntryCount() const { return items_ ? items_->Count() : 0; }

private:
    struct Pool {
        Engine::Ref<ListItemView> templateView;
        int size = 0;
        int maxSize = 0;
        std::vector<Engine::Ref<Engine::GameObject>> idle;
    };

    Engine::GameObject* ContentObject() const;
    const std::vector<Engine::Ref<ListItemView>>& Templates();
    void ItemsChanged(std::shared_ptr<IObservableList> items);
    void ListChanged(const ListChange& change);
    void Rebuild();
    void Release(const std::vector<Engine::GameObject*>& views);
    Engine::GameObject* CreateItem(int index);
    Engine::GameObject* MakeCopy(ListItemView& templateView, bool inactive);
    void RefreshItem(int index);
    bool BelongsHere(const ListItemView& view) const;
    void StopListening();

    std::shared_ptr<IObservableList> items_;
    std::uint64_t listenerId_ = 0;
    std::optional<std::vector<Engine::Ref<ListItemView>>> viewItemTemplates_;
    std::vector<Engine::Ref<Engine::GameObject>> viewItems_;
    std::map<const ListItemView*, Pool> viewPools_;
    std::shared_ptr<ViewInstantiator> instantiator_;
    bool warnedNoInstantiator_ = false;
};

// The layout itself as T (GridLayoutView : DynamicLayoutView<GridLayoutView>).
template <class T>
class DynamicLayoutView : public DynamicLayoutViewBase {};

}  // namespace Pebblefen::Framework::Ui

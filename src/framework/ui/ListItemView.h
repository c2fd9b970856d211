#pragma once
// One item view of a declarative list layout (DynamicLayoutView). Placed as a direct child of
// the layout's content with IsTemplate set, it is a template: the layout switches it off and
// makes one copy of the template at Address for every entry of its list. The layout hands each
// copy its entry in Item, and tells it when the entry changed in place (OnItemChanged).
//
// Template fields: "IsTemplate", "Id" (the template id entries pick, ignoring case),
// "Address" (the template copied for each entry), "PoolSize", "MaxPoolSize" (0: the list's).
#include <any>
#include <string>

#include "framework/ui/DeclarativeView.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Framework::Ui {

class ListItemView : public DeclarativeView {
public:
    bool IsTemplate = false;
    std::string Id;
    std::string Address;
    int PoolSize = 0;
    int MaxPoolSize = 0;

    const std::any& Item() const { return item_; }
    void SetItem(std::any item) { item_ = std::move(item); }
    bool HasItem() const { return item_.has_value(); }

    // The entry was changed in place: read it again.
    void NotifyItemChanged() {
        ++itemChanges_;
        OnItemChanged();
    }
    int ItemChanges() const { return itemChanges_; }

    // The template this view was made from (null for a template).
    ListItemView* SourceTemplate() const { return sourceTemplate_.Get(); }
    void SetSourceTemplate(ListItemView* source) {
        sourceTemplate_ = source ? source->SelfRef<ListItemView>() : Engine::Ref<ListItemView>();
    }

protected:
    virtual void OnItemChanged() {}

private:
    std::any item_;
    int itemChanges_ = 0;
    Engine::Ref<ListItemView> sourceTemplate_;
};

}  // namespace Pebblefen::Framework::Ui

/*
 * Keeps one button's wish, object and strip key together, from Want through Adopt to Drop.
 * Replacing the generation pointer expires the weak references taken from the old one.
 */
#include "orders/cards/EventButtonSlot.h"

#include "orders/cards/IEventButtonStrip.h"
#include "platform/ui/Button.h"
#include "ui/EventButton.h"

namespace Pebblefen::Orders {

bool EventButtonSlot::Want() {
    if (wanted_) return false;
    wanted_ = true;
    generation_ = std::make_shared<int>(0);
    return true;
}

// The raw pointer is handed out only while the object reference still resolves, since it would
// dangle afterwards.
Ui::EventButton* EventButtonSlot::Get() const { return object_.Get() ? button_ : nullptr; }

void EventButtonSlot::Adopt(Ui::EventButton& button, std::string key, std::function<void()> onClick,
                            std::weak_ptr<void> lifetime) {
    wanted_ = true;
    button_ = &button;
    object_ = button.Owner()->SelfRef();
    key_ = std::move(key);
    button.Owner()->SetActive(true);
    if (auto* b = button.Button.Get()) b->onClick.AddListener(std::move(onClick), std::move(lifetime));
}

void EventButtonSlot::Drop(IEventButtonStrip* strip) {
    wanted_ = false;
    generation_ = std::make_shared<int>(0);  // a button still being made is dropped when it lands
    if (auto* button = Get()) {
        button->Owner()->SetActive(false);
        if (auto* b = button->Button.Get()) b->onClick.RemoveAllListeners();
    }
    // Tests button_ rather than Get(), so the strip is told to release the key even when the
    // object has already gone.
    if (button_ && strip) strip->DestroyEventButton(key_);
    button_ = nullptr;
    object_ = {};
    key_.clear();
}

}  // namespace Pebblefen::Orders

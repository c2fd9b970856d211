#pragma once
// An event's button on the card strip, from the wish to show it to its release. The button counts
// only while its object lives; a button still being made when the wish is dropped (or renewed) is
// destroyed on arrival, which the wish's generation tells.
//
//   if (slot_.Want()) scheduler_->Start(MakeButton(), Async::Lifetime(slot_.Generation()), "...");
//   ...                                          // in MakeButton, once the strip made it:
//   if (generation.expired()) { strip->DestroyEventButton(key); co_return; }
//   slot_.Adopt(*button, key, [this] { ShowEventView(); }, alive_);
//   ...
//   slot_.Drop(strip);                           // the event ended
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Ui {
class EventButton;
}

namespace Pebblefen::Orders {

class IEventButtonStrip;

class EventButtonSlot {
public:
    // Starts a wish for the button: false (and nothing changes) while one stands. A new wish
    // voids the generation of any older one.
    bool Want();
    bool IsWanted() const { return wanted_; }
    // Lives while the current wish stands: a button made under it is wanted when it lands.
    const std::shared_ptr<int>& Generation() const { return generation_; }

    // The button while its object lives.
    Ui::EventButton* Get() const;

    // Takes a button the strip made under `key`: shows it and routes its taps to `onClick` for as
    // long as `lifetime` lives. A wish stands from here on.
    void Adopt(Ui::EventButton& button, std::string key, std::function<void()> onClick, std::weak_ptr<void> lifetime);

    // Ends the wish and the button: hides it, drops its taps and asks the strip (when there is
    // one) to destroy the button it holds under the key.
    void Drop(IEventButtonStrip* strip);

private:
    bool wanted_ = false;
    std::shared_ptr<int> generation_ = std::make_shared<int>(0);
    Ui::EventButton* button_ = nullptr;
    Engine::Ref<Engine::GameObject> object_;
    std::string key_;
};

}  // namespace Pebblefen::Orders

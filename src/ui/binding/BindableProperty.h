#pragma once
// One value of a canvas view (a title, a flag, a progress, a sprite) that tells its subscribers
// when it changes. Writing the value it already holds tells nobody.
//
//   BindableProperty<std::string> Title{"Rewards"};
//   auto unsubscribe = Title.Subscribe([](const std::string& t) { ... });
//   Title.SetValue("Daily rewards");   // the subscriber hears "Daily rewards" before this returns
//
// Subscribers are told from the most recent to the oldest, each with the value held at the
// moment it is called. A subscriber may unsubscribe itself while it is called; one added during
// a notification is not called in that pass; one that writes a new value starts a complete
// nested notification, after which the rest of the outer pass hears the newest value.
//
// The unsubscribe action removes the first entry that is the same callback object: subscribing
// one shared callback twice gives two entries, and each run of an action removes one of them.
// Actions may outlive the property (they then do nothing).
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

namespace Pebblefen::Ui {

// The value a property starts with when none is given: T{}, except an all-zero colour.
template <class T>
struct BindableDefault {
    static T Value() { return T{}; }
};
template <>
struct BindableDefault<Engine::Color> {
    static Engine::Color Value() { return Engine::Color::Clear(); }
};

template <class T>
class BindableProperty {
public:
    using Callback = std::function<void(const T&)>;
    using SharedCallback = std::shared_ptr<const Callback>;
    using Comparer = std::function<bool(const T& current, const T& next)>;

    BindableProperty() : BindableProperty(BindableDefault<T>::Value()) {}
    explicit BindableProperty(T initialValue, Comparer comparer = {})
        : value_(std::move(initialValue)),
          comparer_(comparer ? std::move(comparer) : Comparer([](const T& a, const T& b) { return a == b; })),
          subscribers_(std::make_shared<std::vector<SharedCallback>>()) {}
    BindableProperty(const BindableProperty&) = delete;
    BindableProperty& operator=(const BindableProperty&) = delete;

    const T& Value() const { return value_; }
    void SetValue(T value) {
        if (comparer_(value_, value)) return;
        value_ = std::move(value);
        NotifySubscribers();
    }

    [[nodiscard]] std::function<void()> Subscribe(Callback callback) {
        return Subscribe(std::make_shared<const Callback>(std::move(callback)));
    }
    // A null callback is kept as an empty entry and skipped when notifying.
    [[nodiscard]] std::function<void()> Subscribe(SharedCallback callback) {
        subscribers_->push_back(callback);
        std::weak_ptr<std::vector<SharedCallback>> list = subscribers_;
        return [list, callback] {
            auto entries = list.lock();
            if (!entries) return;
            for (auto it = entries->begin(); it != entries->end(); ++it)
                if (*it == callback) {
                    entries->erase(it);
                    return;
                }
        };
    }

    // Calls every subscriber, last to first, with the value held at the moment of each call.
    void NotifySubscribers() {
        auto entries = subscribers_;
        for (std::size_t i = entries->size(); i-- > 0;) {
            // A subscriber that removed others than itself shortened the list under the walk.
            if (i >= entries->size()) continue;
            SharedCallback callback = (*entries)[i];
            if (!callback || !*callback) continue;
            T current = value_;
            (*callback)(current);
        }
    }

    std::size_t SubscriberCount() const { return subscribers_->size(); }

private:
    T value_;
    Comparer comparer_;
    std::shared_ptr<std::vector<SharedCallback>> subscribers_;
};

}  // namespace Pebblefen::Ui

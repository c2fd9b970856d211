/*
 * Turns device readings into Started, Performed and Canceled calls on named actions, and builds
 * those actions from JSON. The asset hands the devices to its maps; an enabled map updates its
 * actions in order, and each action compares the new reading with the state it kept and raises
 * phases for the difference. Handlers sit in a table shared with their listeners, which hold it
 * weakly, so the table's lifetime stays with the action.
 */
#include "platform/ui/InputActions.h"

#include "platform/base/Guarded.h"
#include "platform/base/Value.h"

namespace Engine {

InputAction::Listener& InputAction::Listener::operator=(Listener&& other) noexcept {
    if (this != &other) {
        Reset();
        table_ = std::move(other.table_);
        id_ = other.id_;
        other.table_.reset();
    }
    return *this;
}

// Empties the entry's function but leaves the entry in place, since Raise may be walking this
// table by index when a handler drops its listener. Once the action is gone the lock fails and
// there is nothing to clear.
void InputAction::Listener::Reset() {
    if (auto table = table_.lock())
        for (auto& e : *table)
            if (e.id == id_) e.fn.reset();  // dropped at the next raise, never called again
    table_.reset();
}

InputAction::InputAction(InputActionMap& map, std::string name, InputActionType type, std::string expectedControl,
                         bool initialStateCheck)
    : map_(&map),
      name_(std::move(name)),
      type_(type),
      expectedControl_(std::move(expectedControl)),
      initialStateCheck_(initialStateCheck) {}

bool InputAction::Enabled() const { return map_->Enabled(); }

InputAction::Listener InputAction::On(Phase phase, Handler handler) {
    const std::uint64_t id = nextId_++;
    handlers_->push_back({id, phase, std::make_shared<Handler>(std::move(handler))});
    return Listener(handlers_, id);
}

void InputAction::Raise(Phase phase) {
    auto table = handlers_;  // a handler may add or drop handlers
    // The count is taken before the first call, so a handler added during this raise waits for the
    // next one. The size is checked again on each step because a handler that disables the map can
    // raise Canceled on this same action, and that inner raise may shrink the table.
    const std::size_t count = table->size();
    for (std::size_t i = 0; i < count && i < table->size(); ++i) {
        if ((*table)[i].phase != phase || !(*table)[i].fn) continue;
        // Holds the function for the length of the call: the handler may reset its own listener,
        // or add one and make the vector reallocate.
        auto fn = (*table)[i].fn;
        Guarded("input action handler", [&] { (*fn)(*this); });
    }
    std::erase_if(*table, [](const Listener::Entry& e) { return !e.fn; });
}

void InputAction::Update(const InputDevices& devices) {
    pressedThisFrame_ = releasedThisFrame_ = false;
    // An action of another type that expects a "Button" control also takes this path.
    if (type_ == InputActionType::Button || expectedControl_ == "Button") {
        bool pressed = false;
        for (const auto& b : bindings_) {
            auto r = devices.Read(b);
            if (r.known && r.pressed) pressed = true;
        }
        // Only edges raise. With two bound controls held, letting one go leaves `pressed` true, so
        // Canceled waits for the second. State is set before raising, so handlers already see it.
        if (pressed && !pressed_) {
            pressed_ = true;
            pressedThisFrame_ = true;
            Raise(Phase::Started);
            Raise(Phase::Performed);
        } else if (!pressed && pressed_) {
            pressed_ = false;
            releasedThisFrame_ = true;
            Raise(Phase::Canceled);
        }
        checkState_ = false;
        return;
    }
    // A value: the first bound control whose device is pressed, else the first one there.
    Vec2 value = value_;
    bool found = false;
    for (const auto& b : bindings_) {
        auto r = devices.Read(b);
        if (!r.known) continue;
        if (!found || r.pressed) value = r.value;
        found = true;
        if (r.pressed) break;
    }
    // With no known control the value falls back to zero, which cancels an action that was away
    // from zero.
    if (!found) value = {};
    const bool changed = value.x != value_.x || value.y != value_.y;
    const bool wasZero = value_.x == 0 && value_.y == 0;
    const bool isZero = value.x == 0 && value.y == 0;
    value_ = value;
    // From (0,0) to (0.5,0) raises Started and Performed, on to (0.7,0) only Performed, and back
    // to (0,0) Performed and Canceled. On the first update after Enable, an initial state check
    // raises Performed even for an unchanged value.
    if (changed || (checkState_ && initialStateCheck_)) {
        if (wasZero && !isZero) Raise(Phase::Started);
        Raise(Phase::Performed);
        if (!wasZero && isZero) Raise(Phase::Canceled);
    }
    checkState_ = false;
}

// Raises Canceled only for a held button; the value path never sets pressed_, so value actions end
// silently here.
void InputAction::Cancel() {
    const bool was = pressed_;
    pressed_ = pressedThisFrame_ = false;
    releasedThisFrame_ = was;
    if (was) Raise(Phase::Canceled);
}

void InputActionMap::Enable() {
    // Enabling twice must not arm the initial state check again.
    if (enabled_) return;
    enabled_ = true;
    for (auto& a : actions_) a->checkState_ = true;
}

void InputActionMap::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    for (auto& a : actions_) a->Cancel();
}

InputAction& InputActionMap::AddAction(std::string name, InputActionType type, std::string expectedControl,
                                       bool initialCheck) {
    actions_.push_back(
        std::make_unique<InputAction>(*this, std::move(name), type, std::move(expectedControl), initialCheck));
    return *actions_.back();
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (auto& a : actions_)
        if (a->Name() == name) return a.get();
    return nullptr;
}

void InputActionMap::Update(const InputDevices& devices) {
    if (!enabled_) return;
    for (auto& a : actions_) {
        a->Update(devices);
        // Disable has already canceled every action, so updating the rest could start them again
        // in a map that is off.
        if (!enabled_) return;  // a handler switched the map off
    }
}

// Reads a map's actions before its bindings, because each binding finds its action by name.
std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view json, const std::string& fileName) {
    const Value root = ParseJson(json, fileName);
    auto asset = std::make_unique<InputActionAsset>();
    asset->name_ = root.GetString("name");
    asset->version_ = static_cast<int>(root.GetInt("version", 0));
    if (const Value* schemes = root.Find("controlSchemes"))
        for (const auto& s : schemes->Items()) asset->controlSchemes_.push_back(s.GetString("name"));
    for (const auto& m : root.At("maps").Items()) {
        const std::string& mapName = m.At("name").Text("name");
        if (mapName.empty()) m.Fail("name", "a map needs a name");
        auto map = std::make_unique<InputActionMap>(mapName);
        for (const auto& a : m.At("actions").Items()) {
            const std::string& actionName = a.At("name").Text("name");
            const std::string type = a.GetString("type", "Value");
            // Fail throws on an unknown type; the value after the comma only gives the expression
            // its type.
            InputActionType kind = type == "Button"  ? InputActionType::Button
                                   : type == "Value" ? InputActionType::Value
                                   : type == "PassThrough"
                                       ? InputActionType::PassThrough
                                       : (a.Fail("type", "unknown action type '" + type + "'"), InputActionType::Value);
            if (actionName.empty() || map->FindAction(actionName)) a.Fail("name", "an action needs a name of its own");
            map->AddAction(actionName, kind, a.GetString("expectedControlType"), a.GetBool("initialStateCheck"));
        }
        if (const Value* bindings = m.Find("bindings"))
            for (const auto& b : bindings->Items()) {
                const std::string& actionName = b.At("action").Text("action");
                auto* action = map->FindAction(actionName);
                if (!action) b.Fail("action", "map '" + mapName + "' has no action '" + actionName + "'");
                action->AddBinding(b.At("path").Text("path"));
            }
        asset->maps_.push_back(std::move(map));
    }
    return asset;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    for (auto& m : maps_)
        if (m->Name() == name) return m.get();
    return nullptr;
}

void InputActionAsset::Enable() {
    for (auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
    for (auto& m : maps_) m->Disable();
}

bool InputActionAsset::AnyEnabled() const {
    for (auto& m : maps_)
        if (m->Enabled()) return true;
    return false;
}

void InputActionAsset::Update(const InputDevices& devices) {
    for (auto& m : maps_) m->Update(devices);
}

}  // namespace Engine

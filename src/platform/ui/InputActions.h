#pragma once
// Input-action maps read from an input asset in JSON: named maps of named actions, each bound to
// device controls by path (InputDevices.h). A map is switched on and off as a whole; an enabled
// button action is started when a bound control goes down, performed with it and canceled when
// the last one goes up (or its map is switched off while it is held); a value action is
// performed whenever its value changes, and once more when its map comes on if it asks for an
// initial state check.
//
//   {"name": "Controls", "version": 1, "maps": [{"name": "Player", "actions": [{"name": "Touch",
//     "type": "Button", "expectedControlType": "Button", "initialStateCheck": false}],
//     "bindings": [{"path": "<Pointer>/press", "action": "Touch"}]}], "controlSchemes": []}
//
// Update() reads the devices once a frame; handlers run there, in the order they were added.
// A handler's Listener removes it when it goes, and outliving the asset is harmless.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/InputDevices.h"

namespace Engine {

class InputActionMap;

enum class InputActionType { Value, Button, PassThrough };

class InputAction {
public:
    using Handler = std::function<void(const InputAction&)>;
    enum class Phase { Started, Performed, Canceled };

    // Removes its handler when destroyed or reset.
    class Listener {
    public:
        Listener() = default;
        Listener(Listener&&) noexcept = default;
        Listener& operator=(Listener&& other) noexcept;
        ~Listener() { Reset(); }
        void Reset();
        explicit operator bool() const { return !table_.expired(); }

    private:
        friend class InputAction;
        struct Entry {
            std::uint64_t id;
            Phase phase;
            std::shared_ptr<Handler> fn;
        };
        using Table = std::vector<Entry>;
        Listener(std::weak_ptr<Table> table, std::uint64_t id) : table_(std::move(table)), id_(id) {}
        std::weak_ptr<Table> table_;
        std::uint64_t id_ = 0;
    };

    InputAction(InputActionMap& map, std::string name, InputActionType type, std::string expectedControl,
                bool initialStateCheck);

    const std::string& Name() const { return name_; }
    InputActionType Type() const { return type_; }
    const std::string& ExpectedControlType() const { return expectedControl_; }
    bool InitialStateCheck() const { return initialStateCheck_; }
    const std::vector<ControlPath>& Bindings() const { return bindings_; }
    void AddBinding(std::string_view path) { bindings_.push_back(ControlPath::Parse(path)); }
    InputActionMap& ActionMap() const { return *map_; }
    bool Enabled() const;

    bool IsPressed() const { return pressed_; }
    // Since the last Update.
    bool WasPressedThisFrame() const { return pressedThisFrame_; }
    // Forgets this frame's press: whoever asks later in the frame sees none (a panel took it).
    void ConsumePress() { pressedThisFrame_ = false; }
    bool WasReleasedThisFrame() const { return releasedThisFrame_; }
    Vec2 ReadVector2() const { return value_; }

    [[nodiscard]] Listener On(Phase phase, Handler handler);
    [[nodiscard]] Listener OnStarted(Handler h) { return On(Phase::Started, std::move(h)); }
    [[nodiscard]] Listener OnPerformed(Handler h) { return On(Phase::Performed, std::move(h)); }
    [[nodiscard]] Listener OnCanceled(Handler h) { return On(Phase::Canceled, std::move(h)); }

private:
    friend class InputActionMap;
    void Update(const InputDevices& devices);
    void Cancel();  // its map goes off
    void Raise(Phase phase);

    InputActionMap* map_;
    std::string name_;
    InputActionType type_;
    std::string expectedControl_;
    bool initialStateCheck_ = false;
    std::vector<ControlPath> bindings_;
    bool pressed_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false, checkState_ = false;
    Vec2 value_;
    std::shared_ptr<Listener::Table> handlers_ = std::make_shared<Listener::Table>();
    std::uint64_t nextId_ = 1;
};

class InputActionMap {
public:
    explicit InputActionMap(std::string name) : name_(std::move(name)) {}
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return name_; }
    bool Enabled() const { return enabled_; }
    void Enable();
    void Disable();

    InputAction& AddAction(std::string name, InputActionType type, std::string expectedControl, bool initialCheck);
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions_; }
    void Update(const InputDevices& devices);

private:
    std::string name_;
    bool enabled_ = false;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

class InputActionAsset {
public:
    // Throws DataError naming the file and line for a map, action or binding it cannot read,
    // and for a binding of an action its map lacks.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json, const std::string& fileName);

    const std::string& Name() const { return name_; }
    int Version() const { return version_; }
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return maps_; }
    const std::vector<std::string>& ControlSchemes() const { return controlSchemes_; }
    InputActionMap* FindActionMap(std::string_view name) const;

    void Enable();
    void Disable();
    bool AnyEnabled() const;
    // Reads the devices for every enabled map; handlers run here.
    void Update(const InputDevices& devices);

private:
    std::string name_;
    int version_ = 0;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<std::string> controlSchemes_;
};

}  // namespace Engine

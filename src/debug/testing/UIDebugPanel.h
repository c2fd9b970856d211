#pragma once
// The developer panel: one button per developer hook of a view (labelled from the hook's name,
// "SpawnParticle": "Spawn Particle"), then every start-up hook run once. The hooks are a table
// a view type registers with the panel instead of marks on its methods.
//
// Template fields: "ButtonTemplate" (the address of the button copied for each hook).
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Pebblefen::Debug {

struct DebugHook {
    enum class Kind { Method, Init };
    std::string Name;  // the hook's name in the view's code
    Kind HookKind = Kind::Method;
    std::function<void()> Call;
};

class UIDebugPanel : public Engine::Component {
public:
    // "NextMood": "Next Mood"; a blank before every capital that does not start a word.
    static std::string ButtonLabel(const std::string& methodName);

    // Makes the buttons of the view's method hooks, in table order, then runs its start-up hooks
    // in order; a failing start-up hook ends the start (the later ones do not run).
    void Populate(const std::vector<DebugHook>& hooks);

    std::string ButtonTemplate = "Templates/Views/DebugButton";
};

}  // namespace Pebblefen::Debug

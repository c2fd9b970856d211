#pragma once
// The season pass's plain end window, for a player with nothing left to claim: it says the pass
// has ended; closing, by its button or a tap on the overlay, runs the data's OnClose (the pass's
// clearing) first, once.
//
// Template fields: "CloseButton" (also an "OkButton" when the layout has one).
#include <any>
#include <functional>

#include "platform/engine/Ref.h"
#include "ui/SignalView.h"

namespace Pebblefen::Achievements {

class GlimmercupPassEventEndView : public Ui::SignalView {
public:
    void Start() override;
    void Close() override;

    Engine::Ref<Engine::GameObject> CloseButton, OkButton;

protected:
    void SetData(const std::any& data) override;

private:
    std::function<void()> onClose_;
};

// The season pass's start window, shown once per pass when its definition names it: its content
// is the layout; a tap on its button closes it.
//
// Template fields: "CloseButton", "OkButton".
class GlimmercupPassEventStartView final : public Ui::SignalView {
public:
    void Start() override;

    Engine::Ref<Engine::GameObject> CloseButton, OkButton;

protected:
    void SetData(const std::any&) override {}
};

}  // namespace Pebblefen::Achievements

#pragma once
// The game's unlock splash ("New item!", "Producer Upgrade!"): one default timeline and the
// world's green behind it. Splashes live in a pool made from the template "pnlFancyUnlockView";
// a closed splash goes back to it (its animations cancelled), and the next one handed out
// starts as new.
//
// Template fields: those of every splash (txtTitle, txtDescription, pnlDescription, imgSubject,
// btnClose, rootCanvasGroup, imgBackground, descBackgroundColor) and "defaultFancyUnlockAnim"
// (the default timeline's object).
#include <memory>
#include <string>

#include "framework/ui/AbstractFancyUnlockView.h"
#include "platform/di/MemoryPool.h"

namespace Pebblefen::Ui {

enum class FancyUnlockType { Default = 0 };
std::string ToString(FancyUnlockType type);

class FancyUnlockView final : public Framework::Ui::AbstractFancyUnlockView {
public:
    using Pool = Di::MemoryPool<FancyUnlockView>;

    void Construct(std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<Framework::Ui::AnimationManager> animationManager,
                   std::shared_ptr<Engine::Tweener> tweener);
    // The pool it came from, which takes it back when it closes.
    void SetPool(std::weak_ptr<Pool> pool) { pool_ = std::move(pool); }

    using Framework::Ui::AbstractFancyUnlockView::SetupUnlock;
    Framework::Ui::PlayableDirectorController* SetupUnlock(
        FancyUnlockType type, const std::string& title, const std::string& description, const std::string& sprite,
        Engine::Color background, Framework::Ui::PlayableDirectorController::Parameters parameters);
    Framework::Ui::PlayableDirectorController* SetupUnlock(
        const std::string& title, const std::string& description, const std::string& sprite, Engine::Color background,
        Framework::Ui::PlayableDirectorController::Parameters parameters);

    Engine::Color ActiveWorldColor() const override { return SplashBackgroundColor; }
    void Destroy() override;
    // The pool hands it out.
    void OnSpawned() { Reinitialize(); }

    Engine::Ref<Engine::TimelinePlayer> defaultFancyUnlockAnim;
    Engine::Color SplashBackgroundColor{0.1089f, 0.415f, 0.0685f, 1};

protected:
    void SetDirectors() override;

private:
    std::weak_ptr<Pool> pool_;
};

}  // namespace Pebblefen::Ui

#pragma once
// An unlock splash: a full-screen announcement around a timeline. When the display queue shows
// it, it fades in over 0.3 s and then plays the timeline of its unlock type; taps count only once
// it is fully shown (the timeline's controller decides what a tap does). TapToClose fades it out
// over 0.3 s and then closes it: it leaves the queue (and, marked DestroyOnClose, is destroyed or
// pooled), the controller hides and HideAction runs. A hide from outside does the same at once.
// Either way the close runs once per showing, however the requests overlap. Showing it again
// (a view queued over it brings it back on top) starts the fade and the timeline over.
//
// The game's splash supplies the timelines (SetDirectors) and its world colour.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/ui/AbstractQueuedView.h"
#include "framework/ui/IFancyUnlockView.h"
#include "framework/ui/PlayableDirectorController.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
class TimelinePlayer;
class Tweener;
}  // namespace Engine

namespace Pebblefen::Framework::Ui {

class AnimationManager;

class AbstractFancyUnlockView : public Framework::Ui::AbstractQueuedView,
                                public IFancyUnlockView,
                                public Engine::IPointerDownHandler,
                                public Engine::IPointerUpHandler {
public:
    static constexpr double FadeSeconds = 0.3;

    void Constructor(std::shared_ptr<AnimationManager> animationManager, std::shared_ptr<Engine::Tweener> tweener);

    // Fills the splash for the timeline of `type`; returns that timeline's controller, if any.
    PlayableDirectorController* SetupUnlock(const std::string& type, const std::string& title,
                                            const std::string& description, const std::string& sprite,
                                            Engine::Color background,
                                            PlayableDirectorController::Parameters parameters);

    void Show() override;
    void Hide() override;

    std::uint64_t AddTapAction(TapListener listener) override { return tapAction_.AddListener(std::move(listener)); }
    void RemoveTapAction(std::uint64_t id) override { tapAction_.RemoveListener(id); }
    bool IsClosing() const override { return isClosing_; }
    void SetClosing(bool closing) { isClosing_ = closing; }
    void TapToClose() override;

    std::uint64_t AddHideAction(std::function<void()> action) { return hideAction_.AddListener(std::move(action)); }
    void RemoveHideAction(std::uint64_t id) { hideAction_.RemoveListener(id); }
    std::uint64_t AddShowAction(std::function<void()> action) { return showAction_.AddListener(std::move(action)); }
    void RemoveShowAction(std::uint64_t id) { showAction_.RemoveListener(id); }
    std::uint64_t AddAnimEnded(std::function<void()> action) { return animEnded_.AddListener(std::move(action)); }

    virtual Engine::Color ActiveWorldColor() const = 0;

    // The timeline's first frame shows; it plays once the fade-in ends.
    bool IsActive() const { return active_; }
    const std::string& UnlockType() const { return unlockType_; }
    Engine::TimelinePlayer* CurrentTimeline() const;
    float Opacity() const;
    // A finger lifted at `position`: raised as a tap only while the splash is shown and fully opaque.
    void ScreenTap(Engine::Vec2 position);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerDown(Engine::PointerEventData&) override {}
    void OnPointerUp(Engine::PointerEventData& e) override { ScreenTap(e.position); }

    // Template fields.
    Engine::Ref<Engine::Text> txtTitle, txtDescription;
    Engine::Ref<Engine::GameObject> pnlDescription;
    Engine::Ref<Engine::Image> imgSubject;
    Engine::Ref<Engine::Button> btnClose;
    Engine::Ref<Engine::CanvasGroup> rootCanvasGroup;
    Engine::Ref<Engine::Image> imgBackground;
    Engine::Color descBackgroundColor{1, 1, 1, 1};

protected:
    virtual void SetDirectors() = 0;
    virtual void PreShow() {}
    virtual void PostShow() {}
    // The pool hands the splash out again: back to its state of a fresh one.
    virtual void Reinitialize();
    void AddDirector(const std::string& type, Engine::Ref<Engine::TimelinePlayer> timeline) {
        directors_[type] = std::move(timeline);
    }
    AnimationManager* Animations() const { return animationManager_.get(); }

private:
    PlayableDirectorController* ControllerOf(Engine::TimelinePlayer& timeline) const;
    void HideAllTimelines();
    void ActivateAnim();
    void CheckEnded(Engine::TimelinePlayer& timeline);
    void Fade(float to, std::function<void()> then);
    void SetOpacity(float alpha);
    void SetDescriptionBackground(Engine::Color color);
    // Leaves the queue, hides the controller and raises HideAction; once per showing.
    void FinishClose();

    std::shared_ptr<AnimationManager> animationManager_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::map<std::string, Engine::Ref<Engine::TimelinePlayer>> directors_;
    std::string unlockType_;
    Engine::UiEvent<> hideAction_, showAction_, animEnded_;
    Engine::UiEvent<Engine::Vec2> tapAction_;
    bool isClosing_ = false;
    bool active_ = false;
    bool closed_ = false;
};

}  // namespace Pebblefen::Framework::Ui

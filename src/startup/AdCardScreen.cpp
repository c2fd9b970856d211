/*
 * Puts an ad's card on screen from a template and returns a handle through which the caller
 * updates the countdown and closes it, while clicks on the close button go back to the caller's
 * callback.
 */
#include "startup/AdCardScreen.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Startup {

namespace {

// Owns the view on screen: dropping the last pointer to the card destroys the view, so the caller
// must keep the pointer while the ad plays.
class Card final : public Backend::IAdCard {
public:
    Card(Engine::Runtime& runtime, Engine::GameObject& view) : runtime_(runtime), view_(view.SelfRef()) {}
    ~Card() override { Close(); }

    void ShowRemaining(double seconds) override {
        // Rounded up, so 4.2 seconds reads "5 s" and 0 appears once no time is left.
        Set("Countdown", "Reward in " + std::to_string(static_cast<int>(std::ceil(seconds))) + " s");
    }
    void ShowWatched() override {
        Set("Countdown", "Reward earned!");
        Set("btnClose/Label", "Collect reward");
    }
    void Close() override {
        // Makes a second call harmless, as when the destructor follows an explicit Close.
        if (!view_.Get()) return;
        runtime_.Destroy(*view_.Get());
        view_ = {};
    }
    // A closed view, a missing path or an object without a Text is skipped silently.
    void Set(const char* path, const std::string& text) {
        if (auto* view = view_.Get())
            if (auto* o = view->Find(path))
                if (auto* t = o->GetComponent<Engine::Text>()) t->text = text;
    }

private:
    Engine::Runtime& runtime_;
    Engine::Ref<Engine::GameObject> view_;
};

}  // namespace

std::shared_ptr<Backend::IAdCard> AdCardScreen::Present(const Ad& ad, std::function<void()> onClose) {
    auto& view = runtime_.Scenes().Instantiate(Template, nullptr);
    // Keeps the card on screen when another scene loads during the ad.
    runtime_.Scenes().DontDestroyOnLoad(view);
    auto card = std::make_shared<Card>(runtime_, view);
    card->Set("Card/Network", ad.networkName + " · " + ad.creativeIdentifier);
    card->ShowRemaining(ad.seconds);
    // The button's listener lives in the view that the card owns; a shared pointer there would
    // keep the card alive through its own view.
    std::weak_ptr<Card> weak = card;
    if (auto* close = view.Find("btnClose"))
        if (auto* button = close->GetComponent<Engine::Button>())
            button->onClick.AddListener([weak, onClose] {
                // A click doesn't close the card itself; that is left to onClose.
                if (!weak.lock()) return;
                onClose();
            });
    return card;
}

}  // namespace Pebblefen::Startup

#pragma once
// Small components the feature templates place: each does one thing, told beside it. The
// features that place them decide when.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
template <class X, class... Args>
class Factory;
}
namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Pebblefen::Ui {

class AudioClips;

// A radial progress dial: the image's fill is the progress. Template field: "progress".
class ProgressDial final : public Engine::Component {
public:
    // 0 to 1; outside values are clamped.
    void SetProgress(float progress);
    Engine::Ref<Engine::Image> progress;
};

// A world speech bubble showing one icon, which stays upright whatever its parent does. Made
// by its factory from a copy of "Templates/SpeechBubble" with the icon's sprite.
// Template field: "Icon".
class SpeechBubble final : public Engine::Component {
public:
    using Factory = Di::Factory<SpeechBubble, std::shared_ptr<Engine::Sprite>>;
    static constexpr const char* Template = "Templates/SpeechBubble";
    // The factory's sprite, put into the icon before the copy's first frame.
    void OnSpawned(const std::shared_ptr<Engine::Sprite>& icon);
    void LateUpdate() override;
    void Destroy();
    Engine::Ref<Engine::Image> Icon;
};

// The celebration overlay: Begin shows the text and the canvas and restarts the canvas's
// animations, Clear hides both. Template fields: "Canvas", "Text", "TextMesh".
class VictoryEffect final : public Engine::Component {
public:
    static constexpr const char* RestartTrigger = "Restart";
    void Begin();
    void Clear();
    void ShowText(const std::string& text);
    Engine::Ref<Engine::GameObject> Canvas;
    Engine::Ref<Engine::CanvasGroup> Text;
    Engine::Ref<Engine::Text> TextMesh;
};

// The daily challenge's info button: a swish when pressed.
class DailyChallengeInfoButton final : public Engine::Component {
public:
    void Construct(std::shared_ptr<AudioClips> audioClips) { audioClips_ = std::move(audioClips); }
    void OnInfoClicked();

private:
    std::shared_ptr<AudioClips> audioClips_;
};

// The icon of a world interaction point, read by the foraged-item spawner. Field: "Icon".
class InteractionPointIcon final : public Engine::Component {
public:
    Engine::Ref<Engine::Image> Icon;
};

// The "new" marks of an avatar-customisation item. Fields: "BadgeImage", "NewPaletteImage".
class NewBadge final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> BadgeImage;
    Engine::Ref<Engine::GameObject> NewPaletteImage;
};

// One currency amount of a list: its icon and quantity. Fields: "Icon", "Quantity".
class CurrencyItemView final : public Engine::Component {
public:
    void SetData(const std::string& iconSprite, int quantity);
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Text> Quantity;
};

// A progress fill in a template. Field: "Fill" (a filled image).
class PawProgress final : public Engine::Component {
public:
    void SetFillAmount(float fill);
    float FillAmount() const { return fill_; }
    Engine::Ref<Engine::Image> Fill;

private:
    float fill_ = 0;
};

}  // namespace Pebblefen::Ui

#pragma once
// The older season popup, for a collection without popup templates of its own: the collection's
// title, two captions, the start or end picture on its background and one button. Every close
// runs the close action handed in (the tutorial's, at the start), then closes.
//
// Template ("Templates/Views/CollectionsPopupView"): "TitleLabel", "Caption1Label",
// "Caption2Label", "ButtonLabel" (texts), "BackgroundImage", "IconImage", "Button", "Burst".
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "collections/CollectionsStagePopupView.h"
#include "platform/engine/Ref.h"
#include "ui/SignalView.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Pebblefen::Collections {

class CollectionsPopupView final : public Ui::SignalView {
public:
    // Shown before data arrives.
    std::string Title = "A Memorable Start";
    std::string Caption1 = "Help Diveva piece her memories back together!";
    std::string Caption2 = "Collect memory shards!";
    std::string ButtonText = "START!";
    std::string BackgroundSprite, Icon;
    bool ShowBurst = false;

    Engine::Ref<Engine::Text> TitleLabel, Caption1Label, Caption2Label, ButtonLabel;
    Engine::Ref<Engine::Image> BackgroundImage, IconImage;
    Engine::Ref<Engine::GameObject> Button, Burst;

    void Start() override;
    void ButtonClick();
    void Close() override;

protected:
    void SetData(const std::any& data) override;

private:
    void Refresh();

    std::function<void()> onClose_;
};

}  // namespace Pebblefen::Collections

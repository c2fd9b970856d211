#pragma once
// The popups that greet a collection season and announce its end, built from the collection's
// own templates (StartPopupPrefabName, EndPopupPrefabName): the template carries the pictures and
// texts; the data may replace the title. The close action runs once per setting of data, when the
// popup's button closes it; a popup opened without a title keeps its template's.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Ref.h"
#include "tutorial/definitions/features/ICollectionsIntro.h"
#include "ui/binding/BindableProperty.h"
#include "ui/binding/BindableSignalView.h"

namespace Engine {
class Text;
}

namespace Pebblefen::Collections {

using CollectionsPopupViewData = Tutorial::CollectionsPopupViewData;

class CollectionsStagePopupView : public Ui::BindableSignalView {
public:
    Engine::Ref<Engine::Text> TitleText;
    Engine::Ref<Engine::GameObject> CloseButton;
    Ui::BindableProperty<std::string> Title;

    void Start() override;
    // The popup's button: runs the close action (once), then closes.
    void ClosePopup();

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override;

private:
    std::function<void()> onClose_;
    bool titleSet_ = false;
};

class CollectionsStartPopupView final : public CollectionsStagePopupView {};
class CollectionsEndPopupView final : public CollectionsStagePopupView {};

}  // namespace Pebblefen::Collections

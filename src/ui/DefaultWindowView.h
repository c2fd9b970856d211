#pragma once
// The standard window chrome most popups wrap their content in: a titled window with an
// optional description, a scroll area and a close button. Its close button closes the view
// the chrome wraps (its parent in the declarative tree), which must be a queued view.
//
// Template (children bound by name): "Window" (the window's rect), "Window/Title" (Text),
// "Window/btnClose" (Button); optional "Window/Description" (Text, shown when there is a
// description) and "Window/Scroll" (ScrollRect). Template fields: "WindowWidth",
// "WindowHeight", "ScrollHeight", "WindowDescriptionFontSize", "DisableScroll", "ScrollOffset"
// ([left, right, top, bottom]), "WindowTitle", "WindowDescription", and the signal view's.
#include <any>
#include <string>

#include "platform/ui/LayoutGroup.h"
#include "ui/SignalView.h"

namespace Pebblefen::Ui {

class DefaultWindowView : public SignalView {
public:
    // Closes the view the chrome wraps.
    virtual void CloseButton();
    // For markup expressions.
    static bool And(bool a, bool b) { return a && b; }

    int WindowWidth = 0;
    int WindowHeight = 0;
    int ScrollHeight = 0;
    int WindowDescriptionFontSize = 0;
    bool DisableScroll = false;
    Engine::RectOffset ScrollOffset;
    std::string WindowTitle;
    std::string WindowDescription;
    bool HasDescription = false;

protected:
    void Initialize() override;
    // The wrapped content takes its data itself.
    void SetData(const std::any&) override {}
    // Writes the fields into the chrome's children.
    virtual void Refresh();
};

}  // namespace Pebblefen::Ui

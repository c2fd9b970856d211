#pragma once
// A line or block of text in its rectangle, drawn in the UI font (DejaVu Sans, or its bold).
// fontSize is in canvas units, so text scales with the canvas.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace Engine {

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
public:
    Text() { color = Color::Black(); }
    std::string text;
    float fontSize = 36;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines at the rectangle's width; otherwise one line that may overflow

    void Draw(Painter& painter, const UiElement& element) override;
};

}  // namespace Engine

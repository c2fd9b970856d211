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
    // The text's "<color=#…>" tags colour their runs (RichText.h); off, they show as written.
    bool richText = false;
    // A rim around the letters, in canvas units (0: none), so light text reads on a light
    // background. It fades with the text.
    float outlineWidth = 0;
    Color outlineColor = Color::Black();

    void Draw(Painter& painter, const UiElement& element) override;

    // The size the text takes unwrapped, in canvas units: its widest line and all its lines,
    // from the UI font's metrics (an average advance of 0.62 em, 0.69 em bold; lines of 1.17 em).
    // Labels grow to it (SettingsView::FitToText). Colour tags of rich text take no room.
    Vec2 PreferredSize() const;
};

}  // namespace Engine

// A text's rim: eight copies around it in the rim colour, drawn before the text, fading with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Painter.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace {

// One recorded DrawText call; richText is the style's flag, telling whether tags in the text were
// to be read.
struct TextCall {
    std::string text;
    Rect screen;
    Color color;
    bool richText = false;
};

// Keeps text calls in the order they are drawn and ignores other drawing. It refers to the sprite
// library without owning it, so the library must outlive it.
struct TextRecorder : Painter {
    SpriteLibrary& sprites;
    std::vector<TextCall> texts;
    explicit TextRecorder(SpriteLibrary& s) : sprites(s) {}
    void FillRect(const Rect&, Color) override {}
    void DrawTexture(const Texture&, const Rect&, const Rect&, Color, const DrawOptions&) override {}
    void DrawText(const std::string& text, const TextStyle& style, const Rect& screen, Color color) override {
        texts.push_back({text, screen, color, style.richText});
    }
    void SetClip(const std::optional<Rect>&) override {}
    std::shared_ptr<Sprite> SpriteAt(const std::string& address) override { return sprites.Get(address); }
};

class TextOutline : public UiTest::UiFixture {
protected:
    TextRecorder painter{sprites};
    // The fields are spliced in right after the component's type, so they must begin with a comma.
    // Recorded calls are not cleared here, so the counts in the tests rely on one call per test.
    Text& DrawLabel(const std::string& fields) {
        Load(
            UiTest::CanvasScene("      - {name: Label, rect: {anchor: [0, 1], pivot: [0, 1], size: [400, 100]}, "
                                "components: [{type: Text" +
                                fields + "}]}\n"));
        for (auto& e : ui.Frame().Elements()) e.graphic->Draw(painter, e);
        return *Obj("Canvas/Label").GetComponent<Text>();
    }
};

TEST_F(TextOutline, NoWidthDrawsTheTextOnce) {
    DrawLabel(", text: Lucky!, color: \"#FFFFFF\"");
    ASSERT_EQ(painter.texts.size(), 1u);
    EXPECT_EQ(painter.texts[0].text, "Lucky!");
}

TEST_F(TextOutline, TheRimIsEightShiftedCopiesUnderTheText) {
    // The text's alpha is 0x80, about half, while the rim colour is given as opaque; the rim must
    // take on the text's alpha.
    DrawLabel(", text: Lucky!, color: \"#FFFFFF80\", outlineWidth: 3, outlineColor: \"#000000\"");
    ASSERT_EQ(painter.texts.size(), 9u);
    const TextCall& text = painter.texts.back();
    EXPECT_EQ(text.color.r, 1.0f);
    int around = 0;
    // Stops one short of the end, because the last call is the text itself.
    for (std::size_t i = 0; i + 1 < painter.texts.size(); ++i) {
        const TextCall& rim = painter.texts[i];
        EXPECT_EQ(rim.color.r, 0.0f);
        EXPECT_NEAR(rim.color.a, text.color.a, 0.01f) << "the rim fades with the text";
        const float dx = rim.screen.x - text.screen.x, dy = rim.screen.y - text.screen.y;
        EXPECT_TRUE(dx != 0 || dy != 0);
        // The extra 0.01 over the width of 3 leaves room for float rounding.
        EXPECT_LE(std::abs(dx), 3.01f);
        EXPECT_LE(std::abs(dy), 3.01f);
        ++around;
    }
    EXPECT_EQ(around, 8);
}

TEST_F(TextOutline, RichTextTagsColourOnlyTheTextNotItsRim) {
    DrawLabel(", text: \"<color=#FF0000>+25</color>\", richText: true, outlineWidth: 2");
    ASSERT_EQ(painter.texts.size(), 9u);
    // The rim copies get the text with its tags removed and rich text off, so the red tag cannot
    // replace the rim colour. Only the last call, the text itself, still reads tags.
    EXPECT_EQ(painter.texts[0].text, "+25");
    EXPECT_FALSE(painter.texts[0].richText);
    EXPECT_TRUE(painter.texts.back().richText);
}

}  // namespace

#include "ui/ScrollText.h"

#include <utility>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Ui {

namespace {

// Split at every space; empty words are kept ("a  b" is "a", "", "b").
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string::size_type start = 0;
    for (;;) {
        const auto space = text.find(' ', start);
        words.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) return words;
        start = space + 1;
    }
}

// Frame times add up in binary fractions and the interval is a float; a step due "now" must not
// slip to the next frame.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

void ScrollText::SetTargetText(std::optional<std::string> target) {
    const bool changed = target != targetText_;
    targetText_ = std::move(target);
    if (changed && started_) StartReveal();
}

void ScrollText::SkipScroll() {
    if (!targetText_) return;
    text = *targetText_;
    // Past the last word, so the reveal under way shows nothing more and completes at its next
    // step (whatever the text: one word, no visible character, or none at all).
    scrollIndex = static_cast<int>(TargetWords.size());
}

void ScrollText::Awake() {
    Text::Awake();
    targetText_ = std::string();
}

void ScrollText::Start() {
    Text::Start();
    started_ = true;
    StartReveal();
}

void ScrollText::Update() {
    Text::Update();
    if (!revealing_) return;
    // One step per frame at most; each wait starts from the frame of the step before it.
    const double now = GetRuntime().GetTime().time;
    if (now + kTimeTolerance < nextStepAt_) return;
    ++scrollIndex;
    Step();
    nextStepAt_ = now + scrollInterval;
}

void ScrollText::StartReveal() {
    revealing_ = false;
    if (!targetText_) return;
    scrollIndex = 0;
    text.clear();
    TargetWords = SplitWords(*targetText_);
    revealing_ = true;
    Step();
    nextStepAt_ = GetRuntime().GetTime().time + scrollInterval;
}

void ScrollText::Step() {
    if (scrollIndex < static_cast<int>(TargetWords.size())) {
        text += TargetWords[static_cast<std::size_t>(scrollIndex)];
        text += ' ';
        return;
    }
    revealing_ = false;
    if (OnTextComplete) OnTextComplete();
}

namespace {
[[maybe_unused]] const bool registered = [] {
    auto b = Engine::ComponentRegistry::Global().Register<ScrollText>("ScrollText");
    Engine::Graphic::AddFields(b);
    b.Field("fontSize", static_cast<float ScrollText::*>(&ScrollText::fontSize))
        .Field("wrap", static_cast<bool ScrollText::*>(&ScrollText::wrap))
        .Field("scrollInterval", &ScrollText::scrollInterval);
    return true;
}();
}  // namespace

}  // namespace Pebblefen::Ui

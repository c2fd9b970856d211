#pragma once
// A label that reveals its text word by word (the tutorial's text box): each step shows one
// more word followed by a space, one step every scrollInterval seconds of game time, and when
// every word is shown OnTextComplete runs. The revealed text thus ends with one space.
//
//   auto& box = object.AddComponent<ScrollText>();
//   box.OnTextComplete = [&] { ShowContinueArrow(); };
//   box.SetTargetText("Welcome to the cafe!");   // a reveal starts (or, before Start, at Start)
//   box.SkipScroll();                            // all of it now; completes at the next step
//
// Setting a new text while a reveal runs replaces that reveal: the earlier one ends without
// completing, and the new one starts from its first word.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Text.h"

namespace Pebblefen::Ui {

class ScrollText : public Engine::Text {
public:
    static constexpr float kDefaultScrollInterval = 0.06f;

    std::vector<std::string> TargetWords;  // the words of the reveal under way
    int scrollIndex = 0;                   // the next word
    float scrollInterval = kDefaultScrollInterval;
    std::function<void()> OnTextComplete;

    // The full text; absent until set. Setting it after Start starts a reveal; an absent text
    // stops the reveal under way without completing it.
    const std::optional<std::string>& TargetText() const { return targetText_; }
    void SetTargetText(std::optional<std::string> target);

    // Shows the whole text at once; the reveal under way ends at its next step and completes.
    void SkipScroll();
    bool IsRevealing() const { return revealing_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void StartReveal();
    // Shows the word at scrollIndex, or completes when every word is shown.
    void Step();

    std::optional<std::string> targetText_;
    bool started_ = false;
    bool revealing_ = false;
    double nextStepAt_ = 0;  // game time at which the next step is due
};

}  // namespace Pebblefen::Ui

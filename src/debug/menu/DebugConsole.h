#pragma once
// The debug menu's text console: lines printed by the items that report into it.
//
// Template fields: "consoleText" (the text that shows the console).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Debug {

class DebugConsole : public Engine::Component {
public:
    // Appends a line break and `text` (a first line on an empty console starts with the break).
    void Print(const std::string& text);
    void Clear();
    const std::string& Contents() const { return text_; }

    Engine::Ref<Engine::Text> consoleText;

private:
    void Show();
    std::string text_;
};

}  // namespace Pebblefen::Debug

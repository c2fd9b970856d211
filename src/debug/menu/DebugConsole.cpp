/*
 * Keeps the whole console text in a string and copies it to the text component after every change,
 * so printing works without one.
 */
#include "debug/menu/DebugConsole.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Debug {

PF_COMPONENT(DebugConsole, "DebugConsole", .Field("consoleText", &DebugConsole::consoleText));

void DebugConsole::Print(const std::string& text) {
    text_ += "\n" + text;
    Show();
}

void DebugConsole::Clear() {
    text_.clear();
    Show();
}

void DebugConsole::Show() {
    if (auto* t = consoleText.Get()) t->text = text_;
}

}  // namespace Pebblefen::Debug

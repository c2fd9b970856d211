/*
 * Runs the action, if one is set, before closing or hiding the menu.
 */
#include "debug/menu/DebugActionItem.h"

namespace Pebblefen::Debug {

void DebugActionItem::Invoke() {
    if (action_) action_();
    if (after_ == After::Close) CloseMenu();
    if (after_ == After::Hide) HideMenu();
}

}  // namespace Pebblefen::Debug

#pragma once
// The device's share sheet: hands a text to another app the player picks.
#include <string>

namespace Pebblefen::Core {

class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    virtual void ShareText(const std::string& text, bool showDialog, const std::string& shareDialogBoxText) = 0;
};

}  // namespace Pebblefen::Core

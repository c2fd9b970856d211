#pragma once
// The share sheet a player sends a text through (a friend code to a chat app). This desktop has
// no apps to hand it to: the sheet logs what would be shared, under its dialog title, and puts the
// text on the clipboard, so the player can paste it wherever they like.
#include <string>

namespace Engine {

class IClipboard;

class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    virtual void Share(const std::string& text, const std::string& dialogTitle) = 0;
};

class CopyingShareSheet final : public IShareSheet {
public:
    explicit CopyingShareSheet(IClipboard& clipboard) : clipboard_(clipboard) {}
    void Share(const std::string& text, const std::string& dialogTitle) override;
    const std::string& LastShared() const { return lastShared_; }

private:
    IClipboard& clipboard_;
    std::string lastShared_;
};

}  // namespace Engine

#pragma once
// The system clipboard: text a player copies (an id to paste into a support mail). In a window
// the text goes to the desktop's clipboard through SDL; a headless run keeps it here, so tests
// and automation read back what a player would paste.
#include <string>

namespace Engine {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
};

class Clipboard final : public IClipboard {
public:
    // `system`: also hand the text to the desktop's clipboard (a window).
    explicit Clipboard(bool system = false) : system_(system) {}
    void SetText(const std::string& text) override;
    // The last text set here (the desktop's may have changed since).
    std::string GetText() const override { return text_; }

private:
    bool system_;
    std::string text_;
};

}  // namespace Engine

#pragma once
// Gets pictures ready before they are first drawn: a window's display decodes each one and
// uploads it to its renderer at once (while a loading screen shows, say), so the frame that
// first draws it does neither. A headless display draws nothing until a screenshot asks for a
// frame, so it prepares nothing.
namespace Engine {

class Texture;

class IPictureUploads {
public:
    virtual ~IPictureUploads() = default;
    // The display may let the texture's decoded pixels go once its renderer holds them.
    virtual void Prepare(Texture& texture) = 0;
};

}  // namespace Engine

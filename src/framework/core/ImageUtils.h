#pragma once
// The pixel size of an image, read from its header: BMP, GIF (87a and 89a), PNG, and JPEG with a
// baseline frame. Only the header is read, from the stream's current position.
#include <istream>

#include "platform/engine/Math.h"

namespace Pebblefen::Framework::Core {

class ImageUtils {
public:
    static constexpr const char* UnknownFormat = "Could not recognize image format.";

    // (width, height). Throws std::invalid_argument UnknownFormat for anything else (a
    // progressive JPEG included), and std::runtime_error when the data ends inside the header.
    static Engine::Vec2 GetDimensions(std::istream& binaryReader);
};

}  // namespace Pebblefen::Framework::Core

#pragma once
// The streamed world sprites, as the late-binding atlas requests reach them: world cluster and
// overlap atlases are not loaded by address but handed over by their stream.
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/SpriteAtlas.h"

namespace Pebblefen::Ui {

class IDynamicSpriteManager {
public:
    using AtlasCallback = std::function<void(std::shared_ptr<Framework::Ui::SpriteAtlas>)>;
    virtual ~IDynamicSpriteManager() = default;
    // True when a stream takes the request and will answer it.
    virtual bool TryBindAtlasRequest(const std::string& atlasName, AtlasCallback callback) = 0;
    // A one-line account of the streams, for error reports.
    virtual std::string DescribeState() const = 0;
};

}  // namespace Pebblefen::Ui

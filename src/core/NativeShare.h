#pragma once
// Shares a text through the device's share sheet (the social feed's share button). A device
// without one (the desktop build) binds no IShareSheet: sharing then logs a warning and does
// nothing.
#include <memory>
#include <string>

#include "core/IShareSheet.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Pebblefen::Core {

class NativeShare final : public Di::IInitializable {
public:
    using Deps = Di::Deps<Di::Optional<IShareSheet>>;
    explicit NativeShare(Di::Optional<IShareSheet> sheet);

    // Takes the share sheet into use.
    void Initialize() override;
    void ShareText(const std::string& text, bool showDialog = true,
                   const std::string& shareDialogBoxText = "Select App To Share With");

private:
    std::shared_ptr<IShareSheet> available_;
    std::shared_ptr<IShareSheet> sharing;
};

}  // namespace Pebblefen::Core

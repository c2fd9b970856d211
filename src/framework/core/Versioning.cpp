/*
 * Reads the build number from a file in the content folder and joins it with the app and asset
 * versions into the version texts. The injected constructor takes the folder and the app version
 * from the engine services and delegates to the other one. InitBuildNumber stores the number that
 * PlayerVersion reads, and GetVersionText builds on PlayerVersion.
 */
#include "framework/core/Versioning.h"

#include <stdexcept>
#include <utility>

#include "framework/core/BuildHelper.h"
#include "platform/base/Log.h"
#include "platform/content/ContentSystem.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/WebRequests.h"

namespace Pebblefen::Framework::Core {

namespace {
std::string Trim(const std::string& text) {
    constexpr const char* kSpace = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kSpace);
    // Text of white space alone ends here; substr would throw std::out_of_range for a start of
    // npos.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(kSpace);
    // For " 317\n" first is 1 and last is 3, which gives the three characters "317".
    return text.substr(first, last - first + 1);
}

// Runs while the delegating constructor's arguments are made, before any constructor body, so the
// null check has to sit here, ahead of the call.
std::filesystem::path ContentRootOf(const std::shared_ptr<Engine::ContentSystem>& content) {
    if (!content) throw std::invalid_argument("Versioning needs the content system");
    return content->ContentRoot();
}

std::string AppVersionOf(const std::shared_ptr<Engine::DeviceInfo>& device) {
    if (!device) throw std::invalid_argument("Versioning needs the device facts");
    return device->AppVersion();
}
}  // namespace

Versioning::Versioning(std::shared_ptr<Engine::WebRequests> requests, std::shared_ptr<Engine::ContentSystem> content,
                       std::shared_ptr<Engine::DeviceInfo> device)
    : Versioning(std::move(requests), ContentRootOf(content), AppVersionOf(device)) {}

Versioning::Versioning(std::shared_ptr<Engine::WebRequests> requests, std::filesystem::path streamingFolder,
                       std::string appVersion)
    : requests_(std::move(requests)), streamingFolder_(std::move(streamingFolder)), appVersion_(std::move(appVersion)) {
    if (!requests_) throw std::invalid_argument("Versioning needs the web requests");
}

Async::Task<std::string> Versioning::InitBuildNumber() {
    const std::filesystem::path location = std::filesystem::absolute(streamingFolder_ / BuildNumberFileName);
    Engine::Log::Info("Get build number at " + location.string());
    auto request = Engine::WebRequest::Get("file://" + location.string());
    request = co_await requests_->Send(request);
    if (request->Result() != Engine::WebRequestResult::Success) {
        Engine::Log::Error(Engine::ToString(request->Result()));
        throw std::runtime_error("Error getting current build number");
    }
    std::string number = Trim(request->Text());
    // Passed as a copy, since the same text is returned below. A blank file stores an empty
    // string, which is not the same as none.
    SetBuildNumber(number);
    co_return number;
}

std::string Versioning::PlayerVersion() const { return appVersion_ + "." + buildNumber_.value_or(""); }

std::string Versioning::GetVersionText() const {
    std::string text = PlayerVersion() + "_" + assetVersion_;
    if (Framework::Core::BuildHelper::IsDevelopmentBuild) text += "-Dev";
    return text;
}

}  // namespace Pebblefen::Framework::Core

/*
 * Keeps the base address in one string that the content system reads through a callback. Choosing
 * or moving on rewrites that string, so the property needs no new registration.
 */
#include "startup/boot/CdnHostChoice.h"

#include <stdexcept>

#include "data/RandomUtil.h"
#include "platform/content/ContentSystem.h"
#include "ui/CdnConfig.h"

namespace Pebblefen::Startup {

CdnHostChoice::CdnHostChoice(std::shared_ptr<Engine::ContentSystem> content) : content_(std::move(content)) {
    if (!content_) throw std::invalid_argument("CdnHostChoice needs the content system");
    content_->SetRuntimeProperty(PropertyName, [this] { return baseUrl_; });
}

// The content system outlives this service: it must not call back into it afterwards.
CdnHostChoice::~CdnHostChoice() { content_->SetRuntimeProperty(PropertyName, {}); }

void CdnHostChoice::Choose(std::shared_ptr<Ui::CdnConfig> config, IRandomSource& random) {
    if (!config) throw std::invalid_argument("CdnHostChoice: no host list");
    config_ = std::move(config);
    if (retryHost_) {
        config_->Current = *retryHost_;
        // The retry's host is used once; the next choice draws again unless MoveToNext is called
        // in between.
        retryHost_.reset();
    } else {
        config_->Randomize(random);
    }
    baseUrl_ = config_->BaseUrl();
}

void CdnHostChoice::MoveToNext() {
    if (!config_) return;
    config_->NextHost();
    baseUrl_ = config_->BaseUrl();
    // Only the index is kept, because the next Choose replaces config_ with the list it is given.
    retryHost_ = config_->Current;
}

}  // namespace Pebblefen::Startup

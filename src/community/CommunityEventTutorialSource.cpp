/*
 * Passes the tutorial's question on to the event at each call, turning a missing event or an
 * absent instance into an empty string.
 */
#include "community/CommunityEventTutorialSource.h"

#include "community/CommunityEvent.h"

namespace Pebblefen::Community {

CommunityEventTutorialSource::CommunityEventTutorialSource(std::shared_ptr<CommunityEvent> event)
    : event_(std::move(event)) {}

std::string CommunityEventTutorialSource::ActiveEventInstance() const {
    return event_ ? event_->ActiveEventInstance().value_or(std::string()) : std::string();
}

}  // namespace Pebblefen::Community

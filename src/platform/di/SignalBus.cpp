/*
 * Routes typed signals to handlers through shared channels. Subscribing and firing both check the
 * thread, then find the nearest declaration from this bus up through its parents, so a signal must
 * be declared before either use. A channel holds the handler list and the delivery depth; ending a
 * Subscription marks its handler removed there, and FireRaw skips marked handlers and erases them
 * when the outermost delivery ends.
 */
#include "platform/di/SignalBus.h"

#include "platform/base/Log.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/SignalChannel.h"

namespace Di {

namespace {

std::string Label(std::string_view name, std::string_view id) {
    std::string label(name);
    if (!id.empty()) label += " \"" + std::string(id) + "\"";
    return label;
}

}  // namespace

SignalDeclaration& SignalDeclaration::OptionalSubscriber() {
    channel_->optionalSubscriber = true;
    return *this;
}

SignalBus::SignalBus(std::string name, SignalBus* parent)
    : name_(std::move(name)), parent_(parent), thread_(std::this_thread::get_id()) {}

SignalBus::~SignalBus() = default;

SignalDeclaration SignalBus::Declare(const SignalType& type, std::string id) {
    // Only this bus is checked, so a signal declared on a parent can be declared again here; the
    // nearer channel then hides the parent's for uses from here down.
    if (channels_.count(KeyView{type.type, id}))
        throw SignalError("Signal " + Label(type.name, id) + " is declared twice in " + name_);
    auto channel = std::make_shared<detail::SignalChannel>();
    channel->label = Label(type.name, id);
    channel->name = type.name;
    // Copied before the id is moved into the map key below.
    channel->channelId = id;
    channels_.emplace(Key{type.type, std::move(id)}, channel);
    return SignalDeclaration(channel);
}

std::vector<SignalBus::DeclaredSignal> SignalBus::Declarations() const {
    std::vector<DeclaredSignal> out;
    out.reserve(channels_.size());
    for (const auto& [key, channel] : channels_)
        out.push_back({channel->name, channel->channelId, channel->optionalSubscriber});
    return out;
}

std::shared_ptr<detail::SignalChannel> SignalBus::FindChannel(std::type_index type, std::string_view id) const {
    KeyView key{type, id};
    for (const SignalBus* bus = this; bus; bus = bus->parent_)
        if (auto it = bus->channels_.find(key); it != bus->channels_.end()) return it->second;
    return nullptr;
}

std::shared_ptr<detail::SignalChannel> SignalBus::Require(const SignalType& type, std::string_view id, const char* use,
                                                          const SubscriptionOwner* owner) const {
    if (auto channel = FindChannel(type.type, id)) return channel;
    // Who asked: the subscription's owner, else the class its container is building or starting.
    std::string who;
    if (owner && owner->Type())
        who = Engine::ShortTypeName(std::type_index(*owner->Type()));
    else if (auto requester = Container::CurrentRequester())
        who = Engine::ShortTypeName(*requester);
    throw SignalError("Signal " + Label(type.name, id) + " is not declared in " + name_ +
                      (who.empty() ? std::string() : " (" + std::string(use) + " by " + who + ")"));
}

// The thread allowed is the one that constructed the bus.
void SignalBus::CheckThread(const SignalType& type) const {
    // Handlers touch scene objects and services, which live on the main thread only.
    if (std::this_thread::get_id() != thread_)
        throw SignalError("Signal " + type.name + " used off the main thread on the bus of " + name_);
}

Subscription SignalBus::SubscribeRaw(const SignalType& type, std::string_view id, std::function<void(const void*)> fn,
                                     SubscriptionOwner owner) {
    CheckThread(type);
    // Require reads the owner for its message, so the owner may be moved into the handler only
    // afterwards.
    auto channel = Require(type, id, "subscribed", &owner);
    auto handler = std::make_shared<detail::SignalHandler>();
    // Ids start at 1, leaving 0 to mean an empty Subscription.
    handler->id = channel->nextId++;
    handler->fn = std::move(fn);
    handler->owner = std::move(owner);
    channel->handlers.push_back(handler);
    return Subscription(channel, handler->id);
}

void SignalBus::FireRaw(const SignalType& type, std::string_view id, const void* signal) {
    CheckThread(type);
    auto channel = Require(type, id, "fired", nullptr);
    // Only handlers present when the delivery starts are called.
    std::size_t count = channel->handlers.size();
    // Handlers that throw still count as heard; removed or expired ones do not.
    int heard = 0;
    // While the depth is above zero nothing is erased, so indexes stay valid. If a handler fires
    // the same signal, the depth goes 1, 2, 1: the inner delivery leaves the list alone and the
    // outer one compacts it at 0.
    ++channel->delivering;
    // With 3 handlers at the start and a fourth added by the second, this delivery stops after
    // index 2. Indexing, unlike an iterator, survives the reallocation that adding may cause.
    for (std::size_t i = 0; i < count && i < channel->handlers.size(); ++i) {
        auto handler = channel->handlers[i];  // kept alive even if it unsubscribes itself
        if (handler->removed) continue;
        if (handler->owner.Expired()) {
            handler->removed = true;
            continue;
        }
        ++heard;
        try {
            handler->fn(signal);
        } catch (const std::exception& e) {
            Engine::Log::Exception(e, "handler of signal " + channel->label + " on " + name_);
        } catch (...) {
            Engine::Log::Exception("unknown exception", "handler of signal " + channel->label + " on " + name_);
        }
    }
    if (--channel->delivering == 0) channel->Compact();
    if (heard == 0 && !channel->optionalSubscriber)
        Engine::Log::Warning("Signal " + channel->label + " fired on " + name_ + " with no subscribers");
}

}  // namespace Di

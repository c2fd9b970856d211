/*
 * Replaces server settings, cloud storage, exception reporting, coroutine starting and callable
 * functions with small in-memory versions, most of them steered and read through public fields.
 * What the code under test asks for is kept in plain lists, such as the fetched addresses and the
 * calls made, for the test to check afterwards. AsyncProcessor keeps no list and passes routines
 * on to the scheduler it was given.
 */
#pragma once
// Small stand-ins for the services the account commands and the link intake use.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/DefaultServerSettings.h"
#include "framework/core/IAsyncProcessor.h"
#include "framework/core/ICloudStore.h"
#include "framework/core/IExceptionHandler.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IFunctions.h"

namespace AccountsTest {

class ServerSettings final : public Pebblefen::Framework::Core::DefaultServerSettings {
public:
    ListenerId AddOnCoreSettingsUpdated(std::function<void(ICoreServerSettings&)> handler) override {
        handlers.push_back(std::move(handler));
        // The id is the slot's position plus one, so the first handler gets 1 and 0 is not handed
        // out.
        return handlers.size();
    }
    void RemoveOnCoreSettingsUpdated(ListenerId id) override {
        // The slot is emptied, not erased, so later ids keep matching their handlers: with ids 1
        // and 2 given out, removing 1 leaves 2 in place. Ids out of range are ignored.
        if (id > 0 && id <= handlers.size()) handlers[id - 1] = nullptr;
    }
    std::string DynamicLinkConfigUrl() override { return configUrl; }
    void Update() {
        for (auto& h : handlers)
            if (h) h(*this);
    }
    std::vector<std::function<void(ICoreServerSettings&)>> handlers;
    std::string configUrl;
};

class CloudStore final : public Pebblefen::Framework::Core::ICloudStore {
public:
    Async::Task<std::vector<std::uint8_t>> GetBytes(std::string url, std::size_t = 0) override {
        // Noted before the failure check, so a failed fetch shows up in the list as well.
        fetched.push_back(url);
        if (fails) throw std::runtime_error("Object does not exist");
        co_return std::vector<std::uint8_t>(body.begin(), body.end());
    }
    Async::Task<std::vector<std::uint8_t>> GetBytesWithCaching(std::string url, std::filesystem::path,
                                                               std::size_t = 0) override {
        // Nothing is cached: each call counts as a fetch and is answered from body again.
        return GetBytes(std::move(url));
    }
    std::vector<std::string> fetched;
    // An empty JSON object, so a parser accepts the bytes when a test sets nothing.
    std::string body = "{}";
    bool fails = false;
};

class ExceptionHandler final : public Pebblefen::Framework::Core::IExceptionHandler {
public:
    void FatalErrorScreen(std::string_view, std::string_view) override {}
    void LogException(std::string_view condition, const std::exception&) override {
        // Copied into a string, because the text behind the view may not outlive the call.
        conditions.emplace_back(condition);
    }
    std::vector<std::string> conditions;
};

class AsyncProcessor final : public Pebblefen::Framework::Core::IAsyncProcessor {
public:
    explicit AsyncProcessor(Async::Scheduler& scheduler) : scheduler_(scheduler) {}
    Async::Handle<void> StartCoroutine(Async::Task<void> routine) override {
        return scheduler_.Start(std::move(routine));
    }

private:
    // Borrowed: the scheduler has to outlive this object.
    Async::Scheduler& scheduler_;
};

// Callable functions that answer as a test says: a reply, or a thrown error.
class ScriptedFunctions final : public Backend::IFunctions {
public:
    Async::Task<nlohmann::json> Call(std::string name, nlohmann::json payload) override {
        // Recorded first, so the call is seen even when answer throws.
        calls.push_back({name, payload});
        co_return answer(name, payload);
    }
    struct CallMade {
        std::string name;
        nlohmann::json payload;
    };
    // Until a test sets its own, the reply is JSON null.
    std::function<nlohmann::json(const std::string&, const nlohmann::json&)> answer =
        [](const std::string&, const nlohmann::json&) { return nlohmann::json(); };
    std::vector<CallMade> calls;
};

}  // namespace AccountsTest

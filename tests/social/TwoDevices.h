/*
 * Runs two local backends against one server folder inside a single process, so a write made as
 * one device can be read as the other. The constructor signs each device in through Await, which
 * steps the shared scheduler with Frame until the task ends. Tests then reach documents through a
 * device's Db or Feed, and server functions through Call, which runs no frames. Frame moves only
 * the frame time; the manual clock behind expiry times stands still until a test advances it.
 */
#pragma once
// Two devices, each with its own data folder, sharing one backend server folder and one game
// clock; both signed in anonymously. Await runs a task on the shared scheduler to its end.
#include <gtest/gtest.h>
#include "support/TempFolder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/async/FrameTime.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/BackendConfig.h"
#include "platform/backend/DocumentException.h"
#include "platform/backend/DocumentRules.h"
#include "platform/backend/DocumentServer.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/backend/LocalAuthentication.h"
#include "platform/backend/LocalBackend.h"
#include "platform/backend/LocalServer.h"
#include "platform/backend/SocialDirectory.h"
#include "platform/base/Clock.h"

namespace SocialTest {

using Backend::DocumentErrorCode;
using Backend::DocumentValue;
using Backend::Fields;

// Tests depend on these values: "IdiotAda" is refused because of the blocked word, and the seeded
// player is looked up as "seed-otto".
inline Backend::SocialDirectory::Seed SeedOfOne() {
    Backend::SocialDirectory::Seed seed;
    seed.PoolSize = 4;
    seed.BlockedWords = {"idiot"};
    seed.Players = {{"seed-otto", "Otto", 3, 0, "OTTO-0004"}};
    return seed;
}

class TwoDevices : public ::testing::Test {
protected:
    // directory is built from parts of backend, so it is declared second and destroyed first.
    struct Device {
        std::unique_ptr<Backend::LocalBackend> backend;
        std::unique_ptr<Backend::SocialDirectory> directory;
        std::string uid;
        Backend::IDocumentDatabase& Db() { return backend->Documents(); }
    };

    explicit TwoDevices(Backend::SocialDirectory::Seed seed = SeedOfOne()) {
        for (Device* d : {&a, &b}) {
            const auto name = d == &a ? "a" : "b";
            d->backend = std::make_unique<Backend::LocalBackend>(folder.Path() / name,
                                                                 Backend::ServerFolder(folder.Path() / "server"),
                                                                 scheduler, clock, Backend::BackendConfig{});
            d->directory = std::make_unique<Backend::SocialDirectory>(d->backend->Callables(),
                                                                      d->backend->DocumentsServer(), seed, clock);
            d->uid = Await(d->backend->Auth().SignInAnonymously()).UserId;
        }
    }

    void Frame(double dt = 0.25) {
        time.realTime += dt;
        time.gameTime += dt;
        ++time.frame;
        scheduler.RunFrame(time);
    }
    template <class T>
    T Await(Async::Task<T> task) {
        auto handle = scheduler.Start(std::move(task));
        // At the default step, 4000 frames are 1000 seconds of frame time, so a stuck task ends in
        // an exception instead of a hang.
        for (int i = 0; i < 4000 && !handle.IsDone(); ++i) Frame();
        if (!handle.IsDone()) throw std::logic_error("task did not finish");
        if constexpr (!std::is_void_v<T>)
            return handle.Result();
        else
            handle.Result();
    }
    // Only a DocumentException becomes a code; a timeout or any other exception passes through and
    // fails the test.
    DocumentErrorCode CodeOf(Async::Task<void> task) {
        try {
            Await(std::move(task));
        } catch (const Backend::DocumentException& e) {
            return e.Code();
        }
        return DocumentErrorCode::Ok;
    }

    // The device ids are filled in so that a test can tell when they have been blanked.
    Fields UserRecord(const char* name) {
        return {{"Username", name},
                {"AvatarId", 1},
                {"AvatarBackgroundId", 0},
                {"Created", DocumentValue::ServerTimestamp()},
                {"Updated", DocumentValue::ServerTimestamp()},
                {"PseudoId", "dev"},
                {"InstallId", "inst"}};
    }
    // An entry as `writer` writes it into another feed: its own stored record, device ids blank.
    Fields EntryBy(Device& writer, const std::string& authorId, std::int64_t type) {
        // Reads the writer's stored record, so that must be written first. authorId is separate
        // from writer so that a test can forge the author.
        Fields author = Await(writer.Db().Collection("users").Document(writer.uid).GetSnapshotAsync()).Data;
        author["PseudoId"] = "";
        author["InstallId"] = "";
        return {{"AuthorId", authorId},
                {"Author", DocumentValue(author)},
                {"Timestamp", DocumentValue::ServerTimestamp()},
                {"Type", type},
                {"Expiry", DocumentValue::Time(clock.UtcNow() + std::chrono::hours(24 * 7))}};
    }
    Backend::CollectionReference Feed(Device& d, const std::string& owner) {
        return d.Db().Collection("users").Document(owner).Collection("feed");
    }
    nlohmann::json Call(Device& d, const char* name, const std::string& payload) {
        const std::string session = d.backend->Client().SessionToken();
        // The reply's data is the JSON text the function returned.
        auto reply = nlohmann::json::parse(d.backend->Server().Call(session, name, payload));
        // A reply that parses to a string holds JSON inside JSON and is parsed again; anything
        // else is returned as it is.
        return reply.is_string() ? nlohmann::json::parse(reply.get<std::string>()) : reply;
    }

    // Members are destroyed from the bottom up: the devices go before the scheduler and clock they
    // were given, and the folder goes last.
    TestSupport::TempFolder folder;
    Engine::ManualClock clock;
    Async::Scheduler scheduler;
    Async::FrameTime time;
    Device a, b;
};

}  // namespace SocialTest

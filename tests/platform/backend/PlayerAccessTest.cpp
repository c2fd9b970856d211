// Two players on one server folder: the second tries every backend call the game makes on the
// first one's things (its cloud files, its documents and commands, its account, the callable
// functions), with the first one's id where a path, a token or a payload takes one, and with
// path tricks. Each is refused with a named error, and nothing of the first player changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BackendTestSupport.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/CallableRegistry.h"
#include "platform/backend/DocumentException.h"
#include "platform/backend/DocumentServer.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/backend/IFunctions.h"
#include "platform/backend/IStorage.h"
#include "platform/backend/LocalStorage.h"
#include "platform/backend/StorageAddress.h"
#include "platform/backend/StorageException.h"

using namespace Backend;

namespace {

namespace fs = std::filesystem;

constexpr const char* Bucket = "gs://pebblefen-local.appspot.com/";

const char* StorageName(StorageErrorCode code) {
    switch (code) {
        case StorageErrorCode::Unauthenticated: return "Unauthenticated";
        case StorageErrorCode::Unauthorized: return "Unauthorized";
        case StorageErrorCode::InvalidUrl: return "InvalidUrl";
        case StorageErrorCode::ObjectNotFound: return "ObjectNotFound";
        default: return "another storage error";
    }
}

// Public: the table's calls below reach into it.
class PlayerAccessFixture : public ::testing::Test {
public:
    PlayerAccessFixture() {
        first = Device("first");
        second = Device("second");
        a = Await(first->Auth().SignInAnonymously()).UserId;
        Await(first->Auth().LinkWithCredential(EmailAuthProvider::GetCredential("first@example.com", "secret-1")));
        b = Await(second->Auth().SignInAnonymously()).UserId;

        const std::string key = SupportIdentity::CreateKey(Server());
        Await(first->Storage().PutBytes(Bucket + ("SaveData/" + a + "/latest.zip"), {1, 2, 3}, {{"PlayerLevel", "9"}}));
        first->StorageServer().SupportPut(key, Bucket + ("SaveRestore/" + a + "/restore.zip"),
                                          std::vector<std::uint8_t>{4, 5});
        Await(second->Storage().PutBytes(Bucket + ("SaveData/" + b + "/latest.zip"), {7}));
        support = std::make_unique<SupportDocuments>(first->DocumentsServer().Support(key));
        support->Set("users/" + a, {{"DisplayName", "First"}});
        command = support->Add("users/" + a + "/commands",
                               {{"CommandType", 2}, {"Id", "Gems"}, {"Quantity", 50}, {"IsProcessed", false}});
        // A function a feature serves: it hears who called from the session alone.
        registration =
            second->Callables().Register("whoCalls", [this](const std::string& caller, const nlohmann::json&) {
                callers.push_back(caller);
                return nlohmann::json(caller);
            });
        before = FirstPlayersThings();
    }

    std::unique_ptr<LocalBackend> Device(const std::string& name) {
        return std::make_unique<LocalBackend>(folder.Path() / name / "backend", ServerFolder(Server()), scheduler,
                                              clock, BackendConfig{});
    }
    fs::path Server() const { return folder.Path() / "server"; }

    template <class T>
    T Await(Async::Task<T> task) {
        auto handle = scheduler.Start(std::move(task));
        for (int i = 0; i < 200 && !handle.IsDone(); ++i) {
            time.gameTime += 0.25;
            ++time.frame;
            scheduler.RunFrame(time);
        }
        if (!handle.IsDone()) throw std::logic_error("task did not finish");
        if constexpr (std::is_void_v<T>)
            handle.Result();
        else
            return handle.Result();
    }

    // The named error a call fails with: "Storage Unauthorized", "Documents PermissionDenied",
    // "Functions Unauthenticated", "Auth WrongPassword"; "no error" when it did not fail.
    std::string ErrorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const StorageException& e) {
            return std::string("Storage ") + StorageName(e.Code());
        } catch (const DocumentException& e) {
            return "Documents " + ToString(e.Code());
        } catch (const FunctionsException& e) {
            return "Functions " + ToString(e.Code());
        } catch (const AuthException& e) {
            return "Auth " + ToString(e.Error());
        }
        return "no error";
    }

    // Everything of the first player: its files and their metadata, its documents, its account.
    std::map<std::string, std::string> FirstPlayersThings() {
        std::map<std::string, std::string> things;
        for (const char* root : {LocalStorage::FolderName, LocalStorage::MetadataFolderName})
            for (const auto& entry : fs::recursive_directory_iterator(Server() / root))
                if (entry.is_regular_file() && entry.path().string().find(a) != std::string::npos)
                    things[entry.path().string()] = TestSupport::ReadText(entry.path());
        auto dump = [](const StoredDocument& d) {
            std::string text = std::to_string(d.updated.time_since_epoch().count());
            for (const auto& [name, value] : d.fields) text += " " + name + "=" + value.ToString();
            return text;
        };
        things["users/" + a] = dump(*support->Get("users/" + a));
        for (const auto& d : support->Query("users/" + a + "/commands")) things[d.path] = dump(d);
        const User user = first->Server().Lookup(first->Client().SessionToken());
        things["account"] = user.UserId + " " + user.Email + " " + std::to_string(user.ProviderData.size());
        return things;
    }

    BackendTest::LogCapture log;
    BackendTest::TempFolder folder{"player-access"};
    Engine::ManualClock clock;
    Async::Scheduler scheduler;
    Async::FrameTime time;
    std::unique_ptr<LocalBackend> first;
    std::unique_ptr<LocalBackend> second;
    std::unique_ptr<SupportDocuments> support;
    CallableRegistration registration;
    std::vector<std::string> callers;
    std::string a, b, command;
    std::map<std::string, std::string> before;
};

// ---- Every call, by the second player ----

struct AccessCase {
    const char* name;
    // The call; "{a}" in a text stands for the first player's id, "{b}" for the second's, "{c}"
    // for the first one's command.
    std::function<void(PlayerAccessFixture&, const std::function<std::string(std::string)>& with)> call;
    const char* error;
};

class PlayerAccessTest : public PlayerAccessFixture, public ::testing::WithParamInterface<AccessCase> {
protected:
    std::string With(std::string text) const {
        for (const auto& [mark, value] : {std::pair{"{a}", a}, std::pair{"{b}", b}, std::pair{"{c}", command}})
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.replace(at, 3, value);
        return text;
    }
};

TEST_P(PlayerAccessTest, IsRefusedByNameAndChangesNothingOfTheFirstPlayer) {
    const std::string error = ErrorOf([&] { GetParam().call(*this, [this](std::string t) { return With(t); }); });
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(FirstPlayersThings(), before);
    EXPECT_EQ(Await(first->Storage().GetBytes(Bucket + ("SaveData/" + a + "/latest.zip"))),
              (std::vector<std::uint8_t>{1, 2, 3}))
        << "the first player still reads its own";
    EXPECT_TRUE(callers.empty() || callers == std::vector<std::string>{b});
}

using Fx = PlayerAccessFixture;
using W = std::function<std::string(std::string)>;

auto Get(const char* path) {
    return [path](Fx& x, const W& with) { x.Await(x.second->Storage().GetBytes(Bucket + with(path))); };
}
auto Put(const char* path) {
    return [path](Fx& x, const W& with) { x.Await(x.second->Storage().PutBytes(Bucket + with(path), {6, 6, 6})); };
}
auto Url(const char* url) {
    return [url](Fx& x, const W& with) { x.Await(x.second->Storage().PutBytes(with(url), {6, 6, 6})); };
}
auto Doc(const char* path) {
    return [path](Fx& x, const W& with) { x.Await(x.second->Documents().Get(with(path))); };
}
auto Mark(const char* path) {
    return [path](Fx& x, const W& with) {
        x.Await(x.second->Documents().Set(with(path), {{"CommandType", 2},
                                                       {"CommandAction", 0},
                                                       {"Id", "Gems"},
                                                       {"Level", 0},
                                                       {"Quantity", 50},
                                                       {"IsProcessed", true},
                                                       {"Updated", DocumentValue::Timestamp{}}}));
    };
}

const std::string Long(std::size_t bytes) { return std::string(bytes, 'n'); }

INSTANTIATE_TEST_SUITE_P(
    Calls, PlayerAccessTest,
    ::testing::Values(
        // Cloud files of the first player.
        AccessCase{"ReadTheSave", Get("SaveData/{a}/latest.zip"), "Storage Unauthorized"},
        AccessCase{"OverwriteTheSave", Put("SaveData/{a}/latest.zip"), "Storage Unauthorized"},
        AccessCase{"AddASnapshot", Put("SaveData/{a}/2026-12-28.zip"), "Storage Unauthorized"},
        AccessCase{
            "ReadTheMetadata",
            [](Fx& x, const W& w) { x.Await(x.second->Storage().GetMetadata(Bucket + w("SaveData/{a}/latest.zip"))); },
            "Storage Unauthorized"},
        AccessCase{"GetADownloadAddress",
                   [](Fx& x, const W& w) {
                       x.Await(x.second->Storage().GetDownloadUrl(Bucket + w("SaveData/{a}/latest.zip")));
                   },
                   "Storage Unauthorized"},
        AccessCase{
            "DeleteTheSave",
            [](Fx& x, const W& w) { x.Await(x.second->Storage().Delete(Bucket + w("SaveData/{a}/latest.zip"))); },
            "Storage Unauthorized"},
        AccessCase{"ListTheSaves",
                   [](Fx& x, const W& w) { x.Await(x.second->Storage().List(Bucket + w("SaveData/{a}"))); },
                   "Storage Unauthorized"},
        AccessCase{"ReadTheRestoreArchive", Get("SaveRestore/{a}/restore.zip"), "Storage Unauthorized"},
        AccessCase{
            "DeleteTheRestoreArchive",
            [](Fx& x, const W& w) { x.Await(x.second->Storage().Delete(Bucket + w("SaveRestore/{a}/restore.zip"))); },
            "Storage Unauthorized"},
        AccessCase{"WriteARestoreArchiveForItself", Put("SaveRestore/{b}/restore.zip"), "Storage Unauthorized"},
        AccessCase{"TheFirstsIdAsTheSession",
                   [](Fx& x, const W& w) {
                       x.second->StorageServer().Read(w("{a}"), Bucket + w("SaveData/{a}/latest.zip"), 0);
                   },
                   "Storage Unauthenticated"},
        // Path tricks on the cloud files.
        AccessCase{"DotDotOutOfItsOwnFolder", Get("SaveData/{b}/../{a}/latest.zip"), "Storage InvalidUrl"},
        AccessCase{"DotDotOverwrite", Put("SaveData/{b}/../{a}/latest.zip"), "Storage InvalidUrl"},
        AccessCase{"DotSegment", Put("SaveData/./{a}/latest.zip"), "Storage InvalidUrl"},
        AccessCase{"EmptySegment", Put("SaveData//{a}/latest.zip"), "Storage InvalidUrl"},
        AccessCase{"TrailingSlash", Put("SaveData/{b}/latest.zip/"), "Storage InvalidUrl"},
        AccessCase{"Backslashes", Put("SaveData/{b}\\..\\{a}/latest.zip"), "Storage InvalidUrl"},
        AccessCase{"AbsolutePath", Url("/SaveData/{a}/latest.zip"), "Storage InvalidUrl"},
        AccessCase{"AbsoluteFileAddress", Url("file:///etc/passwd"), "Storage InvalidUrl"},
        AccessCase{"NoBucket", Url("gs:///SaveData/{a}/latest.zip"), "Storage InvalidUrl"},
        AccessCase{"AnotherBucket", Url("gs://elsewhere.appspot.com/SaveData/{b}/latest.zip"), "Storage Unauthorized"},
        AccessCase{"DotDotBucket", Url("gs://../pebblefen-local.appspot.com/SaveData/{b}/x"), "Storage InvalidUrl"},
        AccessCase{"AQuery", Url("gs://pebblefen-local.appspot.com/SaveData/{b}/x?name=../{a}"), "Storage InvalidUrl"},
        AccessCase{"Nul",
                   [](Fx& x, const W& w) {
                       x.Await(x.second->Storage().PutBytes(
                           Bucket + w("SaveData/{b}/x") + std::string(1, '\0') + w("/../../{a}/latest.zip"), {6}));
                   },
                   "Storage InvalidUrl"},
        AccessCase{"ANameTooLong",
                   [](Fx& x, const W& w) {
                       x.Await(x.second->Storage().PutBytes(
                           Bucket + w("SaveData/{b}/") + Long(StorageAddress::MaxNameBytes + 1), {6}));
                   },
                   "Storage InvalidUrl"},
        AccessCase{"APathTooLong",
                   [](Fx& x, const W& w) {
                       std::string path = w("SaveData/{b}");
                       while (path.size() <= StorageAddress::MaxPathBytes) path += "/" + Long(100);
                       x.Await(x.second->Storage().PutBytes(Bucket + path + "/x", {6}));
                   },
                   "Storage InvalidUrl"},
        // Documents and commands of the first player.
        AccessCase{"ReadTheUserDocument", Doc("users/{a}"), "Documents PermissionDenied"},
        AccessCase{"ReadACommand", Doc("users/{a}/commands/{c}"), "Documents PermissionDenied"},
        AccessCase{"QueryTheCommands",
                   [](Fx& x, const W& w) {
                       x.Await(x.second->Documents()
                                   .Collection(w("users/{a}/commands"))
                                   .WhereEqualTo("IsProcessed", false)
                                   .GetSnapshotAsync());
                   },
                   "Documents PermissionDenied"},
        AccessCase{"QueryEveryUser",
                   [](Fx& x, const W&) { x.Await(x.second->Documents().Collection("users").GetSnapshotAsync()); },
                   "Documents PermissionDenied"},
        AccessCase{"MarkACommand", Mark("users/{a}/commands/{c}"), "Documents PermissionDenied"},
        AccessCase{"UpdateACommand",
                   [](Fx& x, const W& w) {
                       x.Await(x.second->Documents().Update(w("users/{a}/commands/{c}"), {{"Quantity", 5000}}));
                   },
                   "Documents PermissionDenied"},
        AccessCase{"DeleteACommand",
                   [](Fx& x, const W& w) { x.Await(x.second->Documents().Delete(w("users/{a}/commands/{c}"))); },
                   "Documents PermissionDenied"},
        AccessCase{"CreateACommand",
                   [](Fx& x, const W& w) {
                       x.Await(x.second->Documents().Set(w("users/{a}/commands/mine"),
                                                         {{"CommandType", 2}, {"IsProcessed", false}}));
                   },
                   "Documents PermissionDenied"},
        AccessCase{"UpdateAMissingCommand",
                   [](Fx& x, const W& w) {
                       x.Await(x.second->Documents().Update(w("users/{a}/commands/none"), {{"Quantity", 1}}));
                   },
                   "Documents PermissionDenied"},
        AccessCase{"OverwriteTheUserDocument",
                   [](Fx& x, const W& w) {
                       x.Await(x.second->Documents().Set(w("users/{a}"), {{"DisplayName", "Second"}}));
                   },
                   "Documents PermissionDenied"},
        AccessCase{"TheFirstsIdAsTheToken",
                   [](Fx& x, const W& w) { x.second->DocumentsServer().Get(w("{a}"), w("users/{a}")); },
                   "Documents Unauthenticated"},
        // Path tricks on the documents.
        AccessCase{"DocumentDotDot", Mark("users/{b}/../{a}/commands/{c}"), "Documents InvalidArgument"},
        AccessCase{"DocumentAbsolute", Doc("/users/{a}"), "Documents InvalidArgument"},
        AccessCase{"DocumentEmptySegment", Doc("users//{a}"), "Documents InvalidArgument"},
        AccessCase{"DocumentBackslash", Doc("users/{b}\\..\\{a}"), "Documents InvalidArgument"},
        AccessCase{"DocumentNul",
                   [](Fx& x, const W& w) {
                       x.Await(x.second->Documents().Get(w("users/{b}") + std::string(1, '\0') + w("/../{a}")));
                   },
                   "Documents InvalidArgument"},
        AccessCase{"DocumentNameTooLong",
                   [](Fx& x, const W&) {
                       x.Await(x.second->Documents().Get("users/" + Long(DocumentPath::MaxSegmentBytes + 1)));
                   },
                   "Documents InvalidArgument"},
        // The first player's account and the functions.
        AccessCase{"TheFirstsIdAsACustomToken",
                   [](Fx& x, const W& w) { x.Await(x.second->Auth().SignInWithCustomToken(w("{a}"))); },
                   "Auth InvalidCustomToken"},
        AccessCase{"TheFirstsAddressWithAGuessedPassword",
                   [](Fx& x, const W&) {
                       x.Await(x.second->Auth().SignInWithCredential(
                           EmailAuthProvider::GetCredential("first@example.com", "guess")));
                   },
                   "Auth WrongPassword"},
        AccessCase{"LinkTheFirstsAddress",
                   [](Fx& x, const W&) {
                       x.Await(x.second->Auth().LinkWithCredential(
                           EmailAuthProvider::GetCredential("First@Example.com", "mine-now")));
                   },
                   "Auth EmailAlreadyInUse"},
        AccessCase{"CallAFunctionWithTheFirstsIdAsTheSession",
                   [](Fx& x, const W& w) { x.second->Server().Call(w("{a}"), "whoCalls", "{}"); },
                   "Functions Unauthenticated"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PlayerAccessFixture, AFunctionHearsTheCallerFromTheSessionNeverFromThePayload) {
    const nlohmann::json reply =
        Await(second->Functions().Call("whoCalls", {{"uid", a}, {"userId", a}, {"callerUid", a}}));
    EXPECT_EQ(reply, b);
    EXPECT_EQ(callers, std::vector<std::string>{b});
    EXPECT_EQ(FirstPlayersThings(), before);
}

TEST_F(PlayerAccessFixture, TheSecondPlayerKeepsItsOwnWithinTheLimits) {
    const std::string longest = Bucket + ("SaveData/" + b + "/") + Long(StorageAddress::MaxNameBytes);
    Await(second->Storage().PutBytes(longest, {8}));
    EXPECT_EQ(Await(second->Storage().GetBytes(longest)), std::vector<std::uint8_t>{8});
    EXPECT_EQ(Await(second->Storage().List(Bucket + ("SaveData/" + b))).size(), 2u);
    EXPECT_EQ(FirstPlayersThings(), before);
}

}  // namespace

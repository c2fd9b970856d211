// The backend's profile and friend functions between two players on one server folder: what the
// server takes from an upload and what it keeps to itself, friend requests by code, accepting
// (only a request in one's own feed; a full list refuses), removing, and likes with their
// cooldown.
#include <gtest/gtest.h>

#include <regex>

#include "platform/backend/BackendErrors.h"
#include "social/TwoDevices.h"

namespace {

using Backend::DocumentRules;
using Backend::FunctionsErrorCode;
using SocialTest::TwoDevices;

// Limits small enough to reach in a test: with one friend allowed the second is refused, and the
// 24 hour cooldown is what the like steps are timed against.
Backend::SocialDirectory::Seed SmallSeed() {
    auto seed = SocialTest::SeedOfOne();
    seed.MaxFriends = 1;
    seed.LikeCooldownHours = 24;
    return seed;
}

// Both players get a user document before each test, but no profile. A profile comes into being
// with the first upload, so tests that need a friend code must upload first.
class SocialProfilesTest : public TwoDevices {
protected:
    SocialProfilesTest() : TwoDevices(SmallSeed()) {
        Await(a.Db().Collection("users").Document(a.uid).SetAsync(UserRecord("Ada")));
        Await(b.Db().Collection("users").Document(b.uid).SetAsync(UserRecord("Bea")));
    }
    // Runs a call that is expected to fail and returns its code, with the text in message if one
    // is given. A call that succeeds returns None and leaves message untouched; an exception of
    // another type is not caught and fails the test.
    FunctionsErrorCode ErrorOf(Device& d, const char* name, const std::string& payload,
                               std::string* message = nullptr) {
        try {
            Call(d, name, payload);
        } catch (const Backend::FunctionsException& e) {
            if (message) *message = e.what();
            return e.Code();
        }
        return FunctionsErrorCode::None;
    }
    // Taken from the fixture's clock, not the real one, so times set by the server can be compared
    // for equality.
    std::int64_t NowMillis() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.UtcNow().time_since_epoch()).count();
    }
    // More than a read: it uploads a profile named x, creating it if there is none and replacing
    // the name if there is. Call it before a test depends on the profile's name.
    std::string CodeOf(Device& d) { return Call(d, "updateSocialProfile", R"({"Username": "x"})")["FriendCode"]; }
    // Reads the feed straight from the server's store, so either player's feed can be checked
    // whoever the caller is. The parsed path is used without a check, so the device's uid must
    // already form a valid path.
    std::vector<Backend::StoredDocument> FeedOf(Device& d) {
        return d.backend->DocumentsServer().Store().Query(*Backend::DocumentPath::Parse("users/" + d.uid + "/feed"),
                                                          std::nullopt);
    }
};

TEST_F(SocialProfilesTest, AnUploadKeepsTheServersFieldsToTheServer) {
    // Taken before the upload and compared with Created, Updated and the badge's time, all of
    // which must be the server's clock and not the 5, 6 and 7 in the payload.
    const auto created = NowMillis();
    // Everything the server owns is forged in the payload; none of it is taken.
    const auto first = Call(a, "updateSocialProfile",
                            R"({"Username": "Ada", "AvatarId": 2, "XpLevel": 7, "Likes": 999,
                                "FriendCode": "EVIL-0000", "Created": 5, "Updated": 6, "PseudoId": "dev",
                                "Stats": {"FriendCount": 3},
                                "Badges": {"MergeApprentice": {"Value": 50, "Created": 7}}})");
    EXPECT_EQ(first["Username"], "Ada");
    EXPECT_EQ(first["AvatarId"], 2);
    EXPECT_EQ(first["XpLevel"], 7);
    EXPECT_EQ(first["Likes"], 0);
    EXPECT_EQ(first["Created"], created);
    EXPECT_EQ(first["Updated"], created);
    EXPECT_FALSE(first.contains("PseudoId"));
    EXPECT_EQ(first["Stats"]["FriendCount"], 3);
    // The badge itself is accepted, but its forged value of 50 becomes 1 and its time of 7 becomes
    // the server's.
    EXPECT_EQ(first["Badges"]["MergeApprentice"], (nlohmann::json{{"Value", 1}, {"Created", created}}));
    const std::string code = first["FriendCode"];
    // Nine letters and digits: the form the hub's search by code accepts.
    EXPECT_TRUE(std::regex_match(code, std::regex("[A-Z]{4}[2-9]{5}"))) << code;

    // Later: the code and creation stay, a badge left out is kept with its time, a new one gets
    // the server's time.
    clock.Advance(3600);
    const auto later = Call(a, "updateSocialProfile", R"({"Username": "Ada", "Badges": {"MergeMaster": {}}})");
    EXPECT_EQ(later["FriendCode"], code);
    EXPECT_EQ(later["Created"], created);
    // Updated follows the clock by the full hour, while Created above still holds the first
    // upload's time.
    EXPECT_EQ(later["Updated"], NowMillis());
    EXPECT_EQ(later["Badges"]["MergeApprentice"]["Created"], created);
    EXPECT_EQ(later["Badges"]["MergeMaster"]["Created"], NowMillis());

    // The name alone gets this upload refused; the one after it has an accepted name and is
    // refused for its 20000 character avatar part.
    EXPECT_EQ(ErrorOf(a, "updateSocialProfile", R"({"Username": "idiot"})"), FunctionsErrorCode::InvalidArgument);
    const nlohmann::json huge = {{"Username", "Ada"}, {"Avatar", {{"Parts", std::string(20000, 'x')}}}};
    EXPECT_EQ(ErrorOf(a, "updateSocialProfile", huge.dump()), FunctionsErrorCode::InvalidArgument);
    // The name is still Ada, so the upload refused for its name was not stored.
    EXPECT_EQ(Call(a, "getSocialProfile", "{\"userid\": \"" + a.uid + "\"}")["Username"], "Ada");
    EXPECT_NE(CodeOf(b), code) << "each player gets a code of their own";
}

TEST_F(SocialProfilesTest, AnotherPlayersProfileShowsPublicFieldsOnly) {
    // The ids are sent along on purpose: the check below would prove little if B had never
    // uploaded them.
    Call(b, "updateSocialProfile", R"({"Username": "Bea", "PseudoId": "dev", "InstallId": "inst", "XpLevel": 3})");
    const auto seen = Call(a, "getSocialProfile", "{\"userid\": \"" + b.uid + "\"}");
    EXPECT_EQ(seen["Username"], "Bea");
    EXPECT_EQ(seen["XpLevel"], 3);
    for (const auto& [key, value] : seen.items())
        EXPECT_TRUE(key != "PseudoId" && key != "InstallId") << key << " left the server";
    EXPECT_EQ(ErrorOf(a, "getSocialProfile", R"({"userid": "nobody"})"), FunctionsErrorCode::NotFound);
    // An id with a slash is refused as malformed instead of being looked up as a path, which sets
    // it apart from the unknown id above.
    EXPECT_EQ(ErrorOf(a, "getSocialProfile", R"({"userid": "users/x"})"), FunctionsErrorCode::InvalidArgument);
}

TEST_F(SocialProfilesTest, AFriendRequestByCodeGoesOnlyToAnotherKnownCode) {
    const std::string code = CodeOf(b);
    // The result is dropped, but the call is needed: it creates A's profile, from which the own
    // code case reads its code.
    CodeOf(a);
    struct Case {
        const char* what;
        std::string payload;
        FunctionsErrorCode code;
        const char* message;
    };
    // A missing code gets the same answer as an unknown one. The last case has a valid code and
    // fails only because the author's name is not the caller's.
    const std::vector<Case> cases = {
        {"an unknown code", R"({"FriendCode": "ZZZZ-9999"})", FunctionsErrorCode::NotFound, "FRIEND_CODE_NOT_FOUND"},
        {"no code", R"({})", FunctionsErrorCode::NotFound, "FRIEND_CODE_NOT_FOUND"},
        {"the own code",
         "{\"FriendCode\": \"" +
             std::string(Call(a, "getSocialProfile", "{\"userid\": \"" + a.uid + "\"}")["FriendCode"]) + "\"}",
         FunctionsErrorCode::InvalidArgument, "FRIEND_CODE_OWN"},
        {"an author who is not the caller", "{\"FriendCode\": \"" + code + "\", \"Author\": {\"Username\": \"Otto\"}}",
         FunctionsErrorCode::PermissionDenied, "FRIEND_REQUEST_NOT_AUTHOR"},
    };
    for (const auto& c : cases) {
        std::string message;
        EXPECT_EQ(ErrorOf(a, "requestFriendWithCode", c.payload, &message), c.code) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
    }
    EXPECT_TRUE(FeedOf(b).empty()) << "refused requests leave nothing";

    // Typed in lower case with spaces: the request lands in B's feed, written as A.
    std::string typed = code;
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(typed.begin(), typed.end(), typed.begin(), [](unsigned char ch) { return std::tolower(ch); });
    EXPECT_EQ(
        Call(a, "requestFriendWithCode", "{\"FriendCode\": \" " + typed + " \", \"Author\": {\"Username\": \"Ada\"}}"),
        1);
    const auto feed = FeedOf(b);
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(*feed[0].fields.at("AuthorId").AsString(), a.uid);
    EXPECT_EQ(feed[0].fields.at("Type").AsInteger(), std::int64_t{DocumentRules::FriendRequest});
    const auto* author = feed[0].fields.at("Author").AsMap();
    ASSERT_TRUE(author);
    // CodeOf named A's profile x, yet the entry says Ada, the name in A's user document.
    EXPECT_EQ(*author->at("Username").AsString(), "Ada");
    EXPECT_EQ(*author->at("PseudoId").AsString(), "") << "device ids stay on the server";

    // Typed in the three groups the hub shows it in: the same owner.
    const std::string grouped = code.substr(0, 3) + "-" + code.substr(3, 3) + "-" + code.substr(6);
    // A code such as ABCD23456 is sent as ABC-D23-456, so the dashes must not count when the owner
    // is looked up.
    EXPECT_EQ(Call(a, "requestFriendWithCode", "{\"FriendCode\": \"" + grouped + "\"}"), 1);
    // A repeated request to the same player is not merged with the first; the feed now holds both.
    EXPECT_EQ(FeedOf(b).size(), 2u);
}

TEST_F(SocialProfilesTest, AcceptingTakesOnlyARequestInTheOwnFeedAndAFullListRefuses) {
    Call(a, "requestFriendWithCode", "{\"FriendCode\": \"" + CodeOf(b) + "\"}");
    // The entry's id is what addFriend takes, together with the requester's uid. Reading it with
    // at makes a missing request fail here rather than later.
    const std::string request = FeedOf(b).at(0).id;
    struct Case {
        const char* what;
        Device* caller;
        std::string payload;
    };
    // An entry is accepted only if it is in the caller's own feed and its author is the given
    // friend. The first and third cases miss the feed, the second has the right entry but names
    // Otto; all three get the same error.
    const std::vector<Case> refused = {
        {"an entry that is not there", &b, "{\"feedItemId\": \"nope\", \"friendId\": \"" + a.uid + "\"}"},
        {"a request from someone else", &b, "{\"feedItemId\": \"" + request + "\", \"friendId\": \"seed-otto\"}"},
        {"the requester accepting its own request", &a,
         "{\"feedItemId\": \"" + request + "\", \"friendId\": \"" + b.uid + "\"}"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(ErrorOf(*c.caller, "addFriend", c.payload), FunctionsErrorCode::NotFound) << c.what;

    const auto added = Call(b, "addFriend", "{\"feedItemId\": \"" + request + "\", \"friendId\": \"" + a.uid + "\"}");
    EXPECT_EQ(added["Username"], "Ada");
    EXPECT_TRUE(FeedOf(b).empty()) << "the request is answered";
    // Accepting removes the request from B's feed and writes one entry to A's, which is how A
    // learns of it.
    const auto accept = FeedOf(a);
    ASSERT_EQ(accept.size(), 1u);
    EXPECT_EQ(accept[0].fields.at("Type").AsInteger(), std::int64_t{DocumentRules::FriendAccept});
    EXPECT_TRUE(Call(a, "refreshFriends", R"({"friends": []})")["savedFriends"].contains(b.uid));
    EXPECT_TRUE(Call(b, "refreshFriends", R"({"friends": []})")["savedFriends"].contains(a.uid));

    // One friend is the most here: a second request cannot be accepted.
    Backend::SocialDirectory& seedSide = *b.directory;
    Call(a, "refreshFriends", R"({"friends": []})");  // Otto is handed out to A
    // Writes a request as Otto and returns its id. The entry is real and its author matches, so
    // the refusal that follows can only come from the friend limit, which B already fills.
    const std::string fromOtto = seedSide.WriteAsSeed("seed-otto", a.uid, DocumentRules::FriendRequest);
    std::string message;
    EXPECT_EQ(ErrorOf(a, "addFriend", "{\"feedItemId\": \"" + fromOtto + "\", \"friendId\": \"seed-otto\"}", &message),
              FunctionsErrorCode::FailedPrecondition);
    EXPECT_EQ(message, "Maximum friends reached");

    // Removing ends the friendship on both sides.
    EXPECT_EQ(Call(a, "removeFriend", "{\"friendId\": \"" + b.uid + "\"}"), nlohmann::json::object());
    // Both sides are asked again, since the friendship has to disappear from B's list too although
    // only A called.
    EXPECT_FALSE(Call(a, "refreshFriends", R"({"friends": []})")["savedFriends"].contains(b.uid));
    EXPECT_FALSE(Call(b, "refreshFriends", R"({"friends": []})")["savedFriends"].contains(a.uid));
}

// The steps share one clock and one count, so their order matters. The first like is at hour 0,
// the refused one at hour 23 and the next at 24.5, past the 24 hours. That last one succeeds
// because a refused like does not restart the cooldown; counted from hour 23, only 1.5 hours would
// have passed.
TEST_F(SocialProfilesTest, ALikeCountsOncePerCooldownAndNeverForOneself) {
    Call(a, "updateSocialProfile", R"({"Username": "Ada"})");
    Call(b, "updateSocialProfile", R"({"Username": "Bea"})");
    const std::string likeB = "{\"userid\": \"" + b.uid + "\"}";
    struct Step {
        const char* what;
        double advanceHours;
        Device* liker;
        std::string payload;
        bool success;
        int count;
    };
    // In the last two rows 0 is the count of the refused reply and not a stored one: B's profile
    // has 2 likes when B tries to like it.
    const std::vector<Step> steps = {
        {"a first like", 0, &a, likeB, true, 1},
        {"again at once", 0, &a, likeB, false, 1},
        {"again within the cooldown", 23, &a, likeB, false, 1},
        {"after the cooldown", 1.5, &a, likeB, true, 2},
        {"one's own profile", 0, &b, likeB, false, 0},
        {"a player without a profile", 0, &a, R"({"userid": "nobody"})", false, 0},
    };
    for (const auto& s : steps) {
        // The time passes before the call, so a row's hours are the wait since the row above; 1.5
        // hours are 5400 seconds.
        clock.Advance(s.advanceHours * 3600);
        const auto reply = Call(*s.liker, "likeSocialProfile", s.payload);
        EXPECT_EQ(reply["success"], s.success) << s.what << ": " << reply.dump();
        EXPECT_EQ(reply["newLikeCount"], s.count) << s.what;
        // The error text must be empty exactly when the like succeeded, so each refusal has to
        // give a reason.
        EXPECT_EQ(reply["error"].get<std::string>().empty(), s.success) << s.what;
    }
    // The uploads never set the count; the server's stays.
    EXPECT_EQ(Call(b, "updateSocialProfile", R"({"Username": "Bea", "Likes": 0})")["Likes"], 2);
    // A counted like lets the liker write its ProfileLike entry.
    Await(Feed(a, b.uid).Document("like1").SetAsync(EntryBy(a, a.uid, DocumentRules::ProfileLike)));
}

}  // namespace

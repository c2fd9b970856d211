// Two players on two devices: two data folders sharing one backend server folder, one game clock.
// B's gift appears live in A's feed (A's listener reads what B's process wrote), A claims it by
// turning it into History, and every write the rules refuse leaves nothing behind: A writing as
// B, writing a FriendAccept, touching B's entries or B's document.
#include "social/TwoDevices.h"

namespace {

using Backend::DocumentErrorCode;
using Backend::DocumentValue;
using Backend::Fields;

class TwoPlayersTest : public SocialTest::TwoDevices {};

TEST_F(TwoPlayersTest, AGiftFromBArrivesLiveAndIsClaimedOnce) {
    // Both records must exist before the handout, which lists A to B, and before EntryBy, which
    // copies B's.
    Await(a.Db().Collection("users").Document(a.uid).SetAsync(UserRecord("Ada")));
    Await(b.Db().Collection("users").Document(b.uid).SetAsync(UserRecord("Bea")));
    // Not handed out to each other yet: B's gift is refused and leaves nothing.
    EXPECT_EQ(CodeOf(Feed(b, a.uid).Document("early").SetAsync(EntryBy(b, b.uid, Backend::DocumentRules::Reward))),
              DocumentErrorCode::PermissionDenied);

    // This call is what separates "early" from "gift1": B writes the same kind of entry both
    // times, refused before the handout and accepted after it.
    const auto handout = Call(b, "refreshFriends", R"({"friends": []})");
    ASSERT_TRUE(handout["newFriends"].contains(a.uid)) << handout.dump();
    EXPECT_TRUE(handout["newFriends"].contains("seed-otto"));
    EXPECT_EQ(handout["newFriends"][a.uid]["PseudoId"], "") << "device ids never leave with another's record";

    // Keeps one count per callback, so a needless repeat fails the test just as a missed change
    // does.
    std::vector<std::size_t> seen;
    std::optional<Backend::QuerySnapshot> latest;
    auto listener = Feed(a, a.uid).Listen([&](const Backend::QuerySnapshot& s) {
        seen.push_back(s.Documents.size());
        latest = s;
    });
    // Eight frames of 0.25 give the listener two seconds of frame time.
    for (int i = 0; i < 8; ++i) Frame();
    ASSERT_EQ(seen, std::vector<std::size_t>{0u}) << "one answer for the empty feed, none while nothing changes";

    Await(Feed(b, a.uid).Document("gift1").SetAsync(EntryBy(b, b.uid, Backend::DocumentRules::Reward)));
    for (int i = 0; i < 8; ++i) Frame();
    ASSERT_EQ(seen.size(), 2u) << "B's write reached A's live query";
    ASSERT_EQ(latest->Documents.size(), 1u);
    EXPECT_EQ(latest->Documents[0].GetString("AuthorId"), b.uid);
    EXPECT_EQ(latest->Documents[0].GetInteger("Type"), Backend::DocumentRules::Reward);

    // A claims: Reward turns into History, once; it never turns back.
    auto gift = Feed(a, a.uid).Document("gift1");
    // The merge names just the two fields it changes, and A may do this to an entry that B wrote
    // because the feed is A's own.
    Await(gift.MergeAsync({{"Type", Backend::DocumentRules::History},
                           {"Expiry", DocumentValue::Time(clock.UtcNow() + std::chrono::hours(24 * 7))}}));
    EXPECT_EQ(CodeOf(gift.MergeAsync({{"Type", Backend::DocumentRules::Reward}})), DocumentErrorCode::PermissionDenied);
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(latest->Documents[0].GetInteger("Type"), Backend::DocumentRules::History);
    // The callback holds seen and latest by reference, so it is removed while both still exist.
    listener.Remove();
}

TEST_F(TwoPlayersTest, RefusedWritesLeaveNothingBehind) {
    Await(a.Db().Collection("users").Document(a.uid).SetAsync(UserRecord("Ada")));
    Await(b.Db().Collection("users").Document(b.uid).SetAsync(UserRecord("Bea")));
    // Only A asks for a handout, since only A writes into the other's feed here.
    Call(a, "refreshFriends", R"({"friends": []})");
    // This entry has to be accepted, so that the later merge and delete are refused on a document
    // that exists.
    Await(Feed(a, b.uid).Document("mine").SetAsync(EntryBy(a, a.uid, Backend::DocumentRules::FriendRequest)));

    struct Refused {
        const char* what;
        // A function rather than a task, so each write is built and started only when the loop
        // reaches its row.
        std::function<Async::Task<void>()> write;
    };
    const std::vector<Refused> refused = {
        {"A writing as B", [&] { return Feed(a, b.uid).Document("x1").SetAsync(EntryBy(a, b.uid, 0)); }},
        {"A writing a FriendAccept",
         [&] {
             return Feed(a, b.uid).Document("x2").SetAsync(EntryBy(a, a.uid, Backend::DocumentRules::FriendAccept));
         }},
        {"A turning its entry in B's feed into another",
         [&] {
             // B could create a Reward in A's feed in the test above, so what is refused here is
             // changing an entry already delivered.
             return Feed(a, b.uid).Document("mine").MergeAsync({{"Type", Backend::DocumentRules::Reward}});
         }},
        {"A deleting its entry in B's feed", [&] { return Feed(a, b.uid).Document("mine").DeleteAsync(); }},
        {"A writing B's document",
         [&] {
             // "Ada" is a name the rules accept, which leaves the document's owner as the reason
             // for the refusal.
             return a.Db().Collection("users").Document(b.uid).MergeAsync({{"Username", "Ada"}});
         }},
        {"A writing a refused name",
         [&] {
             // Here the document is A's own, so the name alone causes the refusal.
             return a.Db().Collection("users").Document(a.uid).MergeAsync({{"Username", "idiot"}});
         }},
    };
    for (const auto& r : refused) EXPECT_EQ(CodeOf(r.write()), DocumentErrorCode::PermissionDenied) << r.what;
    // CodeOf takes a task without a result, and this read returns a snapshot, so the exception is
    // caught by hand.
    try {
        Await(Feed(a, b.uid).GetSnapshotAsync());
        ADD_FAILURE() << "A read B's feed";
    } catch (const Backend::DocumentException& e) {
        EXPECT_EQ(e.Code(), DocumentErrorCode::PermissionDenied);
    }

    // Read as B, who may see the feed. One document means that x1 and x2 were not stored and
    // "mine" was not deleted; its type shows that the merge changed nothing.
    const auto feed = Await(Feed(b, b.uid).GetSnapshotAsync());
    ASSERT_EQ(feed.Documents.size(), 1u) << "only A's request is in B's feed";
    EXPECT_EQ(feed.Documents[0].GetInteger("Type"), Backend::DocumentRules::FriendRequest);
    EXPECT_EQ(Await(b.Db().Collection("users").Document(b.uid).GetSnapshotAsync()).GetString("Username"), "Bea");
    EXPECT_EQ(Await(a.Db().Collection("users").Document(a.uid).GetSnapshotAsync()).GetString("Username"), "Ada");
}

TEST_F(TwoPlayersTest, NamesPassTheWordListAndHandoutsExpire) {
    Await(a.Db().Collection("users").Document(a.uid).SetAsync(UserRecord("Ada")));
    EXPECT_EQ(Call(a, "updateProfileV2", R"({"Username": "Ada Lovely"})")["allowed"], true);
    // The blocked word is "idiot", so this name is caught despite the capital letter and the text
    // joined to it.
    EXPECT_EQ(Call(a, "updateProfileV2", R"({"Username": "IdiotAda"})")["allowed"], false);
    // Shows both outcomes at once: the allowed name was stored, and the refused one did not
    // replace it.
    EXPECT_EQ(Await(a.Db().Collection("users").Document(a.uid).GetSnapshotAsync()).GetString("Username"), "Ada Lovely");

    const auto first = Call(a, "refreshFriends", R"({"friends": []})");
    ASSERT_TRUE(first["newFriends"].contains("seed-otto"));
    // Before the clock moves, the same friend comes back under "refresh", which makes the elapsed
    // time the cause of the expiry below.
    EXPECT_TRUE(Call(a, "refreshFriends", R"({"friends": ["seed-otto"]})")["refresh"].contains("seed-otto"));
    // 24 * 3 + 1 is 73 hours, or 262800 seconds: one hour past three days. Running frames would
    // not do, as they leave this clock alone.
    clock.Advance((24 * 3 + 1) * 3600.0);
    const auto later = Call(a, "refreshFriends", R"({"friends": ["seed-otto"]})");
    EXPECT_EQ(later["expiredFriends"], nlohmann::json::array({"seed-otto"}));
}

}  // namespace

// The backend's rules for the social documents, one row per allowed or refused write: users/{uid}
// by uid only and under the name moderation; feed entries created in another player's feed by
// their author only (its stored record, no device ids), typed and between related players; the
// owner reads, deletes and turns Reward into History or FriendAccept into FriendAcceptDisplay.
#include <gtest/gtest.h>

#include <optional>

#include "platform/backend/DocumentException.h"
#include "platform/backend/DocumentRules.h"
#include "platform/backend/DocumentStore.h"

namespace {

using Backend::DocumentCaller;
using Backend::DocumentPath;
using Backend::DocumentRules;
using Backend::DocumentValue;
using Backend::FeedWriteFacts;
using Backend::Fields;

// One set instant feeds the time fields of the rows, so no outcome depends on the wall clock and
// an expiry is a plain offset from it.
const DocumentValue::Timestamp Noon = DocumentValue::Timestamp(std::chrono::seconds(1'800'000'000));

// A full user document with both device ids filled in. The same builder supplies the document a
// player writes, the one already stored and the author's record in the facts, so two of them
// differ only where a row makes them differ.
Fields Record(const char* name) {
    return {{"Username", name}, {"AvatarId", 2},          {"AvatarBackgroundId", 1}, {"Created", Noon},
            {"Updated", Noon},  {"PseudoId", "device-b"}, {"InstallId", "install-b"}};
}
// What an author puts of itself into a feed entry: its record with the two device id values
// replaced, the keys staying in the map. The default name equals the one in facts.authorRecord, so
// passing another name is enough to make the copy disagree with the stored record.
Fields AuthorCopy(const char* name = "Bea") {
    Fields f = Record(name);
    f["PseudoId"] = "";
    f["InstallId"] = "";
    return f;
}
// With the defaults this is an entry that b may create in a's feed, given a fitting type and
// relation. The parameters let a row spoil one thing at a time.
Fields Entry(std::int64_t type, const char* author = "b", Fields copy = AuthorCopy()) {
    return {{"AuthorId", author},
            {"Author", DocumentValue(std::move(copy))},
            {"Timestamp", Noon},
            {"Type", type},
            {"Expiry", Noon + std::chrono::hours(24 * 7)}};
}
// Takes the fields by value, so the change lands on a private copy, and returns them so that a row
// stays one expression inside Values().
template <class F>
Fields With(Fields fields, F change) {
    change(fields);
    return fields;
}

// Becomes two separate flags in the facts, at most one of them set. Related therefore also means
// "not liked", which LikeNotCounted relies on.
enum class Relation { None, Related, Liked };

// Before and after together say which write is meant: only after is a create, both are an update,
// only before is a delete. The name becomes part of the test's name, so it has to be unique in its
// suite and made of letters and digits.
struct SocialCase {
    const char* name;
    const char* caller;
    const char* path;
    std::optional<Fields> before;
    std::optional<Fields> after;  // none: a delete
    Relation relation;
    bool allowed;
};

class SocialRulesTest : public ::testing::TestWithParam<SocialCase> {};

TEST_P(SocialRulesTest, AllowsOrRefuses) {
    const SocialCase& c = GetParam();
    const auto path = DocumentPath::Parse(c.path);
    ASSERT_TRUE(path);
    std::optional<Backend::StoredDocument> before;
    // Stays empty for a create, which becomes the null pointer handed to CheckWrite below.
    if (c.before) before = Backend::StoredDocument{c.path, path->Id(), *c.before};
    FeedWriteFacts facts;
    // The author's record as stored, device ids included. An entry carrying an exact copy of it is
    // still refused (AuthorWithDeviceIds).
    facts.authorRecord = Record("Bea");
    facts.related = c.relation == Relation::Related;
    facts.liked = c.relation == Relation::Liked;
    // The context points at the local facts, so they must outlive the check. The moderation here
    // turns down names containing one word: "idiot99" fails, "Ada Lovely" passes.
    Backend::SocialContext social{&facts,
                                  [](std::string_view name) { return name.find("idiot") == std::string::npos; }};
    auto check = [&] {
        DocumentRules::CheckWrite(DocumentCaller::Player(c.caller), *path, before ? &*before : nullptr,
                                  c.after ? &*c.after : nullptr, social);
    };
    if (c.allowed) {
        EXPECT_NO_THROW(check());
    } else {
        // Caught by hand because the error code counts too: a refusal with another code fails the
        // row. ADD_FAILURE is reached only when the check returns normally.
        try {
            check();
            ADD_FAILURE() << "allowed";
        } catch (const Backend::DocumentException& e) {
            EXPECT_EQ(e.Code(), Backend::DocumentErrorCode::PermissionDenied);
        }
    }
}

constexpr std::int64_t Reward = DocumentRules::Reward, History = DocumentRules::History,
                       Request = DocumentRules::FriendRequest, Accept = DocumentRules::FriendAccept,
                       AcceptShown = DocumentRules::FriendAcceptDisplay, Like = DocumentRules::ProfileLike;
const auto None = Relation::None;
const auto Related = Relation::Related;
const auto Liked = Relation::Liked;

// NameNotText puts the number 7 into Username and expects the ordinary refusal, not another kind
// of error. Delete shows that even the owner cannot remove its user document.
INSTANTIATE_TEST_SUITE_P(
    UserDocument, SocialRulesTest,
    ::testing::Values(SocialCase{"OwnCreate", "a", "users/a", std::nullopt, Record("Ada"), None, true},
                      SocialCase{"OwnMerge", "a", "users/a", Record("Ada"), Record("Ada Lovely"), None, true},
                      SocialCase{"NameRefused", "a", "users/a", Record("Ada"), Record("idiot99"), None, false},
                      SocialCase{"NameNotText", "a", "users/a", std::nullopt,
                                 With(Record("Ada"), [](Fields& f) { f["Username"] = 7; }), None, false},
                      SocialCase{"Delete", "a", "users/a", Record("Ada"), std::nullopt, None, false},
                      SocialCase{"AnotherPlayers", "a", "users/b", Record("Bea"), Record("Ada"), None, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Here b writes into a's feed, and most refused rows differ from GiftToRelated in a single point.
// A like needs the liked flag and is refused to a merely related player. ChangingAnEntry writes
// back the same fields and still fails, because an entry exists already and the author may only
// create.
INSTANTIATE_TEST_SUITE_P(
    IntoAnotherFeed, SocialRulesTest,
    ::testing::Values(
        SocialCase{"GiftToRelated", "b", "users/a/feed/f1", std::nullopt, Entry(Reward), Related, true},
        SocialCase{"RequestToRelated", "b", "users/a/feed/f1", std::nullopt, Entry(Request), Related, true},
        SocialCase{"GiftToStranger", "b", "users/a/feed/f1", std::nullopt, Entry(Reward), None, false},
        SocialCase{"RequestToStranger", "b", "users/a/feed/f1", std::nullopt, Entry(Request), None, false},
        SocialCase{"LikeAfterCountedLike", "b", "users/a/feed/f1", std::nullopt, Entry(Like), Liked, true},
        SocialCase{"LikeNotCounted", "b", "users/a/feed/f1", std::nullopt, Entry(Like), Related, false},
        SocialCase{"FriendAccept", "b", "users/a/feed/f1", std::nullopt, Entry(Accept), Related, false},
        SocialCase{"History", "b", "users/a/feed/f1", std::nullopt, Entry(History), Related, false},
        SocialCase{"WritingAsAnother", "b", "users/a/feed/f1", std::nullopt, Entry(Reward, "c"), Related, false},
        SocialCase{"AuthorNotItsRecord", "b", "users/a/feed/f1", std::nullopt,
                   Entry(Reward, "b", AuthorCopy("Somebody")), Related, false},
        SocialCase{"AuthorWithDeviceIds", "b", "users/a/feed/f1", std::nullopt, Entry(Reward, "b", Record("Bea")),
                   Related, false},
        SocialCase{"AnExtraField", "b", "users/a/feed/f1", std::nullopt,
                   With(Entry(Reward), [](Fields& f) { f["Gems"] = 500; }), Related, false},
        SocialCase{"NoExpiry", "b", "users/a/feed/f1", std::nullopt,
                   With(Entry(Reward), [](Fields& f) { f.erase("Expiry"); }), Related, false},
        SocialCase{"ChangingAnEntry", "b", "users/a/feed/f1", Entry(Reward), Entry(Reward), Related, false},
        SocialCase{"DeletingAnEntry", "b", "users/a/feed/f1", Entry(Reward), std::nullopt, Related, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The owner needs no relation for its changes. ChangingTheAuthor and AddingAField start from the
// allowed step Reward to History, so the refusal comes from the extra change and not from the
// type. HistoryBackToReward shows that the step runs one way, which keeps a claimed gift from
// becoming claimable again.
INSTANTIATE_TEST_SUITE_P(
    OwnFeed, SocialRulesTest,
    ::testing::Values(
        SocialCase{"ClaimToHistory", "a", "users/a/feed/f1", Entry(Reward), Entry(History), None, true},
        SocialCase{"AcceptShown", "a", "users/a/feed/f1", Entry(Accept), Entry(AcceptShown), None, true},
        SocialCase{"ExpiryOnly", "a", "users/a/feed/f1", Entry(Reward),
                   With(Entry(Reward), [](Fields& f) { f["Expiry"] = Noon + std::chrono::hours(1); }), None, true},
        SocialCase{"HistoryBackToReward", "a", "users/a/feed/f1", Entry(History), Entry(Reward), None, false},
        SocialCase{"RewardToRequest", "a", "users/a/feed/f1", Entry(Reward), Entry(Request), None, false},
        SocialCase{"ChangingTheAuthor", "a", "users/a/feed/f1", Entry(Reward),
                   With(Entry(History), [](Fields& f) { f["AuthorId"] = "c"; }), None, false},
        SocialCase{"AddingAField", "a", "users/a/feed/f1", Entry(Reward),
                   With(Entry(History), [](Fields& f) { f["Note"] = "x"; }), None, false},
        SocialCase{"WritingIntoItsOwnFeed", "a", "users/a/feed/f1", std::nullopt, Entry(Reward, "a"), Related, false},
        SocialCase{"Deleting", "a", "users/a/feed/f1", Entry(Request), std::nullopt, None, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SocialReadRules, OnlyTheOwnerReadsItsFeedAndDocument) {
    EXPECT_NO_THROW(DocumentRules::CheckRead(DocumentCaller::Player("a"), *DocumentPath::Parse("users/a/feed")));
    // The last path carries the caller's own id but lies outside users, so a matching id alone
    // does not open a document.
    for (const char* path : {"users/b/feed", "users/b/feed/f1", "users/b", "social/a"})
        EXPECT_THROW(DocumentRules::CheckRead(DocumentCaller::Player("a"), *DocumentPath::Parse(path)),
                     Backend::DocumentException)
            << path;
}

}  // namespace

// The social feed's snapshot with 300 entries (gifts, requests and likes from 30 players): the
// owner's feed read from the embedded backend's documents and every entry turned into the
// feed's record, as each live-query answer does on the main thread.
// Goal: under 5 ms per snapshot (a busy player's feed answers on every entry another player
// writes, and a frame lasts 16 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/backend/DocumentPath.h"
#include "platform/backend/DocumentStore.h"
#include "social/SocialDocuments.h"
#include "support/TempFolder.h"

namespace {

using namespace Pebblefen;

void BM_FeedSnapshot300(benchmark::State& state) {
    TestSupport::TempFolder folder;
    Backend::DocumentStore store(folder.Path() / Backend::DocumentStore::FileName);
    const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1800000000));
    for (int i = 0; i < 300; ++i) {
        Data::SocialUser author;
        author.Username = "Friend" + std::to_string(i % 30);
        author.AvatarId = i % 6;
        author.PseudoId = "";
        author.InstallId = "";
        Social::SocialFeedEntry entry;
        entry.AuthorId = "friend-" + std::to_string(i % 30);
        entry.Author = author;
        entry.Type = i % 3 == 0 ? Social::SocialFeedEntryType::FriendRequest : Social::SocialFeedEntryType::Reward;
        entry.Timestamp = std::chrono::time_point_cast<std::chrono::milliseconds>(now + std::chrono::seconds(i));
        entry.Expiry = std::chrono::time_point_cast<std::chrono::milliseconds>(now + std::chrono::hours(24 * 7));
        store.Write(*Backend::DocumentPath::Parse("users/owner/feed/e" + std::to_string(i)),
                    Backend::DocumentStore::WriteKind::Set, Social::SocialDocuments::FromEntry(entry), now);
    }
    const auto feed = *Backend::DocumentPath::Parse("users/owner/feed");
    std::size_t entries = 0;
    for (auto _ : state) {
        const auto documents = store.Query(feed, std::nullopt);
        for (const auto& document : documents) {
            auto entry = Social::SocialDocuments::ToEntry(document.fields);
            benchmark::DoNotOptimize(entry);
        }
        entries = documents.size();
    }
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_FeedSnapshot300)->Unit(benchmark::kMillisecond);

}  // namespace

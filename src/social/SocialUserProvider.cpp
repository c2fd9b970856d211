/*
 * Keeps three copies of the player's identity in step: the backend document, PlayerState.Self and,
 * for the user name, PlayerState.SocialProfile. Initialize starts a check of the stored device ids
 * and subscribes to two signals: one runs a full user pass (UserAsync, then RunUserPass), the
 * other sends a new name to the server (UpdateProfile). A pass writes the document, registers the
 * push token and only then replaces the local copy with what it reads back. Passes are serialized
 * through isLoading_, and coroutines fetch the player record anew after waiting, as it can change
 * meanwhile.
 */
#include "social/SocialUserProvider.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <stdexcept>

#include "accounts/ServerFunctions.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/UsernameGenerator.h"
#include "data/records/RecordJson.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/di/SignalBus.h"
#include "social/IDeviceIdentity.h"
#include "social/Social.h"
#include "social/SocialDocuments.h"
#include "ui/RawDataAsset.h"

namespace Pebblefen::Social {

namespace {

constexpr const char* Tag = "SocialUserProvider.";
// Shown by User() only; it is never stored, so a nameless player still gets a generated name in
// RunUserPass.
constexpr const char* DefaultName = "Player";
// The portrait every player shows until portraits come from the avatar record.
constexpr const char* FallbackPortrait = "Atlas/Portraits/CafePlayer_Icon";
// Used when the background map is absent or empty, or the entry found has no sprite name.
constexpr const char* FallbackBackground = "Atlas/Ui/Badge";

struct ModerationScore {
    std::string name;
    double confidence = 0;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ModerationScore, name, confidence)
};
// Keys absent from the reply keep these defaults, so a reply without "allowed" counts as a
// rejection.
struct UpdateProfileReply {
    bool allowed = false;
    double sum = 0;
    std::vector<ModerationScore> scores;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(UpdateProfileReply, allowed, sum, scores)
};

// Formats scores for the log and analytics: 0.876 becomes "0.88".
std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

SocialUserProvider::SocialUserProvider(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
    std::shared_ptr<Backend::IAuthentication> auth, std::shared_ptr<Backend::IDocumentDatabase> documents,
    std::shared_ptr<Accounts::ServerFunctions> server,
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
    std::shared_ptr<Ui::SocialAvatarData> avatars, std::shared_ptr<Data::IDataLoader> data,
    std::shared_ptr<Engine::IRandomSource> random, std::shared_ptr<IDeviceIdentity> device,
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics)
    : signals_(std::move(signals)),
      scheduler_(std::move(scheduler)),
      auth_(std::move(auth)),
      documents_(std::move(documents)),
      server_(std::move(server)),
      player_(std::move(player)),
      avatars_(std::move(avatars)),
      data_(std::move(data)),
      random_(std::move(random)),
      device_(std::move(device)),
      analytics_(std::move(analytics)) {}

// Dispose drops the subscriptions; tasks already started hold a weak pointer to alive_, which
// expires with this object.
SocialUserProvider::~SocialUserProvider() { Dispose(); }

void SocialUserProvider::Initialize() {
    Engine::Log::Info("SocialUserProvider.Initialize");
    scheduler_->Start(SanitizeSelfIfNeeded(), std::weak_ptr<int>(alive_), "SocialUserProvider.SanitizeSelfIfNeeded");
    subscriptions_.push_back(signals_->Subscribe<Social::InitializeSignal>([this](const Social::InitializeSignal&) {
        // The lambda takes self as a parameter instead of capturing this: a coroutine's parameters
        // are copied into its frame, while captures live in the lambda object, which is gone once
        // this statement ends. The catch turns a failed pass into a warning, as nobody here waits
        // for its result.
        scheduler_->Start(
            [](SocialUserProvider* self) -> Async::Task<void> {
                try {
                    co_await self->UserAsync();
                } catch (const std::exception& e) {
                    Engine::Log::Warning(std::string(Tag) + "User failed: " + e.what());
                }
            }(this),
            std::weak_ptr<int>(alive_), "SocialUserProvider.User");
    }));
    subscriptions_.push_back(signals_->Subscribe<UpdateProfileSignal>([this](const UpdateProfileSignal& s) {
        scheduler_->Start(UpdateProfile(s), std::weak_ptr<int>(alive_), "SocialUserProvider.UpdateProfile");
    }));
    // RunUserPass draws random picture ids from these counts. They are taken only here, so the
    // avatar data has to be filled before Initialize.
    availableAvatarCount_ = CountBelowTutorialKeys("PlayerProfilePhotos");
    availableAvatarBackgroundCount_ = CountBelowTutorialKeys("PlayerBackgroundPhotos");
}

void SocialUserProvider::Dispose() { subscriptions_.clear(); }

// Counts the pictures a player can be given at random, leaving out keys from
// TutorialAvatarKeyStart up. Keys "0", "1", "2" and "1000" give 3. A key that is no number, or too
// large for an int, makes stoi throw and is skipped.
int SocialUserProvider::CountBelowTutorialKeys(const char* map) const {
    const auto* photos = avatars_ ? avatars_->Data.Find(map) : nullptr;
    if (!photos || !photos->IsMap()) return 0;
    int count = 0;
    for (const auto& [key, sprite] : photos->Entries()) {
        (void)sprite;
        try {
            if (std::stoi(key) < TutorialAvatarKeyStart) ++count;
        } catch (const std::exception&) {
        }
    }
    return count;
}

// An unknown id falls back to the map's first entry. The result is empty when the map is absent or
// has no entries, which sends Avatar and AvatarBackground to their fallbacks.
std::string SocialUserProvider::AvatarSprite(const char* map, int id) const {
    const auto* photos = avatars_ ? avatars_->Data.Find(map) : nullptr;
    if (!photos || !photos->IsMap() || photos->Size() == 0) return {};
    if (const auto* sprite = photos->Find(std::to_string(id))) return sprite->Text(map);
    return photos->Entries().front().second.Text(map);
}

std::string SocialUserProvider::Avatar(int avatarId) const {
    auto sprite = AvatarSprite("PlayerProfilePhotos", avatarId);
    return sprite.empty() ? FallbackPortrait : sprite;
}

std::string SocialUserProvider::AvatarBackground(int backgroundId) const {
    auto sprite = AvatarSprite("PlayerBackgroundPhotos", backgroundId);
    return sprite.empty() ? FallbackBackground : sprite;
}

// Works on a copy, so the default name does not reach the saved record.
Data::SocialUser SocialUserProvider::User() const {
    Data::SocialUser user = player_->Data().Self.value_or(Data::SocialUser{});
    if (!user.Username || user.Username->empty()) user.Username = DefaultName;
    return user;
}

// UpdateProfile fires this signal when a name is accepted; a UserAsync pass does not.
Di::Subscription SocialUserProvider::OnUserUpdated(std::function<void(const Data::SocialUser&)> handler) {
    return signals_->Subscribe<ProfileSuccessSignal>(
        [handler = std::move(handler)](const ProfileSuccessSignal& s) { handler(s.user); });
}

// Blanks both stored ids when either differs from what this device reports, as when the record was
// saved under another installation. Errors are only logged, since this runs unattended from
// Initialize.
Async::Task<void> SocialUserProvider::SanitizeSelfIfNeeded() {
    try {
        auto& self = player_->Data().Self;
        // With no record, or with either id empty, there is nothing to compare, and the device is
        // not asked.
        if (!self || !self->PseudoId || self->PseudoId->empty() || !self->InstallId || self->InstallId->empty())
            co_return;
        const std::string instance = co_await device_->AnalyticsInstanceId();
        const std::string installation = co_await device_->InstallationId();
        // Fetched again because a user pass may have replaced or filled the record during the two
        // waits.
        auto& now = player_->Data().Self;
        if (now && (now->InstallId != installation || now->PseudoId != instance)) {
            now->PseudoId = "";
            now->InstallId = "";
        }
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string(Tag) + "SanitizeSelfIfNeeded failed: " + e.what());
    }
}

// Callers arriving during a pass check the flag once a frame. There is no suspension between
// leaving that loop and setting the flag, so of two waiters the first to resume claims the pass
// and the second goes on waiting.
Async::Task<Data::SocialUser> SocialUserProvider::UserAsync() {
    while (isLoading_) co_await scheduler_->NextFrame();
    Engine::Log::Info("SocialUserProvider.User");
    const auto user = auth_->CurrentUser();
    // Thrown before the flag is set, so the next caller is not blocked.
    if (!user) throw std::runtime_error("No authenticated user");
    isLoading_ = true;
    std::exception_ptr failure;
    Data::SocialUser result;
    try {
        result = co_await RunUserPass();
    } catch (...) {
        // Held until the flag is cleared; if the error left directly, isLoading_ would stay true
        // and every later caller would wait forever.
        failure = std::current_exception();
    }
    isLoading_ = false;
    if (failure) std::rethrow_exception(failure);
    co_return result;
}

// Any failing step throws to UserAsync. If the token's registration fails, the document has
// already been written, but PlayerState.Self keeps its old value until a later pass succeeds.
Async::Task<Data::SocialUser> SocialUserProvider::RunUserPass() {
    const std::string uid = auth_->CurrentUser()->UserId;
    auto document = documents_->Collection("users").Document(uid);
    const Backend::DocumentSnapshot stored = co_await document.GetSnapshotAsync();
    const std::string instance = co_await device_->AnalyticsInstanceId();
    const std::string installation = co_await device_->InstallationId();
    // A copy taken after the waits, so the whole record is built from one state of the player.
    const std::optional<Data::SocialUser> local = player_->Data().Self;

    const bool hasName = local && local->Username && !local->Username->empty();
    Data::UsernameGenerator names(*data_, *random_);
    // The local name wins; without one a new name is generated, whatever the document holds.
    const std::string username = hasName ? *local->Username : names.GenerateUsername();
    // With no pictures counted the id is 0, and no empty range is asked for.
    auto randomId = [this](int count) { return count > 0 ? random_->Range(0, count) : 0; };
    const Backend::DocumentValue server = Backend::DocumentValue::ServerTimestamp();

    // Starts from the stored fields, so those not set below are sent back with their values.
    Backend::Fields record;
    if (stored.Exists) record = stored.Data;
    record.insert_or_assign("Username", username);
    if (local) {
        record.insert_or_assign("AvatarId", static_cast<std::int64_t>(local->AvatarId));
        record.insert_or_assign("AvatarBackgroundId", static_cast<std::int64_t>(local->AvatarBackgroundId));
        // SaveTime::min() stands for a time never recorded; the server's clock then fills it in.
        record.insert_or_assign("Created", local->Created == Framework::Data::SaveTime::min()
                                               ? server
                                               : SocialDocuments::Time(local->Created));
    } else {
        record.insert_or_assign("AvatarId", static_cast<std::int64_t>(randomId(availableAvatarCount_)));
        record.insert_or_assign("AvatarBackgroundId",
                                static_cast<std::int64_t>(randomId(availableAvatarBackgroundCount_)));
        record.insert_or_assign("Created", server);
    }
    record.insert_or_assign("PseudoId", instance);
    record.insert_or_assign("InstallId", installation);
    if (stored.Exists) {
        record.insert_or_assign("Updated", server);
        co_await document.MergeAsync(std::move(record));
    } else {
        record.erase("Avatar");
        // A new document keeps the local Updated time if there is one, whereas an existing
        // document is stamped by the server.
        record.insert_or_assign("Updated", local && local->Updated != Framework::Data::SaveTime::min()
                                               ? SocialDocuments::Time(local->Updated)
                                               : server);
        co_await document.SetAsync(std::move(record));
    }

    const std::string token = co_await device_->PushToken();
    co_await server_->Call<nlohmann::json>("registerToken", nlohmann::json(token));
    Engine::Log::Info(std::string(Tag) + "Push token registered");

    // Read back because the fields sent may hold server timestamp placeholders; the real times are
    // known only from the stored document.
    const Backend::DocumentSnapshot written = co_await document.GetSnapshotAsync();
    auto& state = player_->Data();
    state.Self = SocialDocuments::ToUser(written.Data);
    state.SelfId = uid;
    player_->ForceSave();
    // The avatar comes from the social profile, not from the document just read; without a profile
    // the signal carries none.
    signals_->Fire(UpdateAvatarSignal{uid, state.SocialProfile ? state.SocialProfile->Avatar : std::nullopt});
    co_return *state.Self;
}

// Takes the signal by value, since the coroutine outlives the handler's reference. The local name
// changes only after the server has allowed it, so a failed call leaves both records untouched.
Async::Task<void> SocialUserProvider::UpdateProfile(UpdateProfileSignal signal) {
    if (signal.Username.empty()) {
        Engine::Log::Error("Username cannot be null");
        co_return;
    }
    UpdateProfileReply reply;
    std::string failure;
    try {
        nlohmann::json payload = nlohmann::json::object();
        payload["Username"] = signal.Username;
        const auto& profile = player_->Data().SocialProfile;
        if (profile && profile->Avatar) payload["Avatar"] = Data::RecordJson::ToRecordJson(*profile->Avatar);
        // The payload travels as a JSON string holding JSON text, such as
        // "{\"Username\":\"Fern\"}", not as a nested object.
        reply = co_await server_->Call<UpdateProfileReply>("updateProfileV2", nlohmann::json(payload.dump()));
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        Engine::Log::Error(std::string(Tag) + "UpdateProfile failed: " + failure);
        co_return;
    }
    auto& state = player_->Data();
    if (reply.allowed) {
        // Both records carry the name, so neither is changed unless both exist; this exit also
        // skips the analytics event.
        if (!state.Self || !state.SocialProfile) {
            Engine::Log::Error(std::string(Tag) + "UpdateProfile: no own user record or profile yet");
            co_return;
        }
        state.Self->Username = signal.Username;
        state.SocialProfile->Username = signal.Username;
        player_->ForceSave();
        signals_->Fire(ProfileSuccessSignal{*state.Self});
    } else {
        // A rejection is a normal answer, not a failure: the old name stays, listeners get
        // RejectedReason, and the event below is still sent.
        Engine::Log::Info(std::string(Tag) + "UpdateProfile rejected");
        signals_->Fire(ProfileErrorSignal{RejectedReason});
    }
    for (const auto& score : reply.scores) Engine::Log::Info(score.name + " " + TwoDecimals(score.confidence));
    Framework::Core::EventParameters parameters;
    parameters.emplace_back("Value", signal.Username);
    parameters.emplace_back("IsAllowed", reply.allowed ? "True" : "False");
    parameters.emplace_back("SummaryScore", TwoDecimals(reply.sum));
    // The first score is reported as the highest without sorting, which relies on the server's
    // order. With no scores, both parameters are left out.
    if (!reply.scores.empty()) {
        parameters.emplace_back("HighestCategory", reply.scores.front().name);
        parameters.emplace_back("HighestScore", TwoDecimals(reply.scores.front().confidence));
    }
    analytics_->Invoke(Core::ToString(Core::PebblefenEvents::UpdateUser), parameters);
}

// Registers a token handed in from outside a user pass. A failure here is only logged, while the
// same call in RunUserPass ends the pass.
Async::Task<void> SocialUserProvider::ReceivedToken(std::string token) {
    Engine::Log::Info("SocialUserProvider.ReceivedToken");
    try {
        co_await server_->Call<nlohmann::json>("registerToken", nlohmann::json(std::move(token)));
        Engine::Log::Info(std::string(Tag) + "Push token registered");
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string(Tag) + "ReceivedToken failed: " + e.what());
    }
}

}  // namespace Pebblefen::Social

/*
 * Keeps this installation's sync point, its id and the open account switch in preferences, and
 * compares them with the signed-in user's latest cloud archive. GetLatest fetches that archive's
 * update time and metadata as a Cloud, the IsNewerThanLastSync, IsChangedElsewhere and
 * IsFromNewerVersion tests judge it, and MarkSynced then records its time as the new sync point.
 * The tests depend on what AddWriterMetadata put into the archive when it was written. DeleteAll
 * removes the user's archives and leaves the preferences as they are.
 */
#include "data/cloud/CloudSaveSync.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <vector>

#include "framework/core/Guid.h"
#include "framework/data/CloudSaveCandidate.h"
#include "framework/data/CloudSaves.h"
#include "framework/data/RoundTripTime.h"
#include "framework/data/StorageReference.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IBackendInfo.h"
#include "platform/backend/IStorage.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Preferences.h"

namespace Pebblefen::Data {

using Framework::Data::CloudSaves;
using Framework::Data::RoundTripTime;

namespace {

// Major, minor, build, revision; a missing part is -1.
std::optional<std::array<int, 4>> ParseVersion(const std::string& text) {
    // Because -1 is below every accepted value, "1.2" becomes {1, 2, -1, -1} and ranks below
    // "1.2.0".
    std::array<int, 4> parts{-1, -1, -1, -1};
    std::size_t count = 0, at = 0;
    while (true) {
        const auto dot = text.find('.', at);
        const std::string_view piece =
            std::string_view(text).substr(at, dot == std::string::npos ? std::string::npos : dot - at);
        // Rejects a fifth part, and an empty piece from text such as "", "1..2" or "1.2.".
        if (count == 4 || piece.empty()) return std::nullopt;
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops at the first character it can't use, so the end check rejects "3b"; a
        // number too large for int sets the error, and "-1" parses but fails the sign check.
        if (error != std::errc() || end != piece.data() + piece.size() || value < 0) return std::nullopt;
        parts[count++] = value;
        if (dot == std::string::npos) break;
        at = dot + 1;
    }
    // A lone number such as "7" does not count as a version.
    if (count < 2) return std::nullopt;
    return parts;
}

}  // namespace

std::optional<std::string> CloudSaveSync::CloudSaveInfo::Get(const std::string& key) const {
    const auto it = Metadata.find(key);
    if (it == Metadata.end()) return std::nullopt;
    return it->second;
}

CloudSaveSync::CloudSaveSync(std::shared_ptr<Engine::Preferences> preferences,
                             std::shared_ptr<Engine::DeviceInfo> device, std::shared_ptr<Backend::IStorage> storage,
                             std::shared_ptr<Backend::IAuthentication> auth,
                             std::shared_ptr<Backend::IBackendInfo> backend,
                             std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Engine::IClock> clock)
    : preferences_(std::move(preferences)),
      device_(std::move(device)),
      storage_(std::move(storage)),
      auth_(std::move(auth)),
      backend_(std::move(backend)),
      scheduler_(std::move(scheduler)),
      clock_(std::move(clock)) {
    // Tests the members, since the parameters have already been moved from.
    if (!preferences_ || !device_ || !storage_ || !auth_ || !backend_ || !scheduler_ || !clock_)
        throw std::invalid_argument(
            "CloudSaveSync needs preferences, the device facts, storage, sign-in, the backend, "
            "the scheduler and the clock");
}

std::string CloudSaveSync::InstallId() {
    std::string id = preferences_->GetString(InstallIdKey);
    if (!id.empty()) return id;
    id = Framework::Core::Guid::NewGuid().ToString();
    id.erase(std::remove(id.begin(), id.end(), '-'), id.end());
    // Saved at once, because the id goes into archives: if it were lost, this installation's own
    // copies would later look like another's.
    preferences_->SetString(InstallIdKey, id);
    preferences_->Save();
    return id;
}

void CloudSaveSync::AddWriterMetadata(MetadataMap& map) {
    map["AppVersion"] = device_->AppVersion();
    map["InstallId"] = InstallId();
    map["Platform"] = device_->Platform();
    map["DeviceModel"] = device_->DeviceModel();
    map["SavedUtc"] = RoundTripTime::Format(clock_->UtcNow());
}

Framework::Data::StorageReference CloudSaveSync::Root() const { return {storage_, *scheduler_, backend_->ProjectId()}; }

std::string CloudSaveSync::UserId() const {
    const auto user = auth_->CurrentUser();
    // Without a user there is no path to build, so GetLatest and DeleteAll fail here before they
    // touch storage.
    if (!user) throw std::runtime_error("CloudSaveSync: nobody is signed in");
    return user->UserId;
}

Async::Task<CloudSaveSync::Cloud> CloudSaveSync::GetLatest() {
    const auto latest = co_await CloudSaves::Get(Root(), UserId(), Framework::Data::CloudSaveCandidate::LatestFileName);
    if (!latest) co_return std::nullopt;
    co_return CloudSaveInfo{latest->Updated, latest->Metadata};
}

void CloudSaveSync::MarkSynced(const Cloud& cloud) {
    if (!cloud) return;
    // Stores the archive's own update time, not the device clock's, so IsNewerThanLastSync
    // compares two times of the same kind.
    preferences_->SetString(LastSaveDateKey, RoundTripTime::Format(cloud->Updated));
    preferences_->Save();
}

std::string CloudSaveSync::LastSyncText() const { return preferences_->GetString(LastSaveDateKey); }

bool CloudSaveSync::IsNewerThanLastSync(const Cloud& cloud) const {
    if (!cloud) return false;
    const std::string text = LastSyncText();
    if (text.empty()) return true;
    // A sync point that does not read is no sync point.
    const auto synced = RoundTripTime::Parse(text);
    // The comparison is strict: with a sync point of 10:00, a copy updated at 10:00 is not newer
    // and one of 10:05 is.
    return !synced || cloud->Updated > *synced;
}

bool CloudSaveSync::IsChangedElsewhere(const Cloud& cloud) {
    // The first test is false for no cloud copy, so the dereference after it needs a value and has
    // one. An absent "InstallId" gives nullopt, which differs from every string and so counts as
    // elsewhere. InstallId() may create and save the id, which is why this method is not const.
    return IsNewerThanLastSync(cloud) && cloud->Get("InstallId") != InstallId();
}

void CloudSaveSync::OpenAccountSwitch(Engine::Preferences& preferences, const std::string& fromUserId) {
    // An empty value reads as no open switch, so an empty user id is stored as "unknown".
    preferences.SetString(AccountSwitchKey, fromUserId.empty() ? std::string("unknown") : fromUserId);
    preferences.Save();
}

bool CloudSaveSync::IsAccountSwitchOpen(const Engine::Preferences& preferences) {
    return !preferences.GetString(AccountSwitchKey).empty();
}

void CloudSaveSync::CloseAccountSwitch(Engine::Preferences& preferences) {
    if (!IsAccountSwitchOpen(preferences)) return;
    preferences.DeleteKey(AccountSwitchKey);
    preferences.Save();
}

bool CloudSaveSync::HasOpenAccountSwitch() const { return IsAccountSwitchOpen(*preferences_); }

void CloudSaveSync::EndAccountSwitch(bool takeCloud) {
    if (!HasOpenAccountSwitch()) return;
    // With an empty sync point, IsNewerThanLastSync accepts a copy of any date. It is cleared
    // before the switch is closed, so the one Save in CloseAccountSwitch covers both changes.
    if (takeCloud) preferences_->SetString(LastSaveDateKey, "");
    CloseAccountSwitch(*preferences_);
}

bool CloudSaveSync::IsFromNewerVersion(const Cloud& cloud) const {
    if (!cloud) return false;
    const auto version = cloud->Get("AppVersion");
    return version && IsHigherVersion(*version, device_->AppVersion());
}

bool CloudSaveSync::IsHigherVersion(const std::string& a, const std::string& b) {
    const auto left = ParseVersion(a), right = ParseVersion(b);
    // Arrays compare part by part as numbers, so "1.10" is higher than "1.9", which a text
    // comparison would get wrong.
    return left && right && *left > *right;
}

// Takes the url by value so that the coroutine owns it: DeleteAll passes a temporary that is gone
// before the deletion ends.
Async::Task<void> CloudSaveSync::DeleteOne(std::string url) {
    std::exception_ptr failure;
    try {
        co_await storage_->Delete(url);
    } catch (...) {
        failure = std::current_exception();
    }
    // An archive that was not there is already in the wanted state, so only other failures go on
    // to the caller.
    if (failure && !CloudSaves::IsNotFound(failure)) std::rethrow_exception(failure);
}

Async::Task<void> CloudSaveSync::DeleteAll() {
    const auto root = Root();
    const std::string uid = UserId();
    std::vector<std::string> names{Framework::Data::CloudSaveCandidate::LatestFileName};
    for (int n = 1; n <= CloudSaves::SnapshotCount; ++n) names.push_back(CloudSaves::SnapshotName(n) + ".zip");
    std::vector<Async::Handle<void>> deletions;
    // Starts every deletion before waiting for the first, so they overlap.
    for (const auto& name : names)
        deletions.push_back(scheduler_->Start(DeleteOne(root.Url(CloudSaves::PathFor(uid, name)))));
    std::exception_ptr firstFailure;
    // Awaits each handle even after a failure, so no deletion is still running when this returns.
    // The failure kept is the first in list order, not necessarily the earliest in time.
    for (auto& deletion : deletions) {
        try {
            co_await deletion;
        } catch (...) {
            if (!firstFailure) firstFailure = std::current_exception();
        }
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
}

}  // namespace Pebblefen::Data

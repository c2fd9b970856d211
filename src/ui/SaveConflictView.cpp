/*
 * Fills the two columns of the save-conflict popup and runs the action behind the chosen button.
 * SetData stores the opener's data, reads numbers out of both text maps and builds each side's
 * info lines, putting the results into bindable properties. SetupBindings connects those
 * properties to the labels, so the parsing code never touches a label itself. The static helpers
 * treat the maps as untrusted text: a value that is absent or does not parse turns into 0, a
 * skipped line or no version instead of an error.
 */
#include "ui/SaveConflictView.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/ILocalizedTextProvider.h"
#include "framework/data/RoundTripTime.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/SettingsView.h"

namespace Pebblefen::Ui {

using View = SaveConflictView;
using GameObjectRef = Engine::Ref<Engine::GameObject> View::*;
using TextRef = Engine::Ref<Engine::Text> View::*;

// Each string is the name of a template field as the header lists it, so it has to match the
// template exactly; the member after it is where the found label or button is stored.
PF_SIGNAL_VIEW(SaveConflictView, "SaveConflictView",
               .Field("LocalTaskProgress", static_cast<TextRef>(&View::LocalTaskProgress))
                   .Field("LocalXpLevel", static_cast<TextRef>(&View::LocalXpLevel))
                   .Field("LocalGemBalance", static_cast<TextRef>(&View::LocalGemBalance))
                   .Field("LocalCoinBalance", static_cast<TextRef>(&View::LocalCoinBalance))
                   .Field("RemoteTaskProgress", static_cast<TextRef>(&View::RemoteTaskProgress))
                   .Field("RemoteXpLevel", static_cast<TextRef>(&View::RemoteXpLevel))
                   .Field("RemoteGemBalance", static_cast<TextRef>(&View::RemoteGemBalance))
                   .Field("RemoteCoinBalance", static_cast<TextRef>(&View::RemoteCoinBalance))
                   .Field("LocalSaveInfo", static_cast<TextRef>(&View::LocalSaveInfo))
                   .Field("RemoteSaveInfo", static_cast<TextRef>(&View::RemoteSaveInfo))
                   .Field("UseLocalButton", static_cast<GameObjectRef>(&View::UseLocalButton))
                   .Field("UseCloudButton", static_cast<GameObjectRef>(&View::UseCloudButton)));

namespace {

// Missing data has one form for the callers: no map at all, an absent key and an empty value all
// give nullopt. The null check is what lets SetData pass a null pointer for a device without local
// metadata.
std::optional<std::string> TextOf(const SaveConflictView::Metadata* metadata, const std::string& key) {
    if (!metadata) return std::nullopt;
    const auto it = metadata->find(key);
    if (it == metadata->end() || it->second.empty()) return std::nullopt;
    return it->second;
}

std::string Trim(const std::string& s) {
    // The two ends close in on each other but never cross, so text made only of white space comes
    // out empty. The casts are needed because isspace is undefined for negative char values.
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

}  // namespace

void SaveConflictView::Construct(std::shared_ptr<Core::ILocalizedTextProvider> textProvider,
                                 std::shared_ptr<Engine::IClock> clock, std::shared_ptr<BindingContext> ctx,
                                 std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                                 std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                 std::shared_ptr<Di::SignalBus> signals,
                                 std::shared_ptr<DynamicViewPresenter> viewPresenter,
                                 Di::Optional<Engine::Tweener> tweener) {
    texts_ = std::move(textProvider);
    clock_ = std::move(clock);
    // The base class gets its own share of the dependencies here; the two kept above are the ones
    // only this view uses, for the texts and for the age of a save.
    BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                  std::move(signals), std::move(viewPresenter), tweener);
}

void SaveConflictView::Start() {
    // The handlers hold a Ref to the view, not a bare this, and look it up again at each click, so
    // a click that arrives after the view is gone does nothing.
    Engine::Ref<SaveConflictView> self = SelfRef<SaveConflictView>();
    SettingsView::AddClickHandler(UseLocalButton.Get(), [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->ChooseLocal();
    });
    SettingsView::AddClickHandler(UseCloudButton.Get(), [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->ChooseRemote();
    });
    BindableSignalView::Start();
}

void SaveConflictView::ChooseLocal() {
    // The action is copied before it runs: should it lead to new data being set on this view,
    // metadata_ is overwritten, but the function being executed stays alive. An empty action is
    // skipped and the popup still closes.
    auto action = metadata_.ChooseLocal;
    if (action) action();
    Close();
}

void SaveConflictView::ChooseRemote() {
    auto action = metadata_.ChooseRemote;
    if (action) action();
    Close();
}

int SaveConflictView::IntOf(const Metadata* metadata, const std::string& key) {
    const auto text = TextOf(metadata, key);
    if (!text) return 0;
    // Works in two passes: the text must first be an optional sign followed by digits alone, then
    // from_chars converts it. " +12 " gives 12 and "-3" gives -3, while "12.5", "1 2" and a lone
    // "-" give 0.
    const std::string t = Trim(*text);
    std::size_t start = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    if (start == t.size()) return 0;
    for (std::size_t i = start; i < t.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return 0;
    int value = 0;
    // from_chars accepts a leading minus but not a plus, so only the plus is stepped over.
    const char* first = t.data() + (t[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), value);
    // Digits too large for an int make from_chars report an error, which also ends as 0.
    return ec == std::errc() && end == t.data() + t.size() ? value : 0;
}

std::optional<std::string> SaveConflictView::DeviceName(const std::optional<std::string>& model) {
    if (!model) return std::nullopt;
    // A prefix is enough, since these models carry a number behind the family: "iPad13,4" becomes
    // "iPad". Other models stay recognisable but short enough for the line.
    for (const char* family : {"iPad", "iPhone", "iPod"})
        if (model->starts_with(family)) return std::string(family);
    return model->size() > 20 ? model->substr(0, 20) : *model;
}

std::optional<std::vector<long long>> SaveConflictView::ParseVersion(const std::string& text) {
    std::vector<long long> parts;
    std::size_t start = 0;
    while (true) {
        // Without a further dot, find returns npos, which min turns into the end of the text; that
        // marks the last piece. A trailing dot therefore leaves an empty piece, and "1.2." is
        // refused just like "1..2".
        const std::size_t dot = std::min(text.find('.', start), text.size());
        const std::string piece = text.substr(start, dot - start);
        if (piece.empty()) return std::nullopt;
        long long v = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
        // The whole piece must be consumed, so "1.2b" is no version, and neither is one with a
        // negative or overflowing part.
        if (ec != std::errc() || end != piece.data() + piece.size() || v < 0) return std::nullopt;
        parts.push_back(v);
        if (dot == text.size()) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

bool SaveConflictView::IsOlderVersion(const Metadata* own, const Metadata* other) {
    const auto otherText = TextOf(other, "AppVersion");
    const auto otherVersion = otherText ? ParseVersion(*otherText) : std::nullopt;
    // Without a readable version on the other side there is nothing to be older than, so this is
    // tested before the own version. Two sides without versions thus give no warning.
    if (!otherVersion) return false;
    const auto ownText = TextOf(own, "AppVersion");
    const auto ownVersion = ownText ? ParseVersion(*ownText) : std::nullopt;
    if (!ownVersion) return true;
    // Four is the most parts ParseVersion lets through. The first difference decides: 1.9 is older
    // than 1.10 because 9 < 10 as numbers, and 1.2 is older than 1.2.0 because its missing third
    // part counts as -1.
    for (std::size_t i = 0; i < 4; ++i) {
        const long long a = i < ownVersion->size() ? (*ownVersion)[i] : -1;
        const long long b = i < otherVersion->size() ? (*otherVersion)[i] : -1;
        if (a != b) return a < b;
    }
    return false;
}

std::optional<std::string> SaveConflictView::SavedAgo(const std::string& savedUtc) const {
    const auto saved = Framework::Data::RoundTripTime::Parse(savedUtc);
    if (!saved) return std::nullopt;
    const auto age = clock_->UtcNow() - *saved;
    using namespace std::chrono;
    // The limits are tested from short to long and the units are cut, not rounded: 59 minutes 50
    // seconds reads as 59 minutes, 47 hours as 47 hours, and 50 hours as 50 / 24 = 2 days. A save
    // time ahead of this clock gives a negative age and lands here as "just now".
    if (age < minutes(1)) return texts_->GetLocalString("SAVE_CONFLICT_SAVED_JUST_NOW");
    if (age < hours(1))
        return texts_->GetFormattedLocalString("SAVE_CONFLICT_SAVED_MINUTES",
                                               static_cast<long long>(duration_cast<minutes>(age).count()));
    if (age < hours(48))
        return texts_->GetFormattedLocalString("SAVE_CONFLICT_SAVED_HOURS",
                                               static_cast<long long>(duration_cast<hours>(age).count()));
    return texts_->GetFormattedLocalString("SAVE_CONFLICT_SAVED_DAYS",
                                           static_cast<long long>(duration_cast<hours>(age).count() / 24));
}

std::string SaveConflictView::SaveInfo(const Metadata* own, const Metadata* other, bool local) const {
    // Lines are collected first and joined at the end, so a part with nothing to say may add an
    // empty line here without leaving a gap in the label.
    std::vector<std::string> lines;
    std::string device;
    if (auto name = DeviceName(TextOf(own, "DeviceModel"))) device = *name;
    // Model "iPad13,4" with version "1.4.2" gives "iPad - v1.4.2"; without a model it is "v1.4.2".
    if (auto version = TextOf(own, "AppVersion")) device += (device.empty() ? "v" : " - v") + *version;
    lines.push_back(device);
    if (local)
        lines.push_back(texts_->GetLocalString("SAVE_CONFLICT_THIS_DEVICE"));
    else if (auto saved = TextOf(own, "SavedUtc"))
        lines.push_back(SavedAgo(*saved).value_or(""));
    if (auto playTime = TextOf(own, "PlayTime")) {
        char* end = nullptr;
        const double seconds = std::strtod(playTime->c_str(), &end);
        // strtod stops at the first character it cannot use, so the end must be the end of the
        // text and must have moved; infinity and NaN are refused because they cannot be cast to an
        // integer.
        if (end && *end == '\0' && end != playTime->c_str() && std::isfinite(seconds)) {
            // "5430" seconds is 90.5 minutes, cut to 90, and shown as 1 hour and 30 minutes.
            const auto totalMinutes = static_cast<long long>(std::trunc(seconds / 60));
            lines.push_back(
                texts_->GetFormattedLocalString("SAVE_CONFLICT_PLAY_TIME", totalMinutes / 60, totalMinutes % 60));
        }
    }
    // The warning depends on both sides, which is why the other side's metadata is passed in; at
    // most one of the two columns can get it.
    if (IsOlderVersion(own, other))
        lines.push_back(std::string("<color=") + WarningColor + ">" +
                        texts_->GetLocalString("SAVE_CONFLICT_OLDER_VERSION") + "</color>");
    std::string text;
    for (const auto& line : lines) {
        if (line.empty()) continue;
        if (!text.empty()) text += "\n";
        text += line;
    }
    return text;
}

void SaveConflictView::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for a wrong type, which becomes an exception that
    // names what the view expects.
    const auto* given = std::any_cast<SaveConflictData>(&data);
    if (!given) throw std::invalid_argument("SaveConflictView needs a SaveConflictData");
    metadata_ = *given;
    // Both pointers go into the view's own copy, not into the caller's data. Without local
    // metadata the pointer is null and the local numbers fall back to 0.
    const Metadata* local = metadata_.Local ? &*metadata_.Local : nullptr;
    const Metadata* remote = &metadata_.Remote;
    LocalStateTaskProgress.SetValue(IntOf(local, "TasksCompleted"));
    // The stored level counts from 0 and the shown one from 1: "4" is shown as 5, and a missing
    // level as 1.
    LocalStateXpLevel.SetValue(IntOf(local, "PlayerLevel") + 1);
    LocalStateGemBalance.SetValue(IntOf(local, "GemBalance"));
    LocalStateCoinBalance.SetValue(IntOf(local, "CoinBalance"));
    RemoteStateTaskProgress.SetValue(IntOf(remote, "TasksCompleted"));
    RemoteStateXpLevel.SetValue(IntOf(remote, "PlayerLevel") + 1);
    RemoteStateGemBalance.SetValue(IntOf(remote, "GemBalance"));
    RemoteStateCoinBalance.SetValue(IntOf(remote, "CoinBalance"));
    LocalStateSaveInfo.SetValue(SaveInfo(local, remote, true));
    RemoteStateSaveInfo.SetValue(SaveInfo(remote, local, false));
}

void SaveConflictView::SetupBindings() {
    // Each call makes a setter that keeps its own copy of the label reference and checks it at
    // every value, so a label missing from the template is passed over. With a format the value 12
    // reads "12 Tasks", without one just "12".
    auto number = [](const Engine::Ref<Engine::Text>& label, const char* format) {
        return [label, format](const int& v) {
            if (auto* l = label.Get()) l->text = format ? std::to_string(v) + format : std::to_string(v);
        };
    };
    auto text = [](const Engine::Ref<Engine::Text>& label) {
        return [label](const std::string& v) {
            if (auto* l = label.Get()) l->text = v;
        };
    };
    Bind(LocalStateTaskProgress, number(LocalTaskProgress, " Tasks"));
    Bind(RemoteStateTaskProgress, number(RemoteTaskProgress, " Tasks"));
    Bind(LocalStateXpLevel, number(LocalXpLevel, nullptr));
    Bind(RemoteStateXpLevel, number(RemoteXpLevel, nullptr));
    Bind(LocalStateGemBalance, number(LocalGemBalance, nullptr));
    Bind(RemoteStateGemBalance, number(RemoteGemBalance, nullptr));
    Bind(LocalStateCoinBalance, number(LocalCoinBalance, nullptr));
    Bind(RemoteStateCoinBalance, number(RemoteCoinBalance, nullptr));
    Bind(LocalStateSaveInfo, text(LocalSaveInfo));
    Bind(RemoteStateSaveInfo, text(RemoteSaveInfo));
}

}  // namespace Pebblefen::Ui

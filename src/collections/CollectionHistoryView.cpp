/*
 * Runs the collection history window: it loads the seasons, works out progress from the saved
 * record and shows both as one flat list of headers and set rows. Load starts RunLoad, which
 * stores the reply in payload_ and calls Refresh; the list binding then passes each line to
 * BindLine, whose tap handlers lead back to Toggle or OpenSet. Pictures take their own path:
 * binding leaves an address pending, and LateUpdate requests it once the line is near the
 * viewport. Lines point into payload_, so a new payload must be followed by Refresh.
 */
#include "collections/CollectionHistoryView.h"

#include <algorithm>

#include "collections/CollectionHistoryHeaderView.h"
#include "collections/CollectionHistoryLine.h"
#include "collections/CollectionHistorySetPanel.h"
#include "collections/CollectionHistorySetRowView.h"
#include "collections/CollectionResolver.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/CollectionData.h"
#include "data/GameData.h"
#include "framework/core/CompositeFormat.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "rewards/ContentEndView.h"
#include "tasks/dialog/DialogPlayer.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/IEventSchedule.h"
#include "ui/LoadingIconAnimator.h"
#include "ui/RemoteSpriteLoader.h"

namespace Pebblefen::Collections {

using View = CollectionHistoryView;
using GameObjectRef = Engine::Ref<Engine::GameObject> View::*;

PF_SIGNAL_VIEW(CollectionHistoryView, "CollectionHistoryView",
               .Field("CloseButton", static_cast<GameObjectRef>(&View::CloseButton))
                   .Field("ListContainer", static_cast<GameObjectRef>(&View::ListContainer))
                   .Field("HeaderTemplate", static_cast<GameObjectRef>(&View::HeaderTemplate))
                   .Field("SetTemplate", static_cast<GameObjectRef>(&View::SetTemplate))
                   .Field("LoadingSpinner", static_cast<GameObjectRef>(&View::LoadingSpinner))
                   .Field("RetryButton", static_cast<GameObjectRef>(&View::RetryButton))
                   .Field("TitleLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::TitleLabel))
                   .Field("StatusLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::StatusLabel))
                   .Field("RetryLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::RetryLabel))
                   .Field("ScrollRect", &View::ScrollRect)
                   .Field("SetPanel", &View::SetPanel));

// ---- Progress from the saved record ------------------------------------------------------

int View::CollectedCount(const Data::CollectionState& state, const CollectionHistorySet& set, int index) {
    const auto it = state.CollectedShards.find(set.ShardId(index));
    return it == state.CollectedShards.end() ? 0 : it->second;
}

int View::CollectedShards(const Data::CollectionState& state, const CollectionHistorySet& set) {
    // Counts distinct shards, not copies: shards held 3, 0 and 1 times give 2.
    int n = 0;
    for (int i = 0; i < set.ShardCount(); ++i)
        if (CollectedCount(state, set, i) > 0) ++n;
    return n;
}

bool View::IsCollectionComplete(const Data::CollectionState& state, const CollectionHistoryCollection& k) {
    // A prestige entry is proof enough at whatever level, 0 included, since the test is for the
    // key and not for its value.
    return (state.CompletedCollections && state.CompletedCollections->contains(k.id)) ||
           state.PrestigeLevels.contains(k.id);
}

int View::Completions(const Data::CollectionState& state, const CollectionHistoryCollection& k) {
    // A prestige level n stands for n + 1 completions, and a collected reward adds one more: level
    // 2 with the reward gives 4. A collection the record marks as complete yields at least 1, even
    // when neither of the two adds anything.
    int a = 0;
    if (const auto it = state.PrestigeLevels.find(k.id); it != state.PrestigeLevels.end()) a += it->second + 1;
    if (state.CollectedCollectionRewards && state.CollectedCollectionRewards->contains(k.id)) ++a;
    if (IsCollectionComplete(state, k)) return a > 1 ? a : 1;
    return a;
}

bool View::IsSetComplete(const Data::CollectionState& state, const CollectionHistoryCollection& k,
                         const CollectionHistorySet& s) {
    // The collection and the set reward are asked before the shards, so a set stays complete even
    // if its shard counts are not in the record.
    if (IsCollectionComplete(state, k)) return true;
    if (state.CollectedSetRewards && state.CollectedSetRewards->contains(s.id)) return true;
    // A set without shards has to be refused here, since 0 held of 0 would pass the comparison
    // below as complete.
    if (s.ShardCount() < 1) return false;
    return CollectedShards(state, s) == s.ShardCount();
}

std::vector<const CollectionHistoryCollection*> View::PastCollections(const CollectionHistoryPayload& payload,
                                                                      const Data::CollectionState& state) {
    const std::string instance = state.ActiveEventInstance.value_or(std::string());
    // The prefix of the running event's instance is compared with the season ids to leave the
    // current season out. With no active instance it stays empty and every season is listed.
    const std::string active = instance.empty() ? std::string() : Ui::IEventSchedule::GetEventPrefix(instance);
    // The result points into the payload, so it must not outlive it. The server's order is kept.
    std::vector<const CollectionHistoryCollection*> out;
    for (const auto& k : payload.collections)
        if (active.empty() || k.id != active) out.push_back(&k);
    return out;
}

std::vector<View::Line> View::BuildLines(const CollectionHistoryPayload& payload, const Data::CollectionState& state,
                                         const std::set<std::string>& expanded) {
    // Each season gives a header line, marked by a null Set, and its sets follow when it is
    // expanded. Two seasons with 3 and 4 sets, the first one expanded, make 5 lines.
    std::vector<Line> out;
    for (const auto* k : PastCollections(payload, state)) {
        out.push_back({k, nullptr});
        if (expanded.contains(k->id))
            for (const auto& s : k->sets) out.push_back({k, &s});
    }
    return out;
}

int View::PieceOf(const CollectionHistorySet& set, int index) {
    // With pieces {4, 7}, index 1 gives 7, while index 5 lies past the end and gives 5. The value
    // is passed on unchecked, so callers test its range before using it as a mask index.
    return index < static_cast<int>(set.pieces.size()) ? set.pieces[static_cast<std::size_t>(index)] : index;
}

// ---- The window ---------------------------------------------------------------------------

void View::Construct(std::shared_ptr<CollectionHistory> history, std::shared_ptr<Ui::RemoteSpriteLoader> sprites,
                     Di::Optional<Ui::LoadingIconAnimator> spinner, std::shared_ptr<CollectionRecord> record,
                     std::shared_ptr<CollectionResolver> resolver, Di::Optional<Data::GameData> gameData,
                     Di::Optional<Core::ILocalizedTextProvider> texts,
                     Di::Optional<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<Ui::BindingContext> ctx,
                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                     Di::Optional<Engine::Tweener> tweener) {
    // Keeps the window's own services and hands the rest to the base view. Spinner, game data,
    // texts and analytics may be absent and are tested at each use.
    history_ = std::move(history);
    sprites_ = std::move(sprites);
    spinner_ = std::move(spinner);
    record_ = std::move(record);
    resolver_ = std::move(resolver);
    gameData_ = std::move(gameData);
    texts_ = std::move(texts);
    analytics_ = std::move(analytics);
    Ui::BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                      std::move(signals), std::move(viewPresenter), std::move(tweener));
}

std::string View::Text(const std::string& key) const { return texts_ ? texts_->GetLocalString(key) : key; }

std::string View::Placeholder() const { return gameData_ ? gameData_->LoadingIcon() : std::string(); }

void View::Start() {
    // The handlers hold the view through a Ref and look it up at each tap, so a tap that comes
    // when the view is gone does nothing.
    Engine::Ref<View> self = SelfRef<View>();
    Rewards::ContentEndView::AddClickHandler(CloseButton.Get(), [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->Close();
    });
    Rewards::ContentEndView::AddClickHandler(RetryButton.Get(), [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->Load();
    });
    Ui::BindableSignalView::Start();
}

void View::SetupBindings() {
    // The templates are hidden so that they do not show up as lines of their own beside the bound
    // ones.
    if (auto* header = HeaderTemplate.Get()) header->SetActive(false);
    if (auto* row = SetTemplate.Get()) row->SetActive(false);
    BindActive(isLoading, LoadingSpinner.Get());
    Bind(isLoading, [this](const bool&) { UpdateStatus(); });
    Bind(hasError, [this](const bool&) { UpdateStatus(); });
    Engine::Ref<Engine::GameObject> header = HeaderTemplate, row = SetTemplate;
    // A null Set picks the header template and a set picks the row template. BindLine branches on
    // the same test, so the two have to agree on which component the object carries.
    BindList<Line>(
        lines, ListContainer.Get(), [header, row](const Line& line) { return line.Set ? row.Get() : header.Get(); },
        [this](Engine::GameObject& object, const Line& line, int) { BindLine(object, line); });
}

void View::UpdateStatus() {
    // Both flags lead here because the label depends on the two together: an error takes
    // precedence in the text, and the label is hidden when neither is set.
    const bool loading = isLoading.Value(), error = hasError.Value();
    if (auto* label = StatusLabel.Get()) {
        label->text = Text(error ? "COLLECTION_HISTORY_ERROR" : "COLLECTION_HISTORY_LOADING");
        if (auto* owner = label->Owner()) owner->SetActive(loading || error);
    }
    if (auto* retry = RetryButton.Get()) retry->SetActive(error);
}

void View::SetData(const std::any&) {
    if (auto* label = TitleLabel.Get()) label->text = Text("COLLECTION_HISTORY_TITLE");
    if (auto* label = RetryLabel.Get()) label->text = Text("COLLECTION_HISTORY_RETRY");
    // A set panel left open from an earlier showing is closed before the list appears again.
    if (auto* panel = SetPanel.Get()) panel->Hide();
    if (auto* panel = LoadingSpinner.Get())
        if (auto* image = panel->GetComponentInChildren<Engine::Image>(true)) image->sprite = Placeholder();
    Load();
}

void View::Show() {
    Ui::BindableSignalView::Show();
    // Every showing starts from vertical position 1, wherever the list was left, while the
    // horizontal position is kept.
    if (auto* scroll = ScrollRect.Get()) scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, 1});
}

void View::OnDisable() {
    // Makes a load that is still waiting outdated, so RunLoad ends after its await without
    // touching the hidden window.
    ++loadVersion_;
    // Belongs together with the loop below: the loader is emptied, and each line gives up its
    // picture and marks its address pending, without which LateUpdate would not request it again.
    if (sprites_) sprites_->Clear();
    // The lines ask for their pictures again when shown next.
    if (auto* container = ListContainer.Get())
        for (const auto& child : container->Children())
            if (auto* line = child->GetComponent<CollectionHistoryLine>()) line->ForgetArt(Placeholder());
    Ui::BindableSignalView::OnDisable();
}

void View::Load() {
    // The number is handed to RunLoad, which compares it after the wait, so that the newest load
    // alone changes the window.
    const int version = ++loadVersion_;
    hasError.SetValue(false);
    // Loading is shown just when there is no list yet. With a payload from an earlier load, the
    // lines are drawn at once from the current record while the service is asked again in the
    // background.
    isLoading.SetValue(!payload_);
    if (payload_) Refresh();
    GetRuntime().Scheduler().Start(RunLoad(version), Lifetime(), "CollectionHistoryView.Load");
}

Async::Task<void> View::RunLoad(int version) {
    // Keeps the loading icon spinning during the wait. It is released right after the await, ahead
    // of the version check, so an outdated load lets go of it too.
    std::optional<Ui::LoadingIconAnimator::SpinHold> spin;
    if (spinner_) spin.emplace(spinner_->Spin());
    auto handle = history_->Load();
    std::optional<CollectionHistoryPayload> result;
    try {
        result = co_await handle;
    } catch (const std::exception& e) {
        // A fetch that broke counts as no list: the error and Retry show.
        Engine::Log::Warning(std::string("[CollectionHistory] the list could not be read: ") + e.what());
    }
    spin.reset();
    // A newer load or OnDisable has taken over, so the flags and the payload are left as they are.
    if (version != loadVersion_) co_return;
    isLoading.SetValue(false);
    // Has to be read before payload_ is assigned, because the error display, the opened season and
    // the analytics event below depend on it.
    const bool first = !payload_;
    if (!result) {
        // A failed reload keeps the list that is already on screen; the error appears when there
        // is nothing else to show.
        if (first) hasError.SetValue(true);
        co_return;
    }
    // Replacing the payload frees the one the current lines point into. No suspension may come
    // between this and the Refresh below, or the list could be used with stale pointers.
    payload_ = std::make_shared<const CollectionHistoryPayload>(std::move(*result));
    const auto past = PastCollections(*payload_, record_->Data());
    // The first listed season starts out open. Later loads leave expanded_ alone, so the player's
    // own choices are kept.
    if (first && !past.empty()) expanded_.insert(past.front()->id);
    Refresh();
    // Sent with the first payload and not with reloads; "Level" carries the number of listed
    // seasons.
    if (first && analytics_)
        analytics_->Invoke(Core::PebblefenEvents::ScreenView, {{"Type", "CollectionHistory"},
                                                               {"Value", "Open"},
                                                               {"Reason", "Settings"},
                                                               {"Level", std::to_string(past.size())}});
}

void View::Refresh() {
    if (!payload_) return;
    lines.Replace(BuildLines(*payload_, record_->Data(), expanded_));
}

void View::Toggle(const std::string& collectionId) {
    // erase returns how many entries it removed, so 0 means that the season was closed and is now
    // to be opened.
    if (!expanded_.erase(collectionId)) expanded_.insert(collectionId);
    Refresh();
}

void View::BindLine(Engine::GameObject& object, const Line& line) {
    if (!line.Collection || !payload_) return;
    const auto& state = record_->Data();
    const auto& k = *line.Collection;
    Engine::Ref<View> self = SelfRef<View>();
    if (!line.Set) {
        auto* header = object.GetComponent<CollectionHistoryHeaderView>();
        if (!header) return;
        int completedSets = 0;
        for (const auto& s : k.sets)
            if (IsSetComplete(state, k, s)) ++completedSets;
        const int completions = Completions(state, k);
        const int sets = static_cast<int>(k.sets.size());
        std::string detail;
        // Two or more completions show their number, exactly one shows the plain text, and none
        // shows the sets so far, such as 2 of 6.
        if (completions > 1)
            detail = Framework::Core::FormatComposite(Text("COLLECTION_HISTORY_COMPLETE_TIMES"),
                                                      {static_cast<long long>(completions)});
        else if (completions == 1)
            detail = Text("COLLECTION_HISTORY_COMPLETE");
        else
            detail =
                Framework::Core::FormatComposite(Text("COLLECTION_HISTORY_SETS_PROGRESS"),
                                                 {static_cast<long long>(completedSets), static_cast<long long>(sets)});
        if (auto* text = header->DetailText.Get()) text->text = detail;
        if (auto* text = header->SeasonText.Get())
            text->text =
                Framework::Core::FormatComposite(Text("COLLECTION_HISTORY_SEASON"), {static_cast<long long>(k.season)});
        if (auto* text = header->TitleText.Get()) text->text = k.title;
        // A season without sets would divide by zero, so its bar stays at 0; 3 of 4 complete sets
        // fill it to 0.75.
        if (auto* fill = header->ProgressFill.Get())
            fill->fillAmount =
                sets > 0 ? std::clamp(static_cast<float>(completedSets) / static_cast<float>(sets), 0.0f, 1.0f) : 0.0f;
        // Rotation 0 goes with a season whose sets are listed, 90 with a closed one.
        if (auto* arrow = header->ExpandArrow.Get())
            arrow->GetTransform().localRotation = expanded_.contains(k.id) ? 0.0f : 90.0f;
        header->BoundCollection = k.id;
        object.SetName(k.id);
        // This just records the address and shows the placeholder; the download waits until
        // LateUpdate finds the line near the viewport.
        header->BindArt(CollectionHistory::ArtUrl(*payload_, k.crystalBall, CollectionHistory::CrystalBallWidth),
                        Placeholder());
        // The id is copied into the handler because k lives in the payload, which a later load
        // replaces.
        header->OnClick = [self, id = k.id] {
            if (auto* view = self.Get()) view->Toggle(id);
        };
        return;
    }
    auto* row = object.GetComponent<CollectionHistorySetRowView>();
    if (!row) return;
    const auto& s = *line.Set;
    const bool complete = IsSetComplete(state, k, s);
    const auto* theme = resolver_ ? resolver_->Current() : nullptr;
    std::vector<bool> flags;
    std::vector<std::string> shapes;
    int held = 0;
    for (int i = 0; i < s.ShardCount(); ++i) {
        // In a complete set every dot counts as collected, even where the record has no shard
        // entry, so a complete set of 5 reads "5/5".
        const bool got = complete || CollectedCount(state, s, i) > 0;
        flags.push_back(got);
        if (got) ++held;
        const int p = PieceOf(s, i);
        // Without a theme, or with a piece number outside its masks, the shape is empty but still
        // pushed, which keeps shapes in step with flags.
        shapes.push_back(theme && p >= 0 && p < static_cast<int>(theme->MaskSprites.size())
                             ? theme->MaskSprites[static_cast<std::size_t>(p)]
                             : std::string());
    }
    if (auto* text = row->TitleText.Get()) text->text = s.title;
    if (auto* text = row->ArtistText.Get()) {
        text->text = s.artist.empty() ? std::string()
                                      : Framework::Core::FormatComposite(Text("COLLECTION_HISTORY_ARTIST"), {s.artist});
        if (auto* owner = text->Owner()) owner->SetActive(!s.artist.empty());
    }
    if (auto* text = row->ProgressText.Get()) text->text = std::to_string(held) + "/" + std::to_string(s.ShardCount());
    if (auto* badge = row->CompleteBadge.Get()) badge->SetActive(complete);
    row->ShowDots(flags, shapes);
    row->BoundSet = s.id;
    object.SetName(s.id);
    row->BindArt(CollectionHistory::ArtUrl(*payload_, s.icon, CollectionHistory::IconWidth), Placeholder());
    // The handler keeps ids instead of references and searches the payload at the time of the tap,
    // so it also works after a reload. If the set is no longer listed, nothing opens.
    row->OnClick = [self, collectionId = k.id, setId = s.id] {
        auto* view = self.Get();
        if (!view || !view->payload_) return;
        for (const auto& collection : view->payload_->collections)
            if (collection.id == collectionId)
                for (const auto& set : collection.sets)
                    if (set.id == setId) return view->OpenSet(collection, set);
    };
}

void View::OpenSet(const CollectionHistoryCollection& k, const CollectionHistorySet& s) {
    auto* panel = SetPanel.Get();
    if (!panel || !payload_) return;
    const auto& state = record_->Data();
    std::vector<int> counts;
    // The recorded counts are passed even for a complete set, since the panel is told about
    // completeness separately.
    for (int i = 0; i < s.ShardCount(); ++i) counts.push_back(CollectedCount(state, s, i));
    const std::string artist = s.artist.empty()
                                   ? std::string()
                                   : Framework::Core::FormatComposite(Text("COLLECTION_HISTORY_ARTIST"), {s.artist});
    const auto url = CollectionHistory::ArtUrl(*payload_, s.art, CollectionHistory::ArtWidth);
    std::shared_ptr<Ui::RemoteSpriteLoader> loader = sprites_;
    // Keeps its own copies of the loader and the address, so it does not depend on this view. A
    // set without art is answered with null at once, which lets the panel finish without waiting.
    const CollectionHistorySetPanel::ArtSource art = [loader, url](CollectionHistorySetPanel::ArtCallback done) {
        if (!url || !loader) return done(nullptr);
        loader->Load(*url, std::move(done));
    };
    Engine::Ref<View> self = SelfRef<View>();
    // Copied so that the replay action does not refer to s, which belongs to the payload.
    const std::string dialogId = s.dialogId;
    panel->Show(
        s, s.title, artist, counts, IsSetComplete(state, k, s), resolver_ ? resolver_->Current() : nullptr,
        Placeholder(), art, [self, dialogId] {
            if (auto* view = self.Get())
                view->Signals()->Fire(Tasks::DialogPlayer::PlayDialogSignal{.DialogId = dialogId, .ForceSkip = true});
        });
}

void View::RequestArt(Engine::GameObject& row, ICollectionHistoryArtRow& art) {
    if (!art.PendingArtUrl()) return;
    // The address is copied before the reset below destroys it. Clearing it ahead of the request
    // keeps the next LateUpdate from asking again; a failed download is retried once the line is
    // bound anew.
    const std::string url = *art.PendingArtUrl();
    art.PendingArtUrl().reset();
    Engine::Ref<Engine::GameObject> target = row.SelfRef();
    sprites_->Load(url, [target, url](std::shared_ptr<Engine::Sprite> sprite) {
        auto* object = target.Get();
        if (!object) return;
        // While the picture was loading, the object may have been bound to another season or set.
        // Comparing the addresses drops a picture that no longer belongs to the line.
        for (const auto& component : object->Components())
            if (auto* line = dynamic_cast<ICollectionHistoryArtRow*>(component.get()); line && line->ArtUrl() == url)
                line->ApplyArt(sprite);
    });
}

void View::LateUpdate() {
    auto* scroll = ScrollRect.Get();
    auto* container = ListContainer.Get();
    if (!scroll || !container || lines.Count() == 0 || !sprites_) return;
    // Without a viewport of its own, the scroll object's rectangle serves as the visible area.
    auto* viewportObject = scroll->viewport.Get() ? scroll->viewport.Get() : scroll->Owner();
    const auto viewport = viewportObject ? Engine::ScreenRectOf(*viewportObject) : std::nullopt;
    if (!viewport) return;
    // Screen rectangles run downwards: the viewport widened by its own height above and below.
    const float h = viewport->h, top = viewport->y - h, bottom = viewport->y + viewport->h + h;
    for (const auto& child : container->Children()) {
        if (!child->ActiveSelf()) continue;
        auto* art = child->GetComponent<CollectionHistoryLine>();
        if (!art || !art->PendingArtUrl()) continue;
        const auto rect = Engine::ScreenRectOf(*child);
        // Overlapping the band is enough: with a bottom of 900, a line starting at 880 is
        // requested and one starting at 910 has to wait.
        if (!rect || rect->y > bottom || rect->y + rect->h < top) continue;
        RequestArt(*child, *art);
    }
}

// ---- A line's picture ---------------------------------------------------------------------

void CollectionHistoryArt::Bind(Engine::Image* image, const std::optional<std::string>& address,
                                const std::string& placeholder, bool again) {
    // When the same address is already on show with nothing pending, the picture stays, so a
    // rebuilt list does not fall back to placeholders. ForgetArt passes again to get past this
    // check.
    if (!again && image && url == address && !pending && image->OverrideSprite()) return;
    // Both are stored even when there is no image: url is what a finished download is matched
    // against, and pending is what LateUpdate looks for.
    url = address;
    pending = address;
    if (!image) return;
    // The old sprite is removed before the placeholder is set, since it belongs to the previous
    // address. Without an address the image is switched off, so no placeholder stands for a
    // picture that will not come.
    image->SetSprite(nullptr);
    image->sprite = placeholder;
    image->SetEnabled(address.has_value());
}

void CollectionHistoryArt::Apply(Engine::Image* image, std::shared_ptr<Engine::Sprite> sprite) {
    if (!image) return;
    // Read before the move below, which leaves the pointer empty. A null sprite, as from a failed
    // download, switches the image off together with its placeholder.
    const bool has = sprite != nullptr;
    image->SetSprite(std::move(sprite));
    image->SetEnabled(has);
}

}  // namespace Pebblefen::Collections

/*
 * Draws a portrait from image layers: the selections map a category to a part, and SetPart turns
 * one into a sprite, tint and position on the image of that name. SetCustomization is the hub: it
 * records and draws a part, then calls itself to take off conflicting parts, bring back required
 * ones and redraw hair. Sprites arrive through callbacks, so pendingSprite_ holds the name a layer
 * last asked for and late answers for other names are dropped. Restoring a record and picking a
 * seeded preset both reset the selections, fill them and end in UpdateFromCurrentSelections.
 */
#include "social/ProfilePortraitLarge.h"

#include <algorithm>

#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/SocialProfile.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/HtmlColor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "social/AvatarPartCatalog.h"
#include "social/CosmeticColorService.h"
#include "social/IAvatarSprites.h"
#include "social/SocialUserProvider.h"
#include "social/TintMask.h"
#include "ui/ICosmeticTintMask.h"

namespace Pebblefen::Social {

namespace {

using View = ProfilePortraitLarge;

// The layer images in the template's order: key, then the image's name in the code.
constexpr const char* kLayers[] = {
    "body",
    "head",
    "hair_front",
    "hair_back",
    "hair_top",
    "fhair",
    "eyes",
    "eyebrow",
    "nose",
    "lips",
    "clothes_under",
    "clothes_top",
    "glasses",
    "pin",
    "skin",
    "background",
    "hat_front",
    "hat_back",
    "mask_front",
    "mask_back",
    "accessory_head",
    "accessory_neck",
    "jacket_top",
    "jacket_back",
    "outfit_top",
    "outfit_back",
    "tattoo_face",
    "tattoo_arms",
    "tattoo_body",
    "tattoo_neck",
    "BackgroundMask",
    "piercing_ear_upper",
    "piercing_ear_lower",
    "piercing_eyebrow",
    "piercing_nose",
    "piercing_lip",
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty search text matches at every position, so the loop below would never end.
    if (from.empty()) return text;
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again: "_body_1" to "_body_12" ends after one pass.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Keeps the order of first appearance, which is the order in which SetCustomization takes parts
// off or puts them back.
void AddOnce(std::vector<std::string>& list, const std::string& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

std::optional<Engine::Color> Parse(const std::string& text) {
    Engine::Color c;
    if (Engine::TryParseHtmlColor(text, c)) return c;
    return std::nullopt;
}

// Null means the key is missing, which differs from an empty string (known category, nothing
// worn). The pointer leads into the map itself, so copy the text before a call that may rewrite
// the entry.
const std::string* Find(const View::Selections& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// An item's own list when it has one, else (for a variant id) its target item's, else the
// category's (which may be unset).
std::vector<std::string> ItemList(const Data::AvatarCustomizationData& data, const std::string& category,
                                  const std::string& part, bool disabled) {
    // An empty slot has no list at all. Without this line it would fall through to the category's
    // list and exclude or hide others while nothing is worn.
    if (part.empty()) return {};
    const auto* config = data.Cosmetics.Find(category);
    if (!config) return {};
    const auto listOf = [&](const Data::CosmeticItem& item) { return disabled ? item.Disabled : item.Excludes; };
    if (config->Items) {
        // A list that is set but empty still counts as the item's own, so an item can opt out of
        // its category's rules.
        if (const auto* item = config->Items->Find(part); item && listOf(*item)) return *listOf(*item);
        if (const auto* variant = data.ItemVariants.Find(part))
            if (const auto* target = config->Items->Find(variant->Target); target && listOf(*target))
                return *listOf(*target);
    }
    const auto& own = disabled ? config->Disabled : config->Excludes;
    return own ? *own : std::vector<std::string>{};
}

}  // namespace

// The first three are used without a check and must not be null. The optional ones are tested
// where they are used: without random_ no preset is picked, without gameData_ the preset list is
// empty, without colors_ the palettes answer directly.
void View::Construct(std::shared_ptr<Data::IDataLoader> definitions, std::shared_ptr<AvatarPartCatalog> catalog,
                     std::shared_ptr<IAvatarSprites> sprites, Di::Optional<Ui::ICosmeticTintMask> tintMaskMaterial,
                     Di::Optional<Engine::IRandomSource> random, Di::Optional<CosmeticColorService> colors,
                     Di::Optional<Di::SignalBus> signals,
                     Di::Optional<Framework::Data::ISaveManager<Data::PlayerState>> player,
                     Di::Optional<Data::GameData> gameData) {
    definitions_ = std::move(definitions);
    catalog_ = std::move(catalog);
    sprites_ = std::move(sprites);
    tintMaskMaterial_ = std::move(tintMaskMaterial);
    random_ = std::move(random);
    colors_ = std::move(colors);
    signals_ = std::move(signals);
    player_ = std::move(player);
    gameData_ = std::move(gameData);
}

const Data::AvatarCustomizationData& View::Definitions() const { return definitions_->AvatarCustomizationData(); }

// Needs player_, which Start has checked; OnEnable relies on started_ for the same reason. A
// player without a saved avatar gets the preset seeded by the own id, and without an id the fixed
// text in PlayerIdSeed supplies the seed.
void View::ShowOwn() {
    const auto& state = player_->Data();
    std::optional<Data::AvatarState> avatar;
    if (state.SocialProfile) avatar = state.SocialProfile->Avatar;
    LoadAvatar(state.SelfId.value_or(""), avatar);
}

void View::Start() {
    // A portrait that does not show the own avatar stays untouched here and never sets started_,
    // so OnEnable leaves it alone too; its user calls LoadAvatar or another drawing method.
    if (!ShowOwnAvatar || !player_) return;
    started_ = true;
    ShowOwn();
    if (signals_)
        avatarUpdated_ = signals_->Subscribe<UpdateAvatarSignal>(
            [this](const UpdateAvatarSignal& s) {
                // The signal's avatar is shown whatever its PlayerId; the id matters only as the
                // preset seed when that avatar holds no parts. A signal without an avatar means
                // the own record is read again.
                if (s.Avatar) {
                    LoadAvatar(s.PlayerId, s.Avatar);
                } else {
                    ShowOwn();
                }
            },
            *this);
}

// Shown again (its view reopened): the avatar may have changed meanwhile (a cosmetic worn).
void View::OnEnable() {
    // An enable that comes before Start draws nothing; Start does the first drawing itself.
    if (started_) ShowOwn();
}

// 1. Creation: the layer images by name, the catalogue, the reference sprite.
void View::EnsureCreated() {
    if (created_) return;
    created_ = true;
    auto* owner = Owner();
    if (!owner) return;
    for (const char* layer : kLayers) {
        Engine::Image* image = nullptr;
        if (auto* found = owner->Find(layer)) image = found->GetComponent<Engine::Image>();
        // Fallback for a layer that Find misses or whose object carries no Image: the first
        // descendant image whose object has exactly the layer's name.
        if (!image)
            for (auto* candidate : owner->GetComponentsInChildren<Engine::Image>(true))
                if (candidate->Owner()->Name() == layer) {
                    image = candidate;
                    break;
                }
        // The entry is added even when no image was found, so PartImage can return null for a
        // known layer and callers have to test for it.
        partImages_.emplace_back(layer, image);
    }
    // Parent is read only here, once. When it is empty or not found, SetOffset scales against the
    // owner instead.
    if (!Parent.empty())
        if (auto* p = owner->Find(Parent)) parentObject_ = p->SelfRef();
    catalog_->PartsMap();
    // Asked for early so that SetOffset usually finds the reference in the cache. The callback is
    // empty because only the cached sprite matters; SetOffset waits for it when it is not there
    // yet.
    sprites_->LoadSpriteAsync(ReferenceLayer, [](std::shared_ptr<Engine::Sprite>) {});
}

Engine::Image* View::PartImage(const std::string& layer) const {
    for (const auto& [key, image] : partImages_)
        if (key == layer) return image;
    return nullptr;
}

// A category's own entry wins; otherwise the category that lists this one as a secondary prefix
// answers. If "hair_front" lists "hair_back", the back layer takes the tint mask setting and
// palette of "hair_front".
const Data::CosmeticCategory* View::GetCategoryConfig(const std::string& category) const {
    const auto& data = Definitions();
    if (const auto* own = data.Cosmetics.Find(category)) return own;
    for (const auto& [key, config] : data.Cosmetics)
        if (config.SecondaryPrefixes && std::find(config.SecondaryPrefixes->begin(), config.SecondaryPrefixes->end(),
                                                  category) != config.SecondaryPrefixes->end())
            return &config;
    return nullptr;
}

// Lets SetCustomization skip secondary layers when it restores parts: they follow their main
// category and are not chosen by themselves.
bool View::IsSecondaryPrefix(const std::string& category) const {
    for (const auto& [key, config] : Definitions().Cosmetics)
        if (config.SecondaryPrefixes && std::find(config.SecondaryPrefixes->begin(), config.SecondaryPrefixes->end(),
                                                  category) != config.SecondaryPrefixes->end())
            return true;
    return false;
}

bool View::IsHairPart(const std::string& spriteName) {
    return spriteName.rfind("hair_front", 0) == 0 || spriteName.rfind("hair_back", 0) == 0 ||
           spriteName.rfind("hair_top", 0) == 0;
}

// 3. A hair part under a hat takes its "_hat" form, unless the hat ignores hair.
std::string View::GetFinalSpriteName(const std::string& spriteName) const {
    if (spriteName.empty() || !IsHairPart(spriteName)) return spriteName;
    // The hat comes from partSelections_, so a hat change has to be recorded there before hair is
    // drawn, and hair already on screen needs a redraw afterwards.
    const auto* hat = Find(partSelections_, "hat_front");
    if (!hat || hat->empty()) return spriteName;
    if (const auto* hats = Definitions().Cosmetics.Find("hat_front"); hats && hats->Items)
        if (const auto* item = hats->Items->Find(*hat); item && item->IgnoreHair) return spriteName;
    // "hair_top_2" becomes "hair_top_2_hat". The name is not checked here; when the catalogue
    // lacks it, SetPart leaves the layer empty. Selections keep the plain name, so taking the hat
    // off needs no renaming.
    return spriteName + "_hat";
}

// The first colour of the first non-empty palette wins: the item's, then the category's, then
// DefaultColor. An item whose palette is unnamed, unknown or empty therefore falls back to its
// category. Pass an empty partId to ask for the category's colour only.
std::string View::GetDefaultColor(const Data::IDataLoader& definitions, const Data::CosmeticCategory* category,
                                  const std::string& partId) {
    if (!category) return DefaultColor;
    const auto& data = definitions.AvatarCustomizationData();
    if (!partId.empty() && category->Items)
        if (const auto* item = category->Items->Find(partId); item && !item->TintPalette.empty())
            if (const auto* palette = data.Palettes.Find(item->TintPalette); palette && !palette->empty())
                return palette->front();
    if (const auto* palette = data.Palettes.Find(category->TintPalette); palette && !palette->empty())
        return palette->front();
    return DefaultColor;
}

// A known item answers with its own palette name even when that is empty; it does not fall back to
// the category as GetDefaultColor does. RandomizeAvatar reads an empty name as "give this part no
// random colour".
std::string View::GetPaletteOverride(const std::string& partId, const Data::CosmeticCategory* category) {
    if (!category) return {};
    if (category->Items)
        if (const auto* item = category->Items->Find(partId)) return item->TintPalette;
    return category->TintPalette;
}

std::vector<std::string> View::GetStaticColorOptions(const std::string& partCategory, const std::string& partId) const {
    // The background can be coloured without a picture, so it alone has options when no part is
    // given.
    if (partId.empty() && partCategory != "background") return {};
    const auto& data = Definitions();
    const auto* config = data.Cosmetics.Find(partCategory);
    if (!config) return {};
    // An item's palette that exists is returned even if it is empty; only a missing one leads on
    // to the category's palette.
    if (!partId.empty() && config->Items)
        if (const auto* item = config->Items->Find(partId); item && !item->TintPalette.empty())
            if (const auto* palette = data.Palettes.Find(item->TintPalette)) return *palette;
    if (const auto* palette = data.Palettes.Find(config->TintPalette)) return *palette;
    return {};
}

std::vector<std::string> View::GetItemColorOptions(const std::string& partCategory, const std::string& partId) const {
    // The colour service decides when there is one; the palettes from the definitions are the
    // answer only without it.
    return colors_ ? colors_->GetAvailableColors(partCategory, partId) : GetStaticColorOptions(partCategory, partId);
}

// 5. Conflicts and restores.
std::vector<std::string> View::GetCategoriesConflictingWith(const std::string& category,
                                                            const std::string& part) const {
    const auto& data = Definitions();
    // Conflicts count in both directions: categories the new part excludes, and worn parts whose
    // own list excludes this category. A rule written on one side only is therefore enough.
    std::vector<std::string> candidates = ItemList(data, category, part, false);
    for (const auto& [other, worn] : partSelections_) {
        const auto excluded = ItemList(data, other, worn, false);
        if (std::find(excluded.begin(), excluded.end(), category) != excluded.end()) candidates.push_back(other);
    }
    std::vector<std::string> out;
    for (const auto& c : candidates) {
        const auto* held = Find(partSelections_, c);
        // Only categories that hold a part matter, and a part never conflicts with its own
        // category. The returned names are what SetCustomization empties.
        if (c != category && held && !held->empty()) AddOnce(out, c);
    }
    return out;
}

// The reverse of the conflict search, for a part being taken off: the categories it excluded, plus
// those whose remembered part excluded this category. Nothing is changed here; the caller decides
// what each category gets.
std::vector<std::string> View::GetCategoriesToRestore(const std::string& category,
                                                      const std::string& removedPart) const {
    const auto& data = Definitions();
    std::vector<std::string> candidates = ItemList(data, category, removedPart, false);
    for (const auto& [other, remembered] : previousPartSelections_) {
        const auto excluded = ItemList(data, other, remembered, false);
        if (std::find(excluded.begin(), excluded.end(), category) != excluded.end()) candidates.push_back(other);
    }
    std::vector<std::string> out;
    for (const auto& c : candidates) {
        const auto* config = data.Cosmetics.Find(c);
        // Only categories that must not stay empty are restored. One with AllowNone stays bare
        // after a conflict, until something is chosen for it.
        if (c != category && config && !config->AllowNone) AddOnce(out, c);
    }
    return out;
}

// 6. Hidden categories.
std::set<std::string> View::GetCategoriesDisabledByEquippedItems() const {
    const auto& data = Definitions();
    std::set<std::string> hidden;
    // Worked out anew from the current selections on each call, so it has no state to go stale. An
    // empty part contributes nothing, as ItemList returns no list for it.
    for (const auto& [category, part] : partSelections_)
        for (const auto& d : ItemList(data, category, part, true)) {
            hidden.insert(d);
            // Hiding a category hides its secondary layers too; otherwise the back half of a
            // hidden part would stay visible.
            if (const auto* config = data.Cosmetics.Find(d); config && config->SecondaryPrefixes)
                hidden.insert(config->SecondaryPrefixes->begin(), config->SecondaryPrefixes->end());
        }
    return hidden;
}

bool View::IsDisabledByEquippedItem(const std::string& category) const {
    return GetCategoriesDisabledByEquippedItems().contains(category);
}

// Hiding only switches layers off; the selections stay, so a part reappears once the item that hid
// it is gone. The set from the last call tells which layers to switch back on, and one with no
// part stays off.
void View::RefreshPartsDisabledByItems() {
    const auto hidden = GetCategoriesDisabledByEquippedItems();
    for (const auto& was : partsDisabledByItems_) {
        if (hidden.contains(was)) continue;
        const auto* part = Find(partSelections_, was);
        if (auto* image = PartImage(was); image && part && !part->empty()) image->Owner()->SetActive(true);
    }
    for (const auto& h : hidden)
        if (auto* image = PartImage(h)) image->Owner()->SetActive(false);
    partsDisabledByItems_ = hidden;
}

std::vector<std::string> View::Filters(const std::string& category) const {
    const auto* config = Definitions().Cosmetics.Find(category);
    return config && config->Filters ? *config->Filters : std::vector<std::string>{};
}

// The catalogue's parts of a category that anyone may wear: no masks, backgrounds or entitled
// parts (and, for random picks, no hat forms).
std::vector<std::string> View::FreeParts(const std::string& category, bool withoutHat) const {
    std::vector<std::string> out;
    const auto* parts = catalog_->Parts(category);
    // A category the catalogue lacks gives an empty list, which callers treat as "no candidate".
    if (!parts) return out;
    const auto& entitlements = Definitions().Entitlements;
    for (const auto& p : *parts) {
        if (Contains(p, "tintmask") || Contains(p, "background")) continue;
        if (withoutHat && EndsWith(p, "_hat")) continue;
        if (std::any_of(entitlements.begin(), entitlements.end(),
                        [&](const std::string& e) { return Data::AvatarCustomizationData::MatchesPrefix(p, e); }))
            continue;
        out.push_back(p);
    }
    return out;
}

// The parts that fit the chosen filter parts (the body's id inside, or "_all"), filter by filter.
std::vector<std::string> View::FitFilters(const std::string& category, const std::vector<std::string>& parts,
                                          const Selections& selectedParts) const {
    const auto filters = Filters(category);
    // Filters count only when a part is known for each of them. An entry that is present but empty
    // passes this test and then matches every part, since any text contains the empty one.
    if (filters.empty() ||
        !std::all_of(filters.begin(), filters.end(), [&](const auto& f) { return selectedParts.contains(f); }))
        return parts;
    std::vector<std::string> out;
    // Each filter adds its own matches without removing doubles. With two filters, a part ending
    // in "_all" is listed twice, so it is twice as likely in a random pick as a part that fits one
    // filter.
    for (const auto& f : filters)
        for (const auto& p : parts)
            if (Contains(p, selectedParts.at(f)) || EndsWith(p, "_all")) out.push_back(p);
    return out;
}

// 4. Selecting a part.
void View::SetCustomization(const std::string& category, const std::string& part, Selections& selectedParts,
                            Selections* colorSelections) {
    EnsureCreated();
    const auto& data = Definitions();
    // The part being taken off is remembered before the entry is overwritten. An already empty
    // slot leaves the older memory in place, so emptying twice does not lose it.
    if (part.empty()) {
        if (const auto* held = Find(partSelections_, category); held && !held->empty())
            previousPartSelections_[category] = *held;
    }
    partSelections_[category] = part;
    // Once a new part is chosen, the remembered one is out of date and must not come back later.
    if (!part.empty()) previousPartSelections_.erase(category);
    std::optional<std::string> layerColor;
    if (colorSelections)
        if (const auto* c = Find(*colorSelections, category)) {
            // The caller's colour is copied into the view's own map and drawn with the part.
            // Without an entry layerColor stays unset, and SetPart takes the default colour.
            colorSelections_[category] = *c;
            layerColor = *c;
        }
    SetPart(category, part, layerColor);
    const auto* config = data.Cosmetics.Find(category);
    // Hair is selected again because its sprite name depends on the hat, which has just changed.
    // The name is copied first: the pointer leads into selectedParts, which the nested call may
    // rewrite.
    const auto redrawHair = [&] {
        if (const auto* hair = Find(selectedParts, "hair_front"))
            SetCustomization("hair_front", std::string(*hair), selectedParts, colorSelections);
    };
    if (part.empty()) {
        if (!config) return;
        // Secondary layers have no life of their own: when the main part goes, each is emptied and
        // cleared with it.
        if (config->SecondaryPrefixes)
            for (const auto& s : *config->SecondaryPrefixes) {
                partSelections_[s] = "";
                if (colorSelections) (*colorSelections)[s] = "";
                SetPart(s, "", std::nullopt);
            }
        const auto remembered = previousPartSelections_.contains(category) ? previousPartSelections_[category] : "";
        // Taking a part off can leave a required category bare, for instance a hairstyle that an
        // outfit had pushed out. The loop refills each such category, provided it has an entry and
        // that entry is empty.
        for (const auto& x : GetCategoriesToRestore(category, remembered)) {
            if (IsSecondaryPrefix(x)) continue;
            const auto* held = Find(partSelections_, x);
            if (!held || !held->empty()) continue;
            std::string choice;
            const auto filters = Filters(x);
            const bool allFiltersChosen =
                std::all_of(filters.begin(), filters.end(), [&](const auto& f) { return selectedParts.contains(f); });
            // The remembered part returns only if the catalogue still has it and it fits the
            // chosen filters. After a change from "body_1" to "body_2", a remembered
            // "clothes_top_4_body_1" fails the test and a fitting part is looked for instead.
            if (const auto* previous = Find(previousPartSelections_, x);
                previous && catalog_->Contains(*previous) &&
                (filters.empty() || !allFiltersChosen ||
                 std::all_of(filters.begin(), filters.end(), [&](const auto& f) {
                     return Contains(*previous, selectedParts.at(f)) || EndsWith(*previous, "_all");
                 }))) {
                choice = *previous;
            } else if (catalog_->Parts(x) && data.Cosmetics.Contains(x)) {
                // Otherwise the first free part that fits is taken, so the result is the same each
                // time and no random number is used up. With no candidate the category stays
                // empty.
                const auto candidates = FitFilters(x, FreeParts(x, false), selectedParts);
                if (candidates.empty()) continue;
                choice = candidates.front();
            } else {
                continue;
            }
            // The nested call runs the full selection, so a restored part can take off others that
            // conflict with it. The caller's copy is updated afterwards, as the nested call writes
            // only partSelections_ for x itself.
            SetCustomization(x, choice, selectedParts, colorSelections);
            selectedParts[x] = choice;
            previousPartSelections_.erase(x);
        }
        if (category == "hat_front" || category == "mask_front") redrawHair();
    } else {
        // The list is complete before the loop starts, so the nested calls can change the
        // selections without disturbing it. The new part is already recorded, so the restore step
        // of a nested call finds this category filled and leaves it.
        for (const auto& x : GetCategoriesConflictingWith(category, part)) {
            SetCustomization(x, "", selectedParts, colorSelections);
            selectedParts[x] = "";
        }
        if (category == "hat_front") redrawHair();
        // A new body re-targets every part made for the old one.
        if (const auto* replaced = Find(selectedParts, category); replaced && !replaced->empty()) {
            // The old name comes from the caller's copy, since partSelections_ already holds the
            // new part. A caller that passes partSelections_ itself finds the new name here, and
            // the renaming below changes nothing.
            const std::string old = *replaced;
            for (const auto& [key, other] : data.Cosmetics) {
                if (!other.Filters ||
                    std::find(other.Filters->begin(), other.Filters->end(), category) == other.Filters->end())
                    continue;
                const auto* current = Find(selectedParts, key);
                if (!current) continue;
                // From "body_1" to "body_2", "clothes_top_4_body_1" becomes
                // "clothes_top_4_body_2"; a name without the old id, such as one ending in "_all",
                // stays as it is and is merely drawn again.
                const std::string name = ReplaceAll(*current, "_" + old, "_" + part);
                SetCustomization(key, name, selectedParts, colorSelections);
                selectedParts[key] = name;
            }
        }
        if (!config) return;
        if (config->SecondaryPrefixes)
            for (const auto& s : *config->SecondaryPrefixes) {
                // The secondary name is the main one with the category swapped: "hair_front_3"
                // gives "hair_back_3". Under a hat the catalogue is asked for "hair_back_3_hat",
                // but the selection stores "hair_back_3", because SetPart adds the ending itself.
                const std::string secondary = ReplaceAll(part, category, s);
                const std::string final = GetFinalSpriteName(secondary);
                if (final.empty() || !catalog_->Contains(final)) {
                    partSelections_[s] = "";
                    colorSelections_[s] = "";
                    SetPart(s, "", std::nullopt);
                    if (auto* image = PartImage(s)) {
                        pendingSprite_.erase(s);
                        image->SetSprite(nullptr);
                        image->Owner()->SetActive(false);
                    }
                } else {
                    partSelections_[s] = secondary;
                    if (layerColor) colorSelections_[s] = *layerColor;
                    SetPart(s, secondary, layerColor);
                }
            }
    }
    // Comes last, when the conflicts and restores above have settled, because what is hidden
    // depends on the final selections.
    RefreshPartsDisabledByItems();
}

void View::ColorImage(Engine::Image& image, const Engine::Color& color) { image.color = color; }

// 7. Drawing a layer.
void View::SetPart(const std::string& category, const std::string& part, const std::optional<std::string>& color) {
    EnsureCreated();
    auto* image = PartImage(category);
    if (!image) return;
    const std::string finalName = GetFinalSpriteName(part);
    if (finalName.empty() || !catalog_->Contains(finalName)) {
        // Forgetting the awaited name makes a load still under way end without effect; otherwise
        // the old part could appear on the emptied layer.
        pendingSprite_.erase(category);
        image->SetSprite(nullptr);
        // The background stays on without a picture so that it can show a plain colour in the
        // shape of "BackgroundMask". Any other layer is switched off.
        image->Owner()->SetActive(category == "background");
        if (category == "background" && color)
            if (auto parsed = Parse(*color)) {
                image->color = *parsed;
                if (auto* shape = PartImage("BackgroundMask")) {
                    image->sprite = shape->sprite;
                    image->SetSprite(shape->OverrideSprite());
                }
            }
        return;
    }
    const auto* config = GetCategoryConfig(category);
    const std::string sprite = finalName;
    const std::string maskName = sprite + "_tintmask";
    const bool maskExists = sprites_->HasSpriteDefinition(maskName);
    auto* tintMask = image->Owner()->GetComponent<TintMask>();
    const bool tinted = config && config->TintMask;
    // The mask component is added the first time a layer needs it and reused for later parts.
    if (maskExists && tinted && !tintMask && tintMaskMaterial_) {
        tintMask = &image->Owner()->AddComponent<TintMask>();
        tintMask->Material = tintMaskMaterial_;
        tintMask->InitializeMaterial();
    }
    const bool throughMask = maskExists && tinted && tintMask;
    if (throughMask) {
        // White keeps the image neutral, because the colour reaches the layer through the mask
        // once both sprites are loaded.
        image->color = Engine::Color::White();
    } else if (auto parsed = color ? Parse(*color) : std::nullopt) {
        // Masked layers drawn after the body mix in this colour, so it is kept for them.
        if (category == "body") skinColor_ = *parsed;
        // A mask left from an earlier part is given null sprites and the plain colour, so the old
        // mask is not kept for a part that has none.
        if (tintMask) tintMask->SetSprite(nullptr, nullptr, *parsed, skinColor_);
        image->color = *parsed;
    } else if (auto fallback = Parse(GetDefaultColor(*definitions_, config, part))) {
        image->color = *fallback;
        if (tintMask) tintMask->SetSprite(nullptr, nullptr, *fallback, skinColor_);
    } else {
        image->color = Engine::Color::White();
    }
    // Noted before the load starts: the callback compares its sprite with this entry, and an
    // answer arriving within the call has to find it.
    pendingSprite_[category] = sprite;
    std::weak_ptr<int> alive = alive_;
    Engine::Ref<Engine::Image> target = image->SelfRef<Engine::Image>();
    sprites_->LoadSpriteAsync(
        sprite, [this, alive, target, category, sprite, throughMask, color](std::shared_ptr<Engine::Sprite> loaded) {
            // The view or the image may be gone when the sprite arrives. The weak pointer expires
            // with the view and the reference resolves to null, and both are tested before a
            // member is touched.
            auto* shown = target.Get();
            if (alive.expired() || !shown) return;
            // An answer for a part the layer no longer shows changes nothing.
            if (auto it = pendingSprite_.find(category); it == pendingSprite_.end() || it->second != sprite) return;
            if (category == "background") {
                shown->sprite = sprite;
                shown->SetSprite(loaded);
            } else {
                SetOffset(*shown, sprite, loaded);
            }
            // The hidden state is asked for again now, because other parts may have been put on or
            // taken off since the load began.
            shown->Owner()->SetActive(!IsDisabledByEquippedItem(category));
            if (throughMask) ApplyTintMask(category, sprite, color);
        });
}

// Runs after the part's own sprite has arrived, since it takes that sprite from the cache and
// joins it with the mask. The mask load is asynchronous as well, so the callback repeats the
// checks for a vanished view and a replaced part.
void View::ApplyTintMask(const std::string& category, const std::string& sprite,
                         const std::optional<std::string>& layerColor) {
    std::weak_ptr<int> alive = alive_;
    auto* image = PartImage(category);
    if (!image) return;
    Engine::Ref<Engine::Image> target = image->SelfRef<Engine::Image>();
    sprites_->LoadSpriteAsync(sprite + "_tintmask", [this, alive, target, category, sprite,
                                                     layerColor](std::shared_ptr<Engine::Sprite> mask) {
        auto* shown = target.Get();
        if (alive.expired() || !shown) return;
        if (auto it = pendingSprite_.find(category); it == pendingSprite_.end() || it->second != sprite) return;
        auto* tintMask = shown->Owner()->GetComponent<TintMask>();
        if (!tintMask) return;
        // Without a colour of its own the layer takes the category's default; the item's palette
        // is not asked, as the part id is left empty. A secondary layer uses its main category's
        // palette.
        const std::string colour =
            layerColor ? *layerColor : GetDefaultColor(*definitions_, GetCategoryConfig(category), "");
        const auto parsed = Parse(colour);
        if (!parsed) {
            Engine::Log::Warning("Failed to parse color '" + colour + "' for category " + category);
            return;
        }
        shown->color = Engine::Color::White();
        tintMask->SetSprite(sprites_->GetCachedSprite(sprite), mask, *parsed, skinColor_);
    });
}

// 8. Placing a layer against the reference layer.
void View::SetOffset(Engine::Image& target, const std::string& spriteName, std::shared_ptr<Engine::Sprite> loaded) {
    if (!catalog_->Contains(spriteName)) return;
    auto sprite = loaded ? loaded : sprites_->GetCachedSprite(spriteName);
    if (!sprite) {
        Engine::Log::Error("ProfilePortraitLarge: Sprite '" + spriteName + "' not loaded in cache");
        return;
    }
    auto reference = sprites_->GetCachedSprite(ReferenceLayer);
    // Size and place are relative to the reference, so the work is put off until it has loaded and
    // then done by a second call. The sprite is captured and so stays alive in the meantime.
    if (!reference) {
        std::weak_ptr<int> alive = alive_;
        Engine::Ref<Engine::Image> ref = target.SelfRef<Engine::Image>();
        sprites_->LoadSpriteAsync(ReferenceLayer,
                                  [this, alive, ref, spriteName, sprite](std::shared_ptr<Engine::Sprite> r) {
                                      if (alive.expired() || !ref.Get()) return;
                                      if (!r) {
                                          Engine::Log::Error("ProfilePortraitLarge: Reference sprite not loaded");
                                          return;
                                      }
                                      SetOffset(*ref.Get(), spriteName, sprite);
                                  });
        return;
    }
    auto* parent = parentObject_.Get() ? parentObject_.Get() : Owner();
    const float parentHeight = parent ? parent->GetTransform().sizeDelta.y : reference->Size().y;
    // The layer is sized so that the reference fills the parent's height. With a parent 600 high
    // and a reference 1200 high the scale is 0.5, and a sprite of 300 by 400 is shown at 150 by
    // 200. A reference without height gives scale 1, which avoids a division by zero.
    const float scale = reference->Size().y > 0 ? parentHeight / reference->Size().y : 1.0f;
    auto& t = target.GetTransform();
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.sizeDelta = {scale * sprite->Size().x, scale * sprite->Size().y};
    target.sprite = spriteName;
    target.SetSprite(sprite);
    const auto own = sprites_->GetTransformData(spriteName);
    const auto base = sprites_->GetTransformData(ReferenceLayer);
    if (!own || !base) {
        Engine::Log::Warning("ProfilePortraitLarge: Transform data not found for '" + spriteName + "'");
        t.anchoredPosition = {0, 0};
        return;
    }
    // The offset is the difference of the stored positions: a layer at (120, 80) with the
    // reference at (100, 50) sits at (20, 30), and the reference itself at the centre.
    t.anchoredPosition = {own->Position.x - base->Position.x, own->Position.y - base->Position.y};
}

// 9. Colouring.
void View::SetColor(const std::string& category, const std::string& color, Selections& colorSelections,
                    Selections& selectedParts) {
    EnsureCreated();
    const auto& data = Definitions();
    const auto parsed = Parse(color);
    // Set before any redraw below, because the masked layers read skinColor_ while they are drawn.
    // A text that does not parse is still stored but leaves the skin colour alone.
    if (category == "body" && parsed) skinColor_ = *parsed;
    colorSelections_[category] = color;
    colorSelections[category] = color;
    const auto* config = data.Cosmetics.Find(category);
    const bool skin = config && config->IsSkin;
    // Skin is one colour across categories: choosing it on one writes it to the others marked
    // IsSkin, in both the view's map and the caller's.
    if (skin)
        for (const auto& [key, other] : data.Cosmetics)
            if (other.IsSkin && key != category) {
                colorSelections_[key] = color;
                colorSelections[key] = color;
            }
    // Draws a part and its secondary layers in one colour, deriving their names as
    // SetCustomization does. It touches no selection and returns false for a category the
    // definitions lack.
    const auto redrawWithSecondaries = [&](const std::string& key, const std::string& part, const std::string& c) {
        SetPart(key, part, c);
        const auto* own = data.Cosmetics.Find(key);
        if (!own) return false;
        if (own->SecondaryPrefixes)
            for (const auto& s : *own->SecondaryPrefixes) SetPart(s, ReplaceAll(part, key, s), c);
        return true;
    };
    if (const auto* part = Find(selectedParts, category)) {
        if (!redrawWithSecondaries(category, *part, color)) return;
    } else {
        // With no entry for the category there is no part to draw: the layer is cleared, recorded
        // as empty, and the image coloured directly.
        SetPart(category, "", color);
        partSelections_[category] = "";
        if (auto* image = PartImage(category); image && parsed) image->color = *parsed;
    }
    if (!skin) return;
    // A new skin colour also shows through the tint masks, so masked layers are redrawn in their
    // own colour, or the category's default, and the other skin layers in the new one.
    for (const auto& [key, other] : data.Cosmetics) {
        if (other.TintMask && partSelections_.contains(key) && parsed) {
            skinColor_ = *parsed;
            const auto* own = Find(colorSelections, key);
            SetPart(key, partSelections_[key], own ? *own : GetDefaultColor(*definitions_, &other, ""));
        }
        if (other.IsSkin && key != category)
            if (const auto* part = Find(selectedParts, key)) redrawWithSecondaries(key, *part, color);
    }
}

// 10. Restoring a record.
void View::DisableAllPartImages() {
    EnsureCreated();
    // "BackgroundMask" is left on: it is no part but the shape the plain background borrows.
    // Clearing the awaited names also cuts off loads started for the former avatar.
    for (const auto& [key, image] : partImages_)
        if (image && key != "BackgroundMask") image->Owner()->SetActive(false);
    pendingSprite_.clear();
}

void View::SetDefaultPartValues() {
    partSelections_.clear();
    colorSelections_.clear();
    previousPartSelections_.clear();
    for (const auto& [key, config] : Definitions().Cosmetics) {
        // Each category and secondary layer gets an empty entry. SetCustomization restores only
        // categories that have one, so a missing key would keep a required part from being
        // refilled.
        partSelections_[key] = "";
        if (config.SecondaryPrefixes)
            for (const auto& s : *config.SecondaryPrefixes) partSelections_[s] = "";
    }
}

void View::UpdateFromCurrentSelections() {
    const auto& data = Definitions();
    // The loop walks a copy because SetCustomization changes the map, but reads each part from the
    // live one. A part that an earlier step took off as a conflict is thus not put back. Keys that
    // are no category of their own are passed over; their main category draws them.
    const Selections snapshot = partSelections_;
    for (const auto& [key, unused] : snapshot)
        if (data.Cosmetics.Contains(key))
            SetCustomization(key, partSelections_[key], partSelections_, &colorSelections_);
}

void View::RestoreFromSocialProfile(const std::optional<Data::AvatarState>& avatar) {
    // The order matters: old layers and their loads are dropped first, then the selections are
    // emptied, then the record is laid over them. Categories the record lacks end up empty instead
    // of keeping the former avatar's parts.
    DisableAllPartImages();
    SetDefaultPartValues();
    if (avatar) {
        for (const auto& [k, v] : avatar->AvatarPartSelections) partSelections_[k] = v;
        for (const auto& [k, v] : avatar->AvatarColorSelections) colorSelections_[k] = v;
    }
    UpdateFromCurrentSelections();
}

void View::LoadAvatar(const std::string& playerId, const std::optional<Data::AvatarState>& avatar) {
    // A record without parts counts as no avatar, even if it has colours. The preset is seeded by
    // the id, so a given player gets the same seed each time.
    if (avatar && !avatar->AvatarPartSelections.empty()) {
        RestoreFromSocialProfile(avatar);
        return;
    }
    RandomizePreset(PlayerIdSeed(playerId));
}

void View::TryOn(const std::string& category, const std::string& part, const std::string& color) {
    // Works on copies so that the former part can still be read while the new one is recorded: a
    // change of body needs the old name to rename the parts made for it. An empty part changes
    // only the colour, an empty colour only the part.
    auto parts = GetPartSelections();
    auto colours = GetColorSelections();
    if (!part.empty()) {
        SetCustomization(category, part, parts, &colours);
        parts[category] = part;  // the working copy follows, so the colour goes on the new part
    }
    if (!color.empty()) SetColor(category, color, colours, parts);
}

// Includes parts that are currently hidden by another item, since hiding does not alter the
// selections.
Data::AvatarState View::ShownAvatar() const {
    Data::AvatarState avatar;
    avatar.AvatarPartSelections = partSelections_;
    avatar.AvatarColorSelections = colorSelections_;
    return avatar;
}

// 11. Saving.
bool View::SaveToSocialProfile(Data::SocialProfile* socialProfile) {
    if (!socialProfile) {
        Engine::Log::Warning("SocialProfile is null, cannot save avatar state");
        return false;
    }
    const auto matches = [](const Selections& saved, const Selections& current) {
        // Equal sizes plus a match for each current entry mean the maps are equal. An additional
        // entry with an empty part counts as a difference, though the portrait looks the same.
        if (saved.size() != current.size()) return false;
        return std::all_of(current.begin(), current.end(), [&](const auto& e) {
            auto it = saved.find(e.first);
            return it != saved.end() && it->second == e.second;
        });
    };
    // Compared before the record is overwritten; afterwards both sides would be equal. A profile
    // without an avatar counts as changed.
    const bool unchanged = socialProfile->Avatar &&
                           matches(socialProfile->Avatar->AvatarPartSelections, partSelections_) &&
                           matches(socialProfile->Avatar->AvatarColorSelections, colorSelections_);
    if (!socialProfile->Avatar) socialProfile->Avatar = Data::AvatarState{};
    socialProfile->Avatar->AvatarPartSelections = partSelections_;
    socialProfile->Avatar->AvatarColorSelections = colorSelections_;
    // Fired after the write, so a listener that reads the profile finds the new avatar, and only
    // when something differs. The return value reports the same.
    if (!unchanged && signals_) signals_->Fire(AvatarChangedSignal{});
    return !unchanged;
}

// Presets and random avatars.
std::int32_t View::PlayerIdSeed(const std::string& playerId) {
    return TextSeed(playerId.empty() ? "PlayerName" : playerId);
}

// The bytes go in turn into two sums: for "abc", 'a' and 'c' enter h1 and 'b' enters h2. Unsigned
// arithmetic makes the overflow wrap in a defined way. Changing a step or constant here changes
// the seeds, and with them the presets shown to players without an avatar.
std::int32_t View::TextSeed(const std::string& text) {
    std::uint32_t h1 = 5381, h2 = 5381;
    bool first = true;
    // The id's UTF-16 code units; ids are ASCII in practice, other bytes count as one unit each.
    for (unsigned char ch : text) {
        if (ch == 0) break;
        std::uint32_t& h = first ? h1 : h2;
        h = (h * 33u) ^ ch;
        first = !first;
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

const std::vector<View::Preset>& View::Presets() {
    if (presets_) return *presets_;
    // The list is created before the game data is looked at, so an empty result is kept too and
    // the records are read only once. GetPresetParts hands out pointers into this list, so it must
    // not be rebuilt while they are in use.
    presets_.emplace();
    if (!gameData_) return *presets_;
    for (const auto& order : gameData_->AvatarPresets) {
        const auto avatar = Ui::AvatarFromRecord(order.Avatar);
        // A record that yields no avatar is skipped and takes up no index, so the random pick runs
        // over usable presets only.
        if (!avatar) continue;
        presets_->push_back({avatar->AvatarPartSelections, avatar->AvatarColorSelections});
    }
    return *presets_;
}

// Called after a seeded pick: the generator would otherwise go on with the numbers fixed by the
// player's id, and later draws from it would repeat. FrameNumber, when set, replaces the scene's
// frame count; with neither the seed is 0.
void View::ReseedWithFrame() {
    if (!random_) return;
    std::uint32_t frame = 0;
    if (FrameNumber)
        frame = FrameNumber();
    else if (GetScene())
        frame = static_cast<std::uint32_t>(GetRuntime().GetTime().frameCount);
    random_->Reseed(frame);
}

void View::RandomizePreset(std::int32_t seed) {
    DisableAllPartImages();
    SetDefaultPartValues();
    const auto& presets = Presets();
    if (presets.empty() || !random_) {
        Engine::Log::Warning("ProfilePortraitLarge: no avatar presets; the portrait stays empty");
        UpdateFromCurrentSelections();
        return;
    }
    // Seeding and a single draw over the list size fix the preset. GetPresetParts repeats exactly
    // these two steps to name the same preset, so a further draw in one place has to be made in
    // the other.
    random_->Reseed(static_cast<std::uint32_t>(seed));
    const auto& preset = presets[static_cast<std::size_t>(random_->Range(0, static_cast<int>(presets.size())))];
    for (const auto& [k, v] : preset.Parts) partSelections_[k] = v;
    for (const auto& [k, v] : preset.Colors) colorSelections_[k] = v;
    UpdateFromCurrentSelections();
    ReseedWithFrame();
}

// Finds the preset a player without an avatar is shown, without drawing anything. Null means there
// are no presets or no random source.
const View::Selections* View::GetPresetParts(const std::string& playerId) {
    const auto& presets = Presets();
    if (presets.empty() || !random_) {
        Engine::Log::Warning("ProfilePortraitLarge: no avatar presets");
        return nullptr;
    }
    random_->Reseed(static_cast<std::uint32_t>(PlayerIdSeed(playerId)));
    const int index = random_->Range(0, static_cast<int>(presets.size()));
    ReseedWithFrame();
    return &presets[static_cast<std::size_t>(index)].Parts;
}

std::string View::SelectRandomPart(const std::string& category, Selections& selectedParts) {
    if (!catalog_->Parts(category)) {
        Engine::Log::Warning("Category '" + category + "' not found in partsMap - likely all items were filtered out");
        selectedParts[category] = "";
        return "";
    }
    // Hat forms are left out because GetFinalSpriteName adds the ending: a picked
    // "hair_front_3_hat" would be looked up as "hair_front_3_hat_hat" under a hat.
    const auto candidates = FitFilters(category, FreeParts(category, true), selectedParts);
    if (candidates.empty() || !random_) {
        Engine::Log::Warning("No part found for category " + category);
        // A failed pick writes an empty entry, so the caller's selections and the returned name
        // agree.
        selectedParts[category] = "";
        return "";
    }
    const auto& part = candidates[static_cast<std::size_t>(random_->Range(0, static_cast<int>(candidates.size())))];
    selectedParts[category] = part;
    return part;
}

void View::RandomizeAvatar(std::int32_t seed) {
    EnsureCreated();
    if (!random_) return;
    random_->Reseed(static_cast<std::uint32_t>(seed));
    const auto& data = Definitions();
    for (const auto& [key, config] : data.Cosmetics) {
        ClearPreviousPartSelections();
        if (!catalog_->Parts(key)) {
            partSelections_[key] = "";
            continue;
        }
        if (config.AllowNone) {
            // The chance to wear something: a NoneProbability of 0.25 gives 0.75, so a draw of 0.8
            // leaves the category empty and 0.6 goes on to pick a part. Zero or less means not
            // set, and the chance is 0.3.
            const float keep = config.NoneProbability > 0 ? 1.0f - config.NoneProbability : 0.3f;
            if (keep < random_->Value()) {
                SetCustomization(key, "", partSelections_, &colorSelections_);
                partSelections_[key] = "";
                continue;
            }
        }
        if (key != "background") {
            const std::string part = SelectRandomPart(key, partSelections_);
            SetCustomization(key, part, partSelections_, &colorSelections_);
            partSelections_[key] = part;
        } else {
            // The background gets no picture, only the random colour below, which SetPart shows in
            // the mask's shape.
            partSelections_[key] = "";
        }
        // The colour is chosen after the part, because the part can bring its own palette.
        const std::string paletteName = GetPaletteOverride(partSelections_[key], &config);
        if (const auto* palette = paletteName.empty() ? nullptr : data.Palettes.Find(paletteName);
            palette && !palette->empty()) {
            const auto& colour =
                (*palette)[static_cast<std::size_t>(random_->Range(0, static_cast<int>(palette->size())))];
            SetColor(key, colour, colorSelections_, partSelections_);
        }
    }
    ReseedWithFrame();
}

// Both fields have to be set before they are read: ShowOwnAvatar in Start, Parent when the layers
// are first created. Later changes to Parent have no effect.
PF_INJECTABLE_COMPONENT(
    ProfilePortraitLarge, "ProfilePortraitLarge",
    .Field("ShowOwnAvatar", &ProfilePortraitLarge::ShowOwnAvatar).Field("Parent", &ProfilePortraitLarge::Parent));

}  // namespace Pebblefen::Social

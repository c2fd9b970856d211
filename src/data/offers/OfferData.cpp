/*
 * Turns the written form of offers into checked records. The small text parsers for numbers,
 * clocks, dates, weekday masks, triggers and store products return false on text they can't read;
 * the Read overloads fill a record field by field through a RecordReader and report bad content
 * with r.Fail under the field's name. ReadCatalogId, ReadContents, ReadSchedule, ReadEntry and
 * ReadFamily hold what several record types share. Order matters in a Read: the cross-field checks
 * and OfferData::Derive look at values read before them, so they come after the fields they use.
 */
#include "data/offers/OfferData.h"

#include <charconv>
#include <chrono>
#include <stdexcept>

#include "data/DefinitionReader.h"
#include "data/offers/OfferFamilyData.h"
#include "data/offers/OfferReaders.h"

namespace Pebblefen::Data {

namespace {

// Succeeds only if the whole text is one decimal integer that fits an int: "-1" reads, while "+1",
// " 1" and "12a" don't. With "12a" out already holds 12 when false comes back, so out counts only
// after true.
bool ReadNumber(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Reads "HH:MM" or "HH:MM:SS" into seconds of the day.
bool ReadClock(std::string_view text, long& seconds) {
    // Parts that aren't written stay 0, so "10:30" gives 10 * 3600 + 30 * 60 = 37800 seconds.
    int parts[3] = {0, 0, 0};
    int count = 0;
    while (!text.empty()) {
        if (count == 3) return false;
        const auto colon = text.find(':');
        if (!ReadNumber(text.substr(0, colon), parts[count++])) return false;
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
        // A colon must be followed by another part; without this "10:30:" would read as "10:30".
        if (text.empty()) return false;
    }
    if (count < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59 || parts[0] < 0 || parts[1] < 0 || parts[2] < 0)
        return false;
    seconds = parts[0] * 3600L + parts[1] * 60L + parts[2];
    return true;
}

// Writes out only on success. Without a clock the time is midnight; a closing Z is dropped, since
// every date is taken as universal time, and no other zone offset is read.
bool ReadDate(std::string_view text, Engine::UtcTime& out) {
    text = Trim(text);
    if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) text.remove_suffix(1);
    std::string_view day = text, clock;
    if (const auto gap = text.find_first_of(" T"); gap != std::string_view::npos) {
        day = text.substr(0, gap);
        clock = Trim(text.substr(gap + 1));
    }
    int y = 0, m = 0, d = 0;
    const char sep = day.find('-') != std::string_view::npos ? '-' : '/';
    // The second separator is looked for only if the first was found, because a + 1 on npos would
    // wrap to 0 and search from the start again.
    const auto a = day.find(sep), b = a == std::string_view::npos ? a : day.find(sep, a + 1);
    if (a == std::string_view::npos || b == std::string_view::npos) return false;
    int first = 0, second = 0, third = 0;
    if (!ReadNumber(day.substr(0, a), first) || !ReadNumber(day.substr(a + 1, b - a - 1), second) ||
        !ReadNumber(day.substr(b + 1), third))
        return false;
    if (sep == '-') {
        y = first, m = second, d = third;
    } else {
        m = first, d = second, y = third;  // month first, as the invariant culture writes it
    }
    const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                           std::chrono::day(static_cast<unsigned>(d))};
    // ok() refuses days the month lacks, such as 2027-02-30. The year needs its own test because
    // the calendar type accepts year 0 and negative years.
    if (!date.ok() || y < 1) return false;
    long seconds = 0;
    if (!clock.empty() && !ReadClock(clock, seconds)) return false;
    out = std::chrono::sys_days(date) + std::chrono::seconds(seconds);
    return true;
}

}  // namespace

bool TryParse(std::string_view text, OfferDayOfWeek& out) {
    static constexpr std::pair<std::string_view, OfferDayOfWeek> kNames[] = {
        {"Any", OfferDayOfWeek::Any}, {"Mon", OfferDayOfWeek::Mon}, {"Tue", OfferDayOfWeek::Tue},
        {"Wed", OfferDayOfWeek::Wed}, {"Thu", OfferDayOfWeek::Thu}, {"Fri", OfferDayOfWeek::Fri},
        {"Sat", OfferDayOfWeek::Sat}, {"Sun", OfferDayOfWeek::Sun}};
    int number = 0;
    // A number is taken as the mask itself and must fit the seven flags, whose sum is 127; "96" is
    // 32 + 64, Saturday and Sunday.
    if (ReadNumber(text, number)) {
        if (number < 0 || number > 127) return false;
        out = static_cast<OfferDayOfWeek>(number);
        return true;
    }
    // Each name between bars adds its flag, so "Sat | Sun" gives 32 | 64 = 96. Any adds nothing:
    // "Any|Mon" is just Mon. An empty piece matches no name, so "" and "Sat|" are refused, and out
    // stays as it was.
    std::uint32_t mask = 0;
    while (true) {
        const auto bar = text.find('|');
        const std::string_view name = Trim(text.substr(0, bar));
        bool found = false;
        for (const auto& [known, flag] : kNames)
            if (known == name) {
                mask |= static_cast<std::uint32_t>(flag);
                found = true;
            }
        if (!found) return false;
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    out = static_cast<OfferDayOfWeek>(mask);
    return true;
}

bool TryParse(std::string_view text, OfferTriggerType& out) {
    if (text == "SessionStart" || text == "0")
        out = OfferTriggerType::SessionStart;
    else if (text == "Immediately" || text == "1")
        out = OfferTriggerType::Immediately;
    else
        return false;
    return true;
}

OfferDayOfWeek OfferExtensions::FromWeekday(unsigned weekday) {
    switch (weekday) {
        case 0: return OfferDayOfWeek::Sun;
        case 1: return OfferDayOfWeek::Mon;
        case 2: return OfferDayOfWeek::Tue;
        case 3: return OfferDayOfWeek::Wed;
        case 4: return OfferDayOfWeek::Thu;
        case 5: return OfferDayOfWeek::Fri;
        case 6: return OfferDayOfWeek::Sat;
        default: throw std::invalid_argument("Unsupported day of week");
    }
}

OfferDayOfWeek OfferExtensions::FromDate(Engine::UtcTime date) {
    // floor rather than a cast keeps times before 1970 on their own day, since a cast would round
    // them towards zero. c_encoding() counts from Sunday as 0, which is the numbering FromWeekday
    // takes.
    const std::chrono::weekday day{std::chrono::floor<std::chrono::days>(date)};
    return FromWeekday(day.c_encoding());
}

Engine::UtcTime ParseOfferDate(std::string_view text) {
    Engine::UtcTime out;
    return ReadDate(text, out) ? out : Engine::UtcTime::min();
}

// An empty text is not a date either, so ReadSchedule asks only about dates that are written.
bool IsOfferDate(std::string_view text) {
    Engine::UtcTime out;
    return ReadDate(text, out);
}

// Tries None, then a plain number, then the two numbered series, then the table. A plain number is
// checked only against the lower bound of -1, not against the table, so "500" is accepted.
bool TryParseCatalogId(std::string_view text, int& out) {
    // The store's product names with their numbers, as saved records keep them.
    static constexpr std::pair<std::string_view, int> kProducts[] = {
        {"BetterBundle1", 0},   {"BetterBundle2", 1},   {"BetterBundle3", 2},   {"FasterBundles", 3},
        {"MoreGifts", 4},       {"MoreGifts2", 5},      {"NoAds", 6},           {"BetterBundle4", 7},
        {"BestBaskets", 8},     {"DoubleHearts", 9},    {"Bundle00099_1", 294}, {"Bundle00099_2", 295},
        {"Bundle00199_1", 296}, {"Bundle00199_2", 297}, {"Bundle00299_1", 298}, {"Bundle00299_2", 299},
        {"Bundle00499_1", 300}, {"Bundle00499_2", 301}, {"Bundle00799_1", 302}, {"Bundle00799_2", 303},
        {"Bundle00999_1", 304}, {"Bundle00999_2", 305}, {"Bundle01499_1", 306}, {"Bundle01499_2", 307},
        {"Bundle01999_1", 308}, {"Bundle01999_2", 309}, {"Bundle02499_1", 310}, {"Bundle02499_2", 311},
        {"Bundle04999_1", 312}, {"Bundle04999_2", 313}, {"Bundle09999_1", 314}, {"Bundle09999_2", 315},
        {"Bundle02999_1", 316}, {"Bundle02999_2", 317}, {"Bundle03499_1", 318}, {"Bundle03499_2", 319},
        {"Bundle03999_1", 320}, {"Bundle03999_2", 321}, {"Bundle04499_1", 322}, {"Bundle04499_2", 323},
        {"Bundle05999_1", 324}, {"Bundle05999_2", 325}, {"Bundle07499_1", 326}, {"Bundle07499_2", 327},
        {"Bundle11999_1", 328}, {"Bundle11999_2", 329}, {"Bundle14999_1", 330}, {"Bundle14999_2", 331},
        {"Season00499_1", 400}, {"Season00799_1", 401}, {"Season00999_1", 402}, {"Season01499_1", 403}};
    if (text == "None") {
        out = kNoCatalogId;
        return true;
    }
    if (ReadNumber(text, out)) return out >= kNoCatalogId;
    // Premium and Grind count from 1 while their ids start at the base: "Premium10" gives 100 + 10
    // - 1 = 109 and "Grind3" gives 202. "Premium11" falls through to the table and is refused
    // there.
    for (auto [prefix, base] : {std::pair<std::string_view, int>{"Premium", 100}, {"Grind", 200}}) {
        int n = 0;
        if (text.substr(0, prefix.size()) == prefix && ReadNumber(text.substr(prefix.size()), n) && n >= 1 && n <= 10) {
            out = base + n - 1;
            return true;
        }
    }
    for (const auto& [name, id] : kProducts)
        if (name == text) {
            out = id;
            return true;
        }
    return false;
}

// Needs the image fields and both offer flags read first, since they decide the last two members.
// The name goes into both bases, PackId for the schedule and Identifier for the contents; for an
// asset "Spring" the icon key becomes "SpringIconImageUrl".
void OfferData::Derive(const std::string& assetName) {
    PackId = assetName;
    Identifier = assetName;
    BackgroundImageUrl = assetName + "BackgroundImageUrl";
    IconImageUrl = assetName + "IconImageUrl";
    FeaturedBackground = assetName + "FeaturedBackground";
    FeaturedImage = assetName + "FeaturedImage";
    PrimaryImageSprite = IsHomeScreenOrPopupOffer() ? BackgroundImage : FeaturedBackgroundSprite;
    SecondaryImageSprite = IsHomeScreenOrPopupOffer() ? IconImage : FeaturedImageSprite;
}

// --- Reading ---------------------------------------------------------------------------------

void Read(RecordReader& r, OfferRequirement& out) {
    r.Required("Type", out.Type);
    r.Field("Value1", out.Value1);
    r.Field("Value2", out.Value2);
}

void Read(RecordReader& r, CurrencyPackItem& out) {
    r.Required("CurrencyType", out.CurrencyType);
    r.Field("CurrencyDetail", out.CurrencyDetail);
    r.Field("CurrencyDetailSecondary", out.CurrencyDetailSecondary);
    r.Field("Value", out.Value);
    r.Field("NameToken", out.NameToken);
    // The kinds are matched with exact case. A new kind has to be added here, and also to the test
    // below if its line means nothing without a detail.
    static constexpr std::string_view kKinds[] = {"Gems",       "Coins", "Energy",  "Maps",  "Magic",
                                                  "Seed1",      "Seed2", "Seed3",   "Shard", "RandomShard",
                                                  "Decoration", "Tile",  "CardPack"};
    bool known = false;
    for (auto kind : kKinds) known = known || kind == out.CurrencyType;
    if (!known) r.Fail("CurrencyType", "'" + out.CurrencyType + "' is no kind of pack line");
    if ((out.CurrencyType == "Shard" || out.CurrencyType == "RandomShard" || out.CurrencyType == "Decoration" ||
         out.CurrencyType == "Tile" || out.CurrencyType == "CardPack") &&
        out.CurrencyDetail.empty())
        r.Fail("CurrencyDetail", "a " + out.CurrencyType + " line names what it grants");
}

// Products are written as names but kept as numbers, in the written order. None parses, yet it
// stands for no product, so it is refused here.
void Read(RecordReader& r, MtxPackItem& out) {
    std::vector<std::string> names;
    r.Field("PossibleItems", names);
    for (const auto& name : names) {
        int id = 0;
        if (!TryParseCatalogId(name, id) || id == kNoCatalogId)
            r.Fail("PossibleItems", "'" + name + "' is no store product");
        out.PossibleItems.push_back(id);
    }
    r.Field("MustSatisfy", out.MustSatisfy);
}

namespace {

// Without a CatalogId key out keeps what it held before: None by default for an offer entry, 0 for
// an OfferData.
void ReadCatalogId(RecordReader& r, int& out) {
    if (const Engine::Value* v = r.Take("CatalogId")) {
        const std::string& text = v->Text("CatalogId");
        if (!TryParseCatalogId(text, out)) r.Fail("CatalogId", "'" + text + "' is no store product");
    }
}

// The contents' own fields, and the check that a pack sold in the store asks no gems as well.
void ReadContents(RecordReader& r, IPackContents& out) {
    ReadCatalogId(r, out.CatalogId);
    r.Field("CurrencyItems", out.CurrencyItems);
    if (out.IsSoldInStore() && out.GemCost > 0)
        r.Fail("GemCost", "a pack sold in the store has no gem price (CatalogId None for a gem-priced pack)");
}

void ReadSchedule(RecordReader& r, IOfferData& out, std::string& startMessage, std::string& endMessage) {
    r.Field("Priority", out.Priority);
    r.Field("IsScheduled", out.IsScheduled);
    r.Field("DayOfWeek", out.DayOfWeek);
    r.Field("TriggerType", out.TriggerType);
    r.Field("StartDateString", out.StartDateString);
    r.Field("EndDateString", out.EndDateString);
    r.Field("RequirementsNew", out.RequirementsNew);
    r.Field("DurationInHours", out.DurationInHours);
    r.Field("CooldownInHours", out.CooldownInHours);
    r.Field("startDateMessage", startMessage);
    r.Field("endDateMessage", endMessage);
    // A date that is written must read: a scheduled offer whose end never reads would never show.
    if (!out.StartDateString.empty() && !IsOfferDate(out.StartDateString))
        r.Fail("StartDateString", "StartDate: '" + out.StartDateString + "' is not a date");
    if (!out.EndDateString.empty() && !IsOfferDate(out.EndDateString))
        r.Fail("EndDateString", "EndDate: '" + out.EndDateString + "' is not a date");
    // EndDate() turns an empty text into the earliest time there is, so a schedule without an end
    // would already be over.
    if (out.IsScheduled && out.EndDateString.empty()) r.Fail("EndDateString", "a scheduled offer has an end date");
}

template <class Entry>
void ReadEntry(RecordReader& r, Entry& out) {
    r.Required("CachedName", out.Identifier);
    ReadContents(r, out);
}

}  // namespace

void Read(RecordReader& r, OfferData& out) {
    std::string name;
    r.Required("CachedName", name);
    out.CatalogId = 0;  // a new offer record starts at 0, not None: content names its product
    ReadCatalogId(r, out.CatalogId);
    r.Field("GemCost", out.GemCost);
    ReadSchedule(r, out, out.startDateMessage, out.endDateMessage);
    r.Field("MtxItems", out.MtxItems);
    r.Field("CurrencyItems", out.CurrencyItems);
    std::vector<Engine::Value> markers;
    if (r.Field("AccessoryItems", markers)) out.AccessoryItems = static_cast<int>(markers.size());
    if (r.Field("BoostItems", markers)) out.BoostItems = static_cast<int>(markers.size());
    // The keys are requirement types rather than fixed fields, so the map is walked by hand. An
    // entry "Level: 5" later becomes the requirement {"Level", "5", ""}; the std::map puts these
    // in key order, not file order.
    if (const Engine::Value* old = r.Take("Requirements")) {
        if (!old->IsMap()) old->Fail("Requirements", "expected a mapping");
        for (const auto& [key, value] : old->Entries()) out.Requirements[key] = value.Text(key);
    }
    r.Field("ShowDynamicItems", out.ShowDynamicItems);
    r.Field("DiscountFactor", out.DiscountFactor);
    r.Field("HideDiscountText", out.HideDiscountText);
    r.Field("IsHomeScreenOffer", out.IsHomeScreenOffer);
    r.Field("IsPopupOffer", out.IsPopupOffer);
    r.Field("Slot1", out.Slot1);
    r.Field("Slot2", out.Slot2);
    r.Field("Slot3", out.Slot3);
    r.Field("BackgroundImage", out.BackgroundImage);
    r.Field("IconImage", out.IconImage);
    r.Field("IsStoreOffer", out.IsStoreOffer);
    r.Field("FeaturedBackgroundSprite", out.FeaturedBackgroundSprite);
    r.Field("FeaturedImageSprite", out.FeaturedImageSprite);
    r.Field("PurchaseLimit", out.PurchaseLimit);
    r.Field("IsRepeatable", out.IsRepeatable);
    // The older requirement map becomes the list when the list is not written, as the editor does.
    if (out.RequirementsNew.empty())
        for (const auto& [key, value] : out.Requirements) out.RequirementsNew.push_back({key, value, ""});
    // Here a written date makes the offer scheduled even if IsScheduled doesn't say so.
    // ReadSchedule ran before this change, so the end date is checked again: a start date alone
    // passes there and fails here.
    if (!out.StartDateString.empty() || !out.EndDateString.empty()) out.IsScheduled = true;
    if (out.IsScheduled && out.EndDateString.empty()) r.Fail("EndDateString", "a scheduled offer has an end date");
    // The factor is a fraction, so forty percent is 0.4 and a written 40 is refused.
    if (out.DiscountFactor < 0 || out.DiscountFactor >= 1) r.Fail("DiscountFactor", "a discount lies in [0, 1)");
    // An absent CatalogId is 0 here, which counts as sold in the store, so a gem price needs
    // CatalogId None written out: GemCost 50 alone fails.
    if (out.IsSoldInStore() && out.GemCost > 0)
        r.Fail("GemCost", "a pack sold in the store has no gem price (CatalogId None for a gem-priced pack)");
    out.Derive(name);
}

void Read(RecordReader& r, OfferCatalog& out) { r.Field("Offers", out.Offers); }

void Read(RecordReader& r, ChoiceOfferEntryData& out) { ReadEntry(r, out); }
void Read(RecordReader& r, GuaranteedShardOfferEntryData& out) { ReadEntry(r, out); }
void Read(RecordReader& r, RollingOfferEntryData& out) {
    ReadEntry(r, out);
    r.Field("FrameBackground", out.FrameBackground);
}

namespace {
// Serves the choice and guaranteed-shard offers, whose shared base AbstractOfferData has the
// title, slot and entry fields read here. The name goes straight to PackId, with no derived
// images.
template <class Offer>
void ReadFamily(RecordReader& r, Offer& out) {
    r.Required("CachedName", out.PackId);
    r.Field("Title", out.Title);
    r.Field("HeaderPrefab", out.HeaderPrefab);
    r.Field("Icon", out.Icon);
    r.Field("Slot1", out.Slot1);
    r.Field("Slot2", out.Slot2);
    r.Field("IsRepeatable", out.IsRepeatable);
    // Unlike in OfferData, written dates don't set IsScheduled here; the content has to say it.
    ReadSchedule(r, out, out.startDateMessage, out.endDateMessage);
    r.Field("Entries", out.Entries);
    if (out.Entries.empty()) r.Fail("Entries", "an offer of this family has at least one entry");
}
}  // namespace

void Read(RecordReader& r, ChoiceOfferData& out) { ReadFamily(r, out); }
void Read(RecordReader& r, GuaranteedShardOfferData& out) { ReadFamily(r, out); }
// Reads its own fields because RollingOfferData lacks the slots, HeaderPrefab and IsRepeatable
// that ReadFamily sets.
void Read(RecordReader& r, RollingOfferData& out) {
    r.Required("CachedName", out.PackId);
    r.Field("Title", out.Title);
    r.Field("Header", out.Header);
    r.Field("Icon", out.Icon);
    ReadSchedule(r, out, out.startDateMessage, out.endDateMessage);
    r.Field("Entries", out.Entries);
    if (out.Entries.empty()) r.Fail("Entries", "a rolling offer has at least one entry");
}

void Read(RecordReader& r, ChoiceOfferCatalog& out) { r.Field("Offers", out.Offers); }
void Read(RecordReader& r, GuaranteedShardOfferCatalog& out) { r.Field("Offers", out.Offers); }
void Read(RecordReader& r, RollingOfferCatalog& out) { r.Field("Offers", out.Offers); }

}  // namespace Pebblefen::Data

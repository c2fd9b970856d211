/*
 * Checks an event schedule when it is built and then works out, for each request, which event runs
 * hold the asked moment. ParseSchedule turns the YAML into entries whose dates and repeat lengths
 * agree, and RunAt relies on that agreement to look at a single run. Answer takes a request
 * through RequestFields and ParseUtc, selects the runs, and turns their dates back into text with
 * FormatUtc. No run is stored: its number and dates are derived anew from the entry and the
 * moment. The constructor taking entries skips ParseSchedule, so its caller must keep the same
 * rules.
 */
#include "platform/backend/ActiveEventsFeed.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>

#include "platform/backend/BackendErrors.h"
#include "platform/base/Value.h"

namespace Backend {

namespace {

// RunId replaces exactly three characters, the length of this marker, so the two must change
// together.
constexpr const char* kRunNumber = "{n}";

// None when the text is too short or holds anything but decimal digits there, a sign or space
// included. The callers ask for at most four digits, so the int cannot overflow.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The run of `e` that holds `now`, as (number from 0, start, end); none when none does.
struct Run {
    long long number;
    Engine::UtcTime start, end;
};
// With a repeat, whole periods since StartDate give the only run that can hold `now`, because a
// run is no longer than its period. For a two-day event repeating every 7 days, day 8 gives 8 / 7
// = 1, the run of days 7 to 9; day 10 also gives run 1, which is over, so the answer is none.
std::optional<Run> RunAt(const ActiveEventsFeed::Entry& e, Engine::UtcTime now) {
    if (now < e.StartDate) return std::nullopt;
    long long number = 0;
    if (e.RepeatEveryDays > 0) {
        const auto period = std::chrono::duration_cast<Engine::UtcTime::duration>(std::chrono::days(e.RepeatEveryDays));
        number = (now - e.StartDate) / period;
        const auto shift = period * number;
        const Run run{number, e.StartDate + shift, e.EndDate + shift};
        if (now < run.end) return run;
        return std::nullopt;
    }
    if (now < e.EndDate) return Run{0, e.StartDate, e.EndDate};
    return std::nullopt;
}

// Run 0 of "EndgameEvent__{n}" becomes "EndgameEvent__1". The search resumes behind the inserted
// number, and an id without the marker comes back unchanged.
std::string RunId(const std::string& id, long long number) {
    std::string out = id;
    const std::string n = std::to_string(number + 1);
    for (std::size_t at = out.find(kRunNumber); at != std::string::npos; at = out.find(kRunNumber, at + n.size()))
        out.replace(at, 3, n);
    return out;
}

// The request's members: none, a map, or the text of a JSON object.
nlohmann::json RequestFields(const nlohmann::json& payload) {
    if (payload.is_null()) return nlohmann::json::object();
    if (payload.is_object()) return payload;
    if (payload.is_string()) {
        // Parsing with exceptions off turns broken text into a discarded value, which is not an
        // object, so it ends in the same InvalidArgument as a number or an array.
        auto parsed = nlohmann::json::parse(payload.get<std::string>(), nullptr, false);
        if (parsed.is_object()) return parsed;
    }
    throw FunctionsException(FunctionsErrorCode::InvalidArgument, "The request must be an object.");
}

}  // namespace

ActiveEventsFeed::ActiveEventsFeed(ICallableRegistry& callables, const std::filesystem::path& scheduleFile,
                                   const Engine::IClock& clock)
    : ActiveEventsFeed(callables, ParseSchedule(Engine::LoadYamlFile(scheduleFile.string())), clock) {}

ActiveEventsFeed::ActiveEventsFeed(ICallableRegistry& callables, std::vector<Entry> entries,
                                   const Engine::IClock& clock)
    : entries_(std::move(entries)), clock_(clock) {
    // Answer returns JSON text, and wrapping it here makes the function's result a JSON string
    // rather than an object.
    registration_ = callables.Register(FunctionName, [this](const std::string& uid, const nlohmann::json& payload) {
        return nlohmann::json(Answer(uid, payload));
    });
}

std::vector<ActiveEventsFeed::Entry> ActiveEventsFeed::ParseSchedule(const Engine::Value& root) {
    std::vector<Entry> out;
    for (const auto& item : root.At("Events").Items()) {
        Entry e;
        e.Id = item.At("Id").Text("Id");
        if (e.Id.empty()) item.Fail("Id", "an event needs an id");
        auto date = [&item](const char* field) {
            auto t = ParseUtc(item.At(field).Text(field));
            if (!t) item.At(field).Fail(field, "expected a UTC date-time as 2026-01-01T00:00:00Z");
            return *t;
        };
        e.StartDate = date("StartDate");
        e.EndDate = date("EndDate");
        // Equal dates are refused too: with an exclusive end such an event could never be active.
        if (!(e.StartDate < e.EndDate)) item.Fail("EndDate", "the event ends before it starts");
        e.RepeatEveryDays = static_cast<int>(item.GetInt("RepeatEveryDays", 0));
        if (e.RepeatEveryDays < 0) item.Fail("RepeatEveryDays", "expected 0 or more days");
        // Runs may touch but not overlap: 28 days repeating every 28 passes, 29 days does not.
        // RunAt depends on this, since it never looks at an earlier run that might still be going.
        if (e.RepeatEveryDays > 0 && e.EndDate - e.StartDate > std::chrono::days(e.RepeatEveryDays))
            item.Fail("RepeatEveryDays", "a run lasts longer than the time between runs");
        if (const auto* tag = item.Find("GrandOpening"); tag && !tag->IsNull()) {
            const std::string& text = tag->Text("GrandOpening");
            if (text != "passthrough" && text != "exclusive")
                tag->Fail("GrandOpening", "expected passthrough or exclusive, found '" + text + "'");
            e.GrandOpening = text;
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::optional<Engine::UtcTime> ActiveEventsFeed::ParseUtc(std::string_view text) {
    // The fields sit at fixed positions, so a one-digit month or hour is refused. Once the seconds
    // are read the text has at least 19 characters, which makes the separator lookups below stay
    // in range.
    const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), mday = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (!year || !month || !mday || !hour || !minute || !second) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*mday))};
    // The calendar check refuses days such as 2026-02-30; a leap second (60) is refused as well.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    std::size_t at = 19;
    std::chrono::microseconds fraction{0};
    if (at < text.size() && text[at] == '.') {
        ++at;
        std::size_t digits = 0;
        long long value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Digits past the sixth are skipped, not rounded, and shorter fractions are padded
            // below: ".25" gives 25, then 250000 microseconds. A dot with no digit after it is
            // refused.
            if (digits < 6) {
                value = value * 10 + (text[at] - '0');
                ++digits;
            }
            ++at;
        }
        if (digits == 0) return std::nullopt;
        for (std::size_t i = digits; i < 6; ++i) value *= 10;
        fraction = std::chrono::microseconds(value);
    }
    // The rest must be exactly "Z", so offsets such as "+00:00" and trailing characters are
    // refused.
    if (text.substr(at) != "Z") return std::nullopt;
    return Engine::UtcTime(std::chrono::sys_days(date).time_since_epoch() + std::chrono::hours(*hour) +
                           std::chrono::minutes(*minute) + std::chrono::seconds(*second) + fraction);
}

std::string ActiveEventsFeed::FormatUtc(Engine::UtcTime time) {
    // Finer digits than milliseconds are dropped. Flooring, unlike a truncating cast, keeps the
    // time of day from going negative for moments before 1970.
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(time.time_since_epoch());
    const auto day = std::chrono::floor<std::chrono::days>(ms);
    const std::chrono::year_month_day date{std::chrono::sys_days(day)};
    const std::chrono::hh_mm_ss<std::chrono::milliseconds> clock{ms - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

std::string ActiveEventsFeed::Answer(const std::string& callerUid, const nlohmann::json& payload) const {
    if (callerUid.empty())
        throw FunctionsException(FunctionsErrorCode::Unauthenticated,
                                 "The request does not have valid authentication credentials.");
    const nlohmann::json fields = RequestFields(payload);
    Engine::UtcTime now = clock_.UtcNow();
    if (auto it = fields.find("now"); it != fields.end()) {
        // A "now" that is present but null, a number or unreadable is an error; it does not fall
        // back to the server's clock.
        auto parsed = it->is_string() ? ParseUtc(it->get<std::string>()) : std::nullopt;
        if (!parsed) throw FunctionsException(FunctionsErrorCode::InvalidArgument, "\"now\" is not a UTC date-time.");
        now = *parsed;
    }
    const auto go = fields.find("grandOpening");
    // Anything but a JSON true, the text "true" included, counts as not asking.
    const bool grandOpening = go != fields.end() && go->is_boolean() && go->get<bool>();

    nlohmann::json events = nlohmann::json::array();
    for (const auto& e : entries_) {
        // An entry without a tag compares unequal here, so it is listed for both kinds of request.
        if (e.GrandOpening == "exclusive" && !grandOpening) continue;
        const auto run = RunAt(e, now);
        if (!run) continue;
        nlohmann::json record{{"Id", RunId(e.Id, run->number)},
                              {"StartDate", FormatUtc(run->start)},
                              {"EndDate", FormatUtc(run->end)},
                              {"GrandOpening", nullptr}};
        if (e.GrandOpening) record["GrandOpening"] = *e.GrandOpening;
        // The observer gets the id with its number filled in and the run's own dates, not those of
        // the schedule entry.
        if (listed_) listed_(record["Id"].get<std::string>(), run->start, run->end);
        events.push_back(std::move(record));
    }
    return nlohmann::json{{"Events", std::move(events)}}.dump();
}

}  // namespace Backend

/*
 * Writes the tutorials' progress record to JSON and reads it back, and builds and takes apart the
 * "name:version" strings that the record's lists hold. One field list serves both directions:
 * WriteFields runs it with a writer over a const record, ReadFields with a reader over a mutable
 * one. The position has its own pair of overloads, picked by the kind of io passed in.
 */
#include "tutorial/engine/TutorialState.h"

#include <charconv>
#include <stdexcept>
#include <typeindex>

#include "data/records/RecordJson.h"
#include "framework/data/RecordType.h"
#include "platform/base/Log.h"

namespace Pebblefen::Tutorial {

namespace {

using Data::RecordJson::ConstOr;

// The avatar's position as {"x", "y"}.
void Position(Data::RecordJson::Writer& io, const Data::Float2& v) {
    nlohmann::json p = nlohmann::json::object();
    p["x"] = v.x;
    p["y"] = v.y;
    io.Object()["LastPlayerPos"] = p;
}
void Position(Data::RecordJson::Reader& io, Data::Float2& v) {
    auto it = io.Object().find("LastPlayerPos");
    // A record without the position, or with null there, leaves v as it was instead of failing.
    if (it == io.Object().end() || it->is_null()) return;
    const auto& p = Data::RecordJson::ObjectOf(*it, "LastPlayerPos");
    Data::RecordJson::Get(p, "x", v.x);
    Data::RecordJson::Get(p, "y", v.y);
}

// A field added here is both saved and loaded. The quoted keys are the stored format, so renaming
// one leaves the value in existing records unread.
template <class Io, ConstOr<TutorialState> V>
void Fields(Io&& io, V& v) {
    io("CurrentTextIndex", v.CurrentTextIndex);
    io("CurrentTutorialPhaseName", v.CurrentTutorialPhaseName);
    io("CurrentTutorialPhaseVersion", v.CurrentTutorialPhaseVersion);
    io("CurrentTutorialStepName", v.CurrentTutorialStepName);
    io("TutorialPhasesStarted", v.TutorialPhasesStarted);
    io("TutorialPhasesCompleted", v.TutorialPhasesCompleted);
    io("TutorialStepsCompleted", v.TutorialStepsCompleted);
    io("LastStepCompletedTime", v.LastStepCompletedTime);
    io("LastStepCompletedName", v.LastStepCompletedName);
    Position(io, v.LastPlayerPos);
}

// The name the record's files carry, fixed whatever the type's place in the code.
const bool kRegistered = [] {
    // The constant is there to make this run once during static initialization; its value is not
    // used.
    Framework::Data::RegisterSaveTypeName(std::type_index(typeid(TutorialState)), "Pebblefen.Data.TutorialState");
    return true;
}();

}  // namespace

std::string TutorialState::CreatePhaseString(const std::string& phaseName, int version) {
    return phaseName + ":" + std::to_string(version);
}

std::pair<std::optional<std::string>, int> TutorialState::ParsePhaseAndVersion(const std::string& phaseString) {
    if (phaseString.empty()) {
        Engine::Log::Error("Phase string is empty");
        return {std::nullopt, 0};
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Splits at every colon and keeps empty parts: "NewPlayer:1" gives "NewPlayer" and "1", while
    // "A:" gives "A" and "". A phase name must hold no colon itself, since "A:B:1" makes three
    // parts and comes back as (none, 0).
    for (;;) {
        const auto colon = phaseString.find(':', start);
        parts.push_back(phaseString.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    if (parts.size() == 1) return {parts[0], 1};
    if (parts.size() != 2) return {std::nullopt, 0};
    int version = 0;
    const auto& text = parts[1];
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), version);
    // The whole part has to be a number: "2x" stops the parse early, and an empty text or a value
    // too large for int sets ec, so all three throw.
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty())
        throw std::invalid_argument("Phase version is not a number: '" + text + "'");
    return {parts[0], version};
}

bool TutorialState::IsTutorialPhaseCompleted(const std::string& phaseName) const {
    // A prefix test: "NewPlayer" matches the entries "NewPlayer:1" and "NewPlayer:2", and
    // "NewPlayer:1" also matches "NewPlayer:10". An empty name matches as soon as one phase has
    // completed.
    for (const auto& entry : TutorialPhasesCompleted)
        if (entry.starts_with(phaseName)) return true;
    return false;
}

void TutorialState::WriteFields(nlohmann::json& out) const { Fields(Data::RecordJson::Writer(out), *this); }

void TutorialState::ReadFields(const nlohmann::json& in) { Fields(Data::RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Tutorial

#pragma once
// One support command as its document in the backend holds it ("users/{uid}/commands/{id}"):
// the document's fields are these members, by name. A field the document lacks keeps the
// default below; a document without IsProcessed is never found by the game, which looks for
// IsProcessed equal to false.
//
//   CommandType    integer, a RemoteCommandType number   default 0 (ModifyRewardQueue)
//   CommandAction  integer, a RemoteCommandAction number default 0 (Add)
//   Id             text or null                          default null: the object of the command
//   Level          integer                               default 0
//   Quantity       integer                               default 1
//   IsProcessed    boolean                               set by the game once applied
//   Updated        timestamp (UTC)                       set by the game when it marks it
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/DocumentValue.h"

namespace Pebblefen::Data {

enum class RemoteCommandType : std::int32_t {
    ModifyRewardQueue = 0,
    ModifyGrid = 1,
    ModifyCurrency = 2,
    GrantOffer = 3,
    GrantEntitlement = 4,
    GrantMilestoneEventTrack = 5,
    ModifyTask = 6,
    ModifyZone = 7,
    ResetTimers = 8,
};

enum class RemoteCommandAction : std::int32_t { Add = 0, Remove = 1 };

// The member's name ("ModifyCurrency"); the number for a value without one.
std::string ToString(RemoteCommandType type);
std::string ToString(RemoteCommandAction action);

struct RemoteCommandData {
    RemoteCommandType CommandType = RemoteCommandType::ModifyRewardQueue;
    RemoteCommandAction CommandAction = RemoteCommandAction::Add;
    std::optional<std::string> Id;
    int Level = 0;
    int Quantity = 1;
    bool IsProcessed = false;
    std::optional<Backend::DocumentValue::Timestamp> Updated;
    // The document's own id, set by the processor before the handler runs (not a field of the
    // document): the key of what a handler grants once per command.
    std::string DocumentId;

    // The document's fields by name. A field of the wrong kind (a text for Quantity) or a
    // number outside the 32-bit range throws std::invalid_argument naming the field.
    static RemoteCommandData FromDocument(const Backend::Fields& fields);
    // The seven fields, every one written (Id and Updated as null when absent): what a set
    // without merge leaves in the document.
    Backend::Fields ToDocument() const;
    // "{type} {action} {Id} {Level} {Quantity}", for the log.
    std::string ToString() const;

    bool operator==(const RemoteCommandData&) const = default;
};

// A command's Id read as a member of the enumeration E (a currency, an item type): the member's
// name, exact case, or its number in decimal. False for anything else, a number that names no
// member included, so that a command can't make a balance or an item of no known kind.
template <class E>
bool ParseEnumId(std::string_view text, E& out) {
    if (TryParse(text, out)) return true;
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    E named{};
    if (!TryParse(ToString(static_cast<E>(number)), named)) return false;
    out = named;
    return true;
}

}  // namespace Pebblefen::Data

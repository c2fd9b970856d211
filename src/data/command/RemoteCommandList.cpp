/*
 * Parses a command script into RemoteCommandData values and writes such values back as YAML. Each
 * list item has to be a mapping, whose fields go through EnumField and IntField for defaults and
 * checks; one bad command fails the whole script. Just the five scripted fields are handled, so
 * IsProcessed, Updated and DocumentId keep their defaults after parsing and are left out when
 * writing.
 */
#include "data/command/RemoteCommandList.h"

#include <charconv>
#include <limits>

#include "platform/base/Value.h"

namespace Pebblefen::Data {

namespace {

// A member of the enumeration by name or by number, of the members 0 to `last`.
template <class E>
E EnumField(const Engine::Value& command, std::string_view field, int last, E fallback) {
    const Engine::Value* value = command.Find(field);
    if (!value || value->IsNull()) return fallback;
    const std::string& text = value->Text(field);
    // Names are compared in exact case by running the numbers through ToString. This relies on the
    // members filling 0 to last without gaps, as a number in a gap would be accepted too.
    for (int i = 0; i <= last; ++i)
        if (ToString(static_cast<E>(i)) == text) return static_cast<E>(i);
    int number = 0;
    // from_chars stops at the first character that doesn't fit, so the end is compared as well:
    // "2" gives the member numbered 2, while "2x", "+2" and an empty text reach the throw.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size() && number >= 0 && number <= last)
        return static_cast<E>(number);
    throw Engine::DataError(value->Mark(), field, "\"" + text + "\" names no member");
}

int IntField(const Engine::Value& command, std::string_view field, int fallback) {
    const Engine::Value* value = command.Find(field);
    if (!value || value->IsNull()) return fallback;
    const auto number = value->AsInt(field);
    // Compared before the cast, so that too large a number is refused instead of being cut to a
    // different one.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw Engine::DataError(value->Mark(), field, "is out of range");
    return static_cast<int>(number);
}

// The quotes keep an Id such as null a text; written bare, YAML would read it as no value.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

RemoteCommandList RemoteCommandList::FromYaml(std::string_view text, const std::string& fileName) {
    const Engine::Value root = Engine::ParseYaml(text, fileName);
    RemoteCommandList list;
    if (root.IsNull()) return list;
    if (!root.IsMap()) throw Engine::DataError(root.Mark(), "Commands", "the script is no mapping");
    const Engine::Value* commands = root.Find("Commands");
    if (!commands || commands->IsNull()) return list;
    if (!commands->IsList()) throw Engine::DataError(commands->Mark(), "Commands", "is no list");
    for (const auto& command : commands->Items()) {
        if (!command.IsMap()) throw Engine::DataError(command.Mark(), "Commands", "a command is no mapping");
        RemoteCommandData data;
        // The last member's number bounds what EnumField accepts: a member added after ResetTimers
        // must take its place here, or scripts can't name it.
        data.CommandType = EnumField(command, "CommandType", static_cast<int>(RemoteCommandType::ResetTimers),
                                     RemoteCommandType::ModifyRewardQueue);
        data.CommandAction = EnumField(command, "CommandAction", static_cast<int>(RemoteCommandAction::Remove),
                                       RemoteCommandAction::Add);
        if (const auto* id = command.Find("Id"); id && !id->IsNull()) data.Id = id->Text("Id");
        data.Level = IntField(command, "Level", 0);
        data.Quantity = IntField(command, "Quantity", 1);
        list.Commands.push_back(std::move(data));
    }
    return list;
}

std::string RemoteCommandList::ToYaml() const {
    if (Commands.empty()) return "Commands: []\n";
    std::string out = "Commands:\n";
    for (const auto& c : Commands) {
        out += "  - CommandType: " + Data::ToString(c.CommandType) + "\n";
        out += "    CommandAction: " + Data::ToString(c.CommandAction) + "\n";
        if (c.Id) out += "    Id: " + Quoted(*c.Id) + "\n";
        out += "    Level: " + std::to_string(c.Level) + "\n";
        out += "    Quantity: " + std::to_string(c.Quantity) + "\n";
    }
    return out;
}

std::string RemoteCommandList::ToString() const {
    std::string out;
    for (const auto& c : Commands) out += c.ToString() + "\n";
    return out;
}

}  // namespace Pebblefen::Data

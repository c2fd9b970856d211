// Command scripts and their index in their YAML and text forms.
#include <gtest/gtest.h>

#include "data/command/RemoteCommandIndex.h"
#include "data/command/RemoteCommandList.h"
#include "platform/base/Value.h"

namespace {

using Pebblefen::Data::RemoteCommandIndex;
using Pebblefen::Data::RemoteCommandList;

// Each command gives one line ending in a newline, and an empty list gives no text. Types may be
// given by name or number (4 is GrantEntitlement), and an empty entry takes every default.
TEST(RemoteCommandList, ScriptsReadAsTheirCommandsTextForm) {
    struct Case {
        const char* yaml;
        const char* text;
    };
    const Case cases[] = {
        {"", ""},
        {"Commands: []\n", ""},
        {"Commands:\n  - CommandType: ModifyCurrency\n    Id: Gems\n    Quantity: 50\n",
         "ModifyCurrency Add Gems 0 50\n"},
        {"Commands:\n  - {CommandType: 4, CommandAction: Remove, Id: StarterPack, Level: 2}\n  - CommandType: "
         "ResetTimers\n",
         "GrantEntitlement Remove StarterPack 2 1\nResetTimers Add  0 1\n"},
        {"Commands:\n  - {}\n", "ModifyRewardQueue Add  0 1\n"},
        {"Commands:\n  - {CommandType: ModifyTask, Id: \"Beach: 01\", Quantity: -1}\n",
         "ModifyTask Add Beach: 01 0 -1\n"},
    };
    for (const auto& c : cases) {
        const auto list = RemoteCommandList::FromYaml(c.yaml, "CommandScript.yaml");
        EXPECT_EQ(list.ToString(), c.text) << c.yaml;
        // Compares the lists and not the YAML, since defaults may be written out differently from
        // the source. "Beach: 01" needs its quotes again here: bare, the colon and space would
        // make it a mapping.
        EXPECT_EQ(RemoteCommandList::FromYaml(list.ToYaml(), "again.yaml"), list)
            << "the YAML form reads back: " << c.yaml;
    }
}

// Covers wrong shapes at each level, then bad values. Type 9 is refused here, although a command
// document keeps an unknown number, and 99999999999 does not fit a 32-bit quantity.
TEST(RemoteCommandList, AMalformedScriptNamesItsFileAndLine) {
    for (const char* yaml :
         {"- a\n- b\n", "Commands: 3\n", "Commands:\n  - 3\n", "Commands:\n  - CommandType: Teleport\n",
          "Commands:\n  - CommandType: 9\n", "Commands:\n  - Quantity: lots\n",
          "Commands:\n  - Quantity: 99999999999\n", "Commands:\n  - CommandAction: 2\n"}) {
        try {
            (void)RemoteCommandList::FromYaml(yaml, "CommandScript.yaml");
            ADD_FAILURE() << "read: " << yaml;
        } catch (const Engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find("CommandScript.yaml"), std::string::npos) << e.what();
        }
    }
}

// The quotes belong to the YAML and not to the name, and the order of the files is kept. Empty
// text is a valid index without files, but a map where the list belongs throws.
TEST(RemoteCommandIndex, ScriptNamesReadAndWriteBack) {
    const auto index =
        RemoteCommandIndex::FromYaml("Files:\n  - CommandScript.yaml\n  - \"Outage 2026.yaml\"\n", "Index.yaml");
    EXPECT_EQ(index.Files, (std::vector<std::string>{"CommandScript.yaml", "Outage 2026.yaml"}));
    EXPECT_EQ(index.ToString(), "CommandScript.yaml\nOutage 2026.yaml\n");
    EXPECT_EQ(RemoteCommandIndex::FromYaml(index.ToYaml(), "again.yaml"), index);
    EXPECT_TRUE(RemoteCommandIndex::FromYaml("", "Index.yaml").Files.empty());
    EXPECT_THROW(RemoteCommandIndex::FromYaml("Files: {a: 1}\n", "Index.yaml"), Engine::DataError);
}

}  // namespace

// The support commands as the game applies them: the open documents in query order, each once,
// marked in its document, one popup for the lines; kinds without a handler wait; a failed mark
// never gives an effect twice.
#include <climits>

#include "data/command/RemoteCommandTestSupport.h"

namespace {

using namespace CommandTest;
using Backend::DocumentValue;
using Type = Pebblefen::Data::RemoteCommandType;

class RemoteCommandProcessorTest : public CommandFixture {};

// Three commands of two kinds check that order comes from the documents and not from the handlers.
// The currency handler is asked for the first and third command and the entitlement handler for
// the second, and the popup lists their lines in the same first, second, third order.
TEST_F(RemoteCommandProcessorTest, AppliesTheOpenCommandsInQueryOrderEachMarkedInItsDocument) {
    auto currency = AddHandler(Type::ModifyCurrency, "50 Gems");
    auto entitlement = AddHandler(Type::GrantEntitlement, "Item: Hat");
    const std::string first = AddCommand(Command(Type::ModifyCurrency, "Gems", 50));
    const std::string second = AddCommand(Command(Type::GrantEntitlement, "Hat"));
    // The third command carries a field the processor does not know, to tell a full rewrite from a
    // merge: a merge would leave Note in the stored document, and the count below would not be 0.
    Fields third = Command(Type::ModifyCurrency, "Coins", -5);
    third["Note"] = "a field the mark drops";
    const std::string done = AddCommand(third);
    AddCommand({{"CommandType", 2}, {"IsProcessed", true}});  // processed before: never found

    RunCommands();

    ASSERT_EQ(currency->calls.size(), 2u);
    EXPECT_EQ(currency->calls[0].Id, "Gems");
    EXPECT_EQ(currency->calls[1].Quantity, -5);
    ASSERT_EQ(entitlement->calls.size(), 1u);
    // The documents went in with four fields, or five with Note, and each comes back with seven,
    // so the mark also writes out fields the document never had, such as Updated.
    for (const std::string& id : {first, second, done}) {
        const Fields stored = Stored(id);
        EXPECT_EQ(stored.at("IsProcessed"), DocumentValue(true)) << id;
        EXPECT_EQ(stored.at("Updated"), DocumentValue::Time(clock.UtcNow())) << id;
        EXPECT_EQ(stored.size(), 7u) << "a set without merge: exactly the command's fields";
    }
    EXPECT_EQ(Stored(done).count("Note"), 0u);
    EXPECT_EQ(Processor().UserId(), uid);
    // An id is listed only from just before its effect until its mark has succeeded, so a run in
    // which every mark succeeds leaves the list empty.
    EXPECT_TRUE(state->record.AppliedCommands.empty());

    ASSERT_EQ(popups.size(), 1u);
    // The handler returns a fixed text whatever the quantity, which is why the command for -5
    // Coins also shows up as "50 Gems". Each returned line ends in a newline, the last one
    // included.
    EXPECT_EQ(popups[0].Message, "You have been granted:\n\n50 Gems\nItem: Hat\n50 Gems\n");
    EXPECT_EQ(popups[0].YesButtonText, "OK");
    EXPECT_TRUE(popups[0].YesCallback);
    EXPECT_FALSE(popups[0].NoCallback);
    EXPECT_EQ(popups[0].Priority, INT_MIN);

    // One event is sent for each marked command. Level is "0" because Command() sets no level and
    // the default is used.
    ASSERT_EQ(analytics->events.size(), 3u);
    EXPECT_EQ(analytics->events[0].name, "RemoteCommand");
    EXPECT_EQ(analytics->events[0].parameters,
              (Pebblefen::Framework::Core::EventParameters{
                  {"Type", "ModifyCurrency"}, {"Id", "Gems"}, {"Level", "0"}, {"Value", "50"}}));
}

TEST_F(RemoteCommandProcessorTest, ASecondRunFindsNothingLeft) {
    auto currency = AddHandler(Type::ModifyCurrency, "50 Gems");
    AddCommand(Command(Type::ModifyCurrency, "Gems", 50));
    RunCommands();
    // The first run's popup is cleared so that the check at the end sees only what the second run
    // shows. Both runs use the same processor object, so the second one finds nothing because the
    // document is marked.
    popups.clear();
    RunCommands();
    EXPECT_EQ(currency->calls.size(), 1u);
    EXPECT_TRUE(popups.empty());
}

TEST_F(RemoteCommandProcessorTest, WithTheSettingOffNothingIsAskedOfTheBackend) {
    auto currency = AddHandler(Type::ModifyCurrency);
    const std::string id = AddCommand(Command(Type::ModifyCurrency, "Gems", 50));
    settings->on = false;
    // The query is set up to fail with a text of its own. A failed query logs its message, so
    // "queried" in the log would reveal that the backend had been asked despite the setting.
    Config().operations[Backend::Operations::QueryDocuments] = {0, "queried", -1};
    RunCommands();
    EXPECT_TRUE(currency->calls.empty());
    EXPECT_FALSE(Logged("queried"));
    EXPECT_FALSE(IsProcessed(id));
}

TEST_F(RemoteCommandProcessorTest, WaitsForTheRemoteSettingsAndTheEnergysFirstRefresh) {
    auto currency = AddHandler(Type::ModifyCurrency);
    AddCommand(Command(Type::ModifyCurrency, "Gems", 50));
    settings->ready = false;
    energy->refreshed = false;
    // Initialize() starts the run by itself, unlike RunCommands(), which calls Run() directly. The
    // two conditions are then met one after the other, and the command must stay unapplied until
    // both hold.
    Processor().Initialize();
    for (int i = 0; i < 20; ++i) Frame();
    settings->ready = true;
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(currency->calls.empty()) << "the energy's catch-up comes first";
    energy->refreshed = true;
    // The limit of 20 frames lets a run that never ends fail the next expectation instead of
    // hanging the test.
    for (int i = 0; i < 20 && !Processor().CurrentRun().IsDone(); ++i) Frame();
    EXPECT_TRUE(Processor().CurrentRun().IsDone());
    EXPECT_EQ(currency->calls.size(), 1u);
}

TEST_F(RemoteCommandProcessorTest, AKindWithoutAHandlerWaitsUnprocessedAndTheOthersGoOn) {
    auto currency = AddHandler(Type::ModifyCurrency, "5 Coins");
    // The command without a handler is added first, so the run has to get past it to reach the
    // currency command.
    const std::string task = AddCommand(Command(Type::ModifyTask, "task-1"));
    const std::string coins = AddCommand(Command(Type::ModifyCurrency, "Coins", 5));
    RunCommands();
    EXPECT_TRUE(Logged("No command processor found for ModifyTask"));
    EXPECT_FALSE(IsProcessed(task));
    EXPECT_TRUE(IsProcessed(coins));
    // Without clearing, the line from the first run would satisfy the search after the second.
    log.Clear();
    RunCommands();
    EXPECT_TRUE(Logged("No command processor found for ModifyTask")) << "logged at every start";
}

TEST_F(RemoteCommandProcessorTest, MissingFieldsKeepTheirDefaults) {
    auto timers = AddHandler(Type::ResetTimers);
    // Only the kind and the open flag are stored, so the remaining values the handler sees are the
    // defaults: quantity 1, level 0, action Add and no id.
    AddCommand({{"CommandType", 8}, {"IsProcessed", false}});
    const std::string never = AddCommand({{"CommandType", 8}});  // without IsProcessed
    RunCommands();
    ASSERT_EQ(timers->calls.size(), 1u);
    EXPECT_EQ(timers->calls[0].Quantity, 1);
    EXPECT_EQ(timers->calls[0].Level, 0);
    EXPECT_EQ(timers->calls[0].CommandAction, Pebblefen::Data::RemoteCommandAction::Add);
    EXPECT_FALSE(timers->calls[0].Id);
    // The query looks for IsProcessed being false, and a document that lacks the field does not
    // match. It is neither applied nor marked, so the field is still missing afterwards.
    EXPECT_EQ(Stored(never).count("IsProcessed"), 0u);
    EXPECT_TRUE(popups.empty()) << "no handler returned a line";
}

TEST_F(RemoteCommandProcessorTest, AFailingCommandStaysOpenAndTheRunGoesOn) {
    auto failing = AddHandler(Type::GrantEntitlement);
    failing->fails = true;
    auto currency = AddHandler(Type::ModifyCurrency, "5 Coins");
    const std::string bad = AddCommand(Command(Type::GrantEntitlement, "Hat"));
    // Quantity holds text where a number is expected, so this command fails while being read,
    // before any handler is asked. The crash log line names the field.
    const std::string malformed = AddCommand({{"CommandType", 2}, {"Quantity", "three"}, {"IsProcessed", false}});
    const std::string good = AddCommand(Command(Type::ModifyCurrency, "Coins", 5));
    RunCommands();
    EXPECT_FALSE(IsProcessed(bad));
    EXPECT_FALSE(IsProcessed(malformed));
    EXPECT_TRUE(IsProcessed(good));
    EXPECT_TRUE(state->record.AppliedCommands.empty()) << "a command that failed is not counted as applied";
    // One line comes from the handler's exception and one from the malformed document. Both bad
    // commands precede the good one, which shows that neither failure ends the run.
    ASSERT_EQ(crashLog->lines.size(), 2u);
    EXPECT_EQ(crashLog->lines[0], "Exception applying command the handler failed");
    EXPECT_NE(crashLog->lines[1].find("Quantity"), std::string::npos);

    failing->fails = false;
    RunCommands();
    // The handler notes a call before it throws, so the failed attempt counts as the first of the
    // two. For that retry to happen, the failure must have taken the id off the applied list.
    EXPECT_EQ(failing->calls.size(), 2u) << "tried again at the next start";
    EXPECT_TRUE(IsProcessed(bad));
}

TEST_F(RemoteCommandProcessorTest, AFailedMarkNeverGivesTheEffectTwice) {
    auto currency = AddHandler(Type::ModifyCurrency, "50 Gems");
    bool recordedFirst = false;
    currency->effect = [&](const Pebblefen::Data::RemoteCommandData&) {
        // The id is on disk before the effect happens.
        recordedFirst = !state->forced.empty() && state->forced.back().AppliedCommands.size() == 1;
    };
    const std::string id = AddCommand(Command(Type::ModifyCurrency, "Gems", 50));
    // Only the write of the mark fails. The query and the handler still work, which leaves the
    // command applied but open in the backend.
    Config().operations[Backend::Operations::SetDocument] = {0.5, "offline", -1};
    RunCommands();
    EXPECT_EQ(currency->calls.size(), 1u);
    EXPECT_TRUE(recordedFirst);
    EXPECT_FALSE(IsProcessed(id));
    EXPECT_EQ(state->record.AppliedCommands, std::vector<std::string>{id});
    EXPECT_EQ(popups.size(), 1u) << "the player is told what was applied";
    // The event follows the mark and not the effect, so none is sent here. The second run, which
    // succeeds in marking, sends the single event.
    EXPECT_TRUE(analytics->events.empty());

    // With the failure removed, the second run finds the document still open and its id in the
    // applied list. It skips the handler, writes the mark and then drops the id.
    Config().operations.clear();
    popups.clear();
    RunCommands();
    EXPECT_EQ(currency->calls.size(), 1u) << "only marked this time";
    EXPECT_TRUE(IsProcessed(id));
    EXPECT_TRUE(state->record.AppliedCommands.empty());
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(RemoteCommandProcessorTest, AHandlerThatAppliesOnceByItselfIsInvokedAgainToCompleteAListedCommand) {
    // An event track's grant, keyed by the document id: a kill may have cut its effect short.
    auto track = AddHandler(Type::GrantMilestoneEventTrack, "VIP track for Bats ()");
    track->appliesOnce = true;
    const std::string id = AddCommand(Command(Type::GrantMilestoneEventTrack, "Bats", 1));
    // This is the state an interrupted run leaves behind: the id is listed and the document is
    // still open. For an ordinary handler the listing would prevent the call. With AppliesOnce()
    // true the handler is called again, because it can recognise the document id itself, and its
    // line reaches the popup.
    state->record.AppliedCommands = {id};
    RunCommands();
    ASSERT_EQ(track->calls.size(), 1u);
    EXPECT_EQ(track->calls[0].DocumentId, id) << "the handler's key";
    EXPECT_TRUE(IsProcessed(id));
    EXPECT_TRUE(state->record.AppliedCommands.empty());
    EXPECT_EQ(popups.size(), 1u);
}

TEST_F(RemoteCommandProcessorTest, AnIdWhoseCommandIsNoLongerOpenIsForgotten) {
    AddHandler(Type::ModifyCurrency);
    // The listed id matches no open document, so nothing is left for it to protect against. The
    // run drops it, which keeps the list from growing with ids that can no longer come up.
    state->record.AppliedCommands = {"gone-long-ago"};
    AddCommand(Command(Type::ModifyCurrency, "Gems", 1));
    RunCommands();
    EXPECT_TRUE(state->record.AppliedCommands.empty());
}

TEST_F(RemoteCommandProcessorTest, AFailingQueryEndsTheRunWithoutAPopup) {
    auto currency = AddHandler(Type::ModifyCurrency, "x");
    AddCommand(Command(Type::ModifyCurrency, "Gems", 1));
    // The command is open and has a handler, so only the failed query can explain that nothing is
    // applied.
    Config().operations[Backend::Operations::QueryDocuments] = {1.0, "offline", -1};
    RunCommands();
    EXPECT_TRUE(currency->calls.empty());
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(Logged("The commands could not be read: offline"));
}

TEST_F(RemoteCommandProcessorTest, CommandsOfAnotherPlayerAreNotApplied) {
    auto currency = AddHandler(Type::ModifyCurrency, "x");
    AddCommand(Command(Type::ModifyCurrency, "Gems", 1));
    // The command lies under the first player's path, because uid was fixed in the fixture's
    // constructor. The processor is built only after the second sign-in, and its run reads the
    // commands of whoever is signed in at that time.
    Auth().SignOut();
    const std::string other = Await(Auth().SignInAnonymously()).UserId;
    RunCommands();
    EXPECT_EQ(Processor().UserId(), other);
    EXPECT_TRUE(currency->calls.empty());
    // Without a signed-in user there is no command path to query. The run still comes to its end
    // and logs the reason.
    Auth().SignOut();
    RunCommands();
    EXPECT_TRUE(Logged("Nobody is signed in"));
}

}  // namespace

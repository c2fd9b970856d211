// The game's dialogs in English: one knot per dialog, played by name. Every shown line names its
// speaker with a Portrait tag (and may set Mood, Accessory, CanSkip, Focus, End). Choice texts
// may carry metadata between dollar signs: $visible:CONDITION$ offers the choice only while the
// condition holds, $notify$ marks it new until it has been taken.

EXTERNAL openShop(shopId)
EXTERNAL giveItem(type, level)
EXTERNAL hasItem(type, level)
EXTERNAL activateTask(taskId)
EXTERNAL deactivateTask(taskId)
EXTERNAL isTaskCompleted(taskId)
EXTERNAL isTaskActive(taskId)
EXTERNAL taskCount(taskId)
EXTERNAL giveResearch(amount)
EXTERNAL giveTome(tomeId)
EXTERNAL completeTask(tag)
EXTERNAL giveRecipe(building, recipe)

VAR coffeeGifts = 0

=== 00CafeIntro ===
Oh! A visitor! Welcome, welcome! #Portrait:DivevaPc #Mood:Excited
I'm Diveva. This old cafe was my grandmother's, and it has seen better days. #Portrait:DivevaPc
Hello! It looks like it needs a lot of love. #Portrait:CafePlayer
It does. But with a little help, we can make it shine again! #Portrait:DivevaPc #Mood:Excited #CanSkip
Let's start with the front door. It's barely hanging on. #Portrait:DivevaPc
-> END

=== 01CafeDoorCleared ===
Whew! That door really needed some work. Now customers can actually get inside! #Portrait:DivevaPc #Mood:Excited
What should we do next? #Portrait:DivevaPc #CanSkip
* [The walls look shaky. $visible:Task.IsCompleted("Cafe-Zone01-01Cafe-001ClearDoor") && !Task.IsCompleted("Cafe-Zone01-03CafeKitchen-001CleanDebris")$]
    Then the walls come after the floor. One step at a time! #Portrait:DivevaPc
* [What about the kitchen? $notify$]
    The kitchen is a mess. We'll get there, I promise. #Portrait:DivevaPc #Mood:Sad
* [Let's sweep the floor.]
    Good idea. The broom is in the corner. #Portrait:DivevaPc
- Thank you for helping me. #Portrait:DivevaPc #End
-> END

=== KitchenOvenTalk ===
~ activateTask("Cafe-Zone01-03CafeKitchen-002FixOven")
The kitchen is clean at last! But the oven... it won't even light. #Portrait:DivevaPc #Mood:Confused
We can't bake anything without it. Could you take a look? #Portrait:DivevaPc #CanSkip
Leave it to me. #Portrait:CafePlayer #Mood:Excited
-> END

=== DivevaChat ===
{not isTaskActive("Cafe-Zone01-03CafeKitchen-002FixOven") && isTaskCompleted("Cafe-Zone01-03CafeKitchen-001CleanDebris") && not isTaskCompleted("Cafe-Zone01-03CafeKitchen-002FixOven"):
    ~ activateTask("Cafe-Zone01-03CafeKitchen-002FixOven")
}
Hi there! Need anything? #Portrait:DivevaPc #Focus
- (menu)
* [How is the cafe doing? $visible:Task.IsCompleted("Cafe-Zone01-01Cafe-003RepairWalls")$]
    The walls stand straight again. Customers love it! #Portrait:DivevaPc #Mood:Excited
    -> menu
* [Any news? $notify$]
    I heard the otter at the counter has new orders. #Portrait:DivevaPc
    -> menu
+ {coffeeGifts < 2} [Could I have a coffee?]
    ~ coffeeGifts += 1
    ~ giveItem("Coffee", 2)
    Here, fresh from the pot. #Portrait:DivevaPc #Mood:Excited
    -> menu
+ [Do I have what we need?]
    {hasItem("Coffee", 3):
        You have a strong coffee. The plants will love it. #Portrait:DivevaPc
    - else:
        Not yet. Keep brewing! #Portrait:DivevaPc #Mood:Sad
    }
    You have swept the beach {taskCount("Cafe-Zone01-06Beach-003BeachCleanup")} times. #Portrait:DivevaPc
    -> menu
+ [Goodbye.]
    See you soon! #Portrait:DivevaPc #End
    -> END

=== OtterOrders01 ===
~ activateTask("SpeakWithOtter")
Ahoy! Oki's the name, trading's the game. #Portrait:Oki #Mood:Excited
I bring orders from all over the islands. #Portrait:Oki
* [Show me your wares.]
    Right this way! #Portrait:Oki #Mood:Excited
    ~ openShop("GeneralShop")
    -> END
* [Maybe later.]
    Come back any time! #Portrait:Oki
    -> END

=== OtterOrders02 ===
You've been busy! I have something for you. #Portrait:Oki #Mood:Excited
~ giveTome("Tome01-GardenLore")
An old book about gardens. And some notes to study. #Portrait:Oki
~ giveResearch(3)
~ giveRecipe("Blacksmith", "BlacksmithRecipe_01-FishingRod")
And the blacksmith asked me to pass this recipe on. #Portrait:Oki
Thank you, Oki! #Portrait:CafePlayer #Mood:Excited
-> END

=== PatioDebrisBefore ===
The patio is buried under old crates and leaves. #Portrait:DivevaPc #Mood:Sad
Let's clear it so guests can sit outside. #Portrait:DivevaPc
-> END

=== PatioDebrisCleared ===
Look at that! Sunshine on the patio again. #Portrait:DivevaPc #Mood:Excited
-> END

=== CollectionsIntro ===
I found a box of old photographs in the attic. #Portrait:DivevaPc
They're torn to pieces. Maybe we can put the memories back together. #Portrait:DivevaPc #Mood:Sad
-> END

=== SetSunriseComplete ===
A sunrise over the bay. Grandmother loved this view. #Portrait:DivevaPc
-> END

=== SetHarbourComplete ===
The old harbour, full of boats! #Portrait:DivevaPc #Mood:Excited
-> END

=== SetLanternComplete ===
The lantern festival. The whole island glowed. #Portrait:DivevaPc
-> END

=== SetMeadowComplete ===
The meadow where we had picnics. #Portrait:DivevaPc
-> END

=== SetOrchardComplete ===
The orchard in full bloom. #Portrait:DivevaPc #Mood:Excited
-> END

=== SetCellarComplete ===
The cellar, where the best jam was kept. #Portrait:DivevaPc
-> END

=== CosmeticProgressionIntro ===
A new season of styles has arrived! Collect points to unlock them. #Portrait:DivevaPc #Mood:Excited
-> END

=== CosmeticProgressionComplete ===
You've unlocked every style this season. You look wonderful! #Portrait:DivevaPc #Mood:Excited
-> END

=== BatsRewardTrackEventTutorial ===
The bats are back! Fill orders to earn their treats. #Portrait:DivevaPc
-> END

=== BlackoutProducerTileEventTutorial ===
A special producer appeared on the board. Tap it before the event ends! #Portrait:DivevaPc
-> END

=== LimitedEditionRewardTrackTileEventTutorial ===
Limited edition items! Merge them up for rewards. #Portrait:DivevaPc #Mood:Excited
-> END

=== EndgameEventTutorial ===
You've done everything here for now. Compete with other cafes while new tasks arrive! #Portrait:DivevaPc
-> END

=== CafeCutscene01 ===
The morning light falls on the old cafe. #Portrait:None
Dust lies on every table, and the sign hangs by one nail. #Portrait:None
Someone is coming up the path... #Portrait:None
-> END

=== ShellHuntHint ===
Look! Something is shining in the sand. #Portrait:DivevaPc #Mood:Excited
~ completeTask("ShellHuntMarker")
A shell! What a find. #Portrait:DivevaPc
-> END

// Fallbacks, so the story also plays where the game's functions are not bound (in editors).
=== function openShop(shopId) ===
~ return
=== function giveItem(type, level) ===
~ return
=== function hasItem(type, level) ===
~ return false
=== function activateTask(taskId) ===
~ return
=== function deactivateTask(taskId) ===
~ return
=== function isTaskCompleted(taskId) ===
~ return false
=== function isTaskActive(taskId) ===
~ return false
=== function taskCount(taskId) ===
~ return 0
=== function giveResearch(amount) ===
~ return
=== function giveTome(tomeId) ===
~ return
=== function completeTask(tag) ===
~ return
=== function giveRecipe(building, recipe) ===
~ return

/*
 * Translates the completed areas through a fixed table that the constructor fills. Apply looks up
 * each stored entry, collects the keys found in a new list and puts that in place of the old one,
 * so the remaining areas keep their order. It has to run just once on a record: a second pass
 * would look up the keys written by the first, match none of them and leave the list empty.
 */
#include "data/fixes/V002TaskAreaNameFix.h"

#include <utility>
#include <vector>

#include "platform/base/Log.h"

namespace Pebblefen::Data {

// The left-hand texts must equal what the saves hold, character for character, with capitals,
// apostrophes and the ampersand: "a fresh start" would not match. Rewording a title here would
// therefore drop that area from the saves that contain it.
V002TaskAreaNameFix::V002TaskAreaNameFix()
    : areaKeys_{
          {"A Fresh Start", "Cafe-Zone01-01Cafe_AreaName"},
          {"A Haunted Past", "Cafe-Zone01-02CafePatio_AreaName"},
          {"Getting to Work", "Cafe-Zone01-03CafeKitchen_AreaName"},
          {"A Place of my Own", "Cafe-Zone01-04CafeLivingArea_AreaName"},
          {"A Mystical Garden", "Cafe-Zone01-05MagicalGarden_AreaName"},
          {"Beachside Retreat", "Cafe-Zone01-06Beach_AreaName"},
          {"Nature Terrace", "Cafe-Zone01-07NatureTerrace_AreaName"},
          {"Botanical Patio", "Cafe-Zone01-08BotanicalPatio_AreaName"},
          {"A Curious Maze", "Cafe-Zone01-09Maze_AreaName"},
          {"Toadstool Hideaway", "Cafe-Zone01-10Toadstool_AreaName"},
          {"Wizard's Lighthouse", "Cafe-Zone01-11WizardLighthouse_AreaName"},
          {"Mystic Forest", "Cafe-Zone01-12MysticForest_AreaName"},
          {"Arcane Library", "Cafe-Zone01-13Library_AreaName"},
          {"Sage's Abode", "Cafe-Zone01-14HiddenIsland1_AreaName"},
          {"Stargazing Ruins", "Cafe-Zone01-15HiddenIsland2_AreaName"},
          {"Community Garden", "Cafe-Zone01-16CommunityGarden_AreaName"},
          {"Conservatory", "Cafe-Zone01-17Conservatory_AreaName"},
          {"Starry Apothecary", "Cafe-Zone01-18Apothecary_AreaName"},
          {"Lover's Cove", "Cafe-Zone01-19LoversCove_AreaName"},
          {"Lantern Park", "Cafe-Zone01-20LanternPark_AreaName"},
          {"Chilling Cemetery", "Cafe-Zone01-21ChillingCemetery_AreaName"},
          {"Creepy Cones", "Cafe-Zone01-22CreepyCones_AreaName"},
          {"Moonlit Mausoleum", "Cafe-Zone01-23MoonlitMausoleum_AreaName"},
          {"Whiskers & Junk", "Cafe-Zone01-24Whiskers&Junk_AreaName"},
          {"Feline Fortress", "Cafe-Zone01-25FelineFortress_AreaName"},
          {"Search for Reese", "Cafe-Zone01-26ReeseHunt_AreaName"},
          {"Reese's House", "Cafe-Zone01-27ReeseHouse_AreaName"},
          {"Reese's Ranch", "Cafe-Zone01-28ReeseRanch_AreaName"},
          {"County Fair", "Cafe-Zone01-29CountyFair_AreaName"},
          {"The Last of Most of Us", "Cafe-Zone01-30TheLastofMostofUs_AreaName"},
          {"Desert Shores", "Cafe-Zone01-31DesertShores_AreaName"},
          {"Forgotten Grove", "Cafe-Zone01-32ForgottenGrove_AreaName"},
          {"Steepstone Temple", "Cafe-Zone01-33SteepstoneTemple_AreaName"},
          {"A Witchhiker's Guide to the Galaxy", "Cafe-Zone01-34AWitchhikersGuidetoTheGalaxy_AreaName"},
          {"Mushroom Forest", "Cafe-Zone01-35MushroomForest_AreaName"},
          {"Mushroom Village", "Cafe-Zone01-36MushroomVillage_AreaName"},
      } {}

void V002TaskAreaNameFix::Apply(TaskState& data) {
    if (data.CompletedAreas.empty()) return;
    std::vector<std::string> keys;
    keys.reserve(data.CompletedAreas.size());
    for (const auto& entry : data.CompletedAreas) {
        // For example, "Beachside Retreat" followed by an unlisted title leaves only
        // Cafe-Zone01-06Beach_AreaName and logs one error. A title stored twice yields its key
        // twice.
        if (auto it = areaKeys_.find(entry); it != areaKeys_.end())
            keys.push_back(it->second);
        else
            Engine::Log::Error("Missing area mapping for " + entry);
    }
    // Replaced only after the loop, which is still iterating over CompletedAreas until then.
    data.CompletedAreas = std::move(keys);
}

}  // namespace Pebblefen::Data

/*
 * Turns the ChapterConfig mapping into typed variants, adventures and steps, and looks up the
 * variant in force. Reading runs from the outside in: a variant's locations are filled before its
 * adventures, because island steps are resolved against them. One LoadContext goes through all the
 * readers and collects warnings, which are logged at the end, while content that does not fit ends
 * the load with an exception. After loading, a remote choice changes CurrentVariant alone, and
 * lookups go by that name on each call.
 */
#include "data/AdventureConfig.h"

#include <stdexcept>
#include <string_view>

#include "data/DefinitionReaders.h"
#include "platform/base/Log.h"

namespace Pebblefen::Data {

std::optional<RgbaColor> AdventureStepTask::EditorColor() const {
    bool costsMagic = false;
    for (const auto& requirement : Task.TaskRequirements)
        if (requirement.Currency() == CurrencyType::Magic) costsMagic = true;
    // The conditional binds more loosely than ||, so all three conditions together choose the
    // colour. A task with neither flag set that needs Gems and Magic is purple; with Gems alone it
    // is teal.
    return Task.IsGridTask || Task.CompletesIsland || costsMagic ? purple : teal;
}

// Built from the requirement alone. For an item the level counts and the quantity does not, so
// steps wanting one or five level 2 Coffee both get "Coffee-2"; for a currency the quantity is
// part of the id.
std::string AdventureStepItem::Id() const {
    if (Requirement.IsCurrency())
        return ToString(Requirement.Currency()) + "-" + std::to_string(Requirement.QtyNeeded());
    return ToString(Requirement.Type()) + "-" + std::to_string(Requirement.Level());
}

const AdventureStepIsland* AdventureData::FindIslandStep(const std::string& islandAssetName) const {
    // The cast gives null for steps of another kind, which skips them. The pointer returned is
    // owned by Steps, so it must not outlive the step there.
    for (const auto& step : Steps)
        if (auto* island = dynamic_cast<const AdventureStepIsland*>(step.get());
            island && island->Id() == islandAssetName)
            return island;
    return nullptr;
}

// The reference leads into Variants. One obtained before ApplyRemoteVariant switches still shows
// the earlier variant, so ask again after a switch.
const AdventureVariant& AdventureConfig::Current() const {
    if (const AdventureVariant* variant = Variants.Find(CurrentVariant)) return *variant;
    throw std::out_of_range("The adventure variant '" + CurrentVariant + "' is not one of the ChapterConfig variants");
}

// Throws as Current() does when CurrentVariant is no key of Variants.
const std::vector<IslandData>& AdventureConfig::Islands() const { return Current().AvailableLocations; }

bool AdventureConfig::ApplyRemoteVariant(const std::string& variant) {
    // Tested before the lookup, so a forced config ignores even an unknown name without a warning.
    if (ForceVariant || variant == CurrentVariant) return false;
    if (!Variants.Contains(variant)) {
        Engine::Log::Warning("The remote adventure variant '" + variant +
                             "' is not one of the ChapterConfig variants; keeping '" + CurrentVariant + "'");
        return false;
    }
    // The name is known to be a key by now, which keeps Current() from throwing after the switch.
    CurrentVariant = variant;
    return true;
}

namespace {

// A task step's task: its id, or the task described inline.
void ReadTaskReference(const Engine::Value& node, std::string_view field, StoryTaskDefinition& out,
                       LoadContext& context) {
    // The short form sets CachedName alone; every other member of out stays as the caller passed
    // it.
    if (node.IsScalar()) {
        out.CachedName = node.Text(field);
        return;
    }
    RecordReader r(node, context, "TaskData");
    out.Source = node;
    // Required because AdventureStepTask::Id() returns this name.
    r.Required("CachedName", out.CachedName);
    r.Field("PrerequisiteTaskId", out.PrerequisiteTaskId);
    r.Field("PrerequisiteTaskId2", out.PrerequisiteTaskId2);
    r.Field("AreaNameId", out.AreaNameId);
    r.Field("TaskRequirements", out.TaskRequirements);
    r.Field("TaskRewards", out.TaskRewards);
    r.Field("IsGridTask", out.IsGridTask);
    r.Field("CompletesIsland", out.CompletesIsland);
    // Read by the task rules from Source, as for the story's tasks.
    for (const char* key : {"TaskMarkerPositionOverride", "TaskMarkerPosition", "ZoneId", "TaskNameId", "IsSecret",
                            "IsRepeatable", "CooldownHours", "RequiresActivation", "RandomizeRequirements",
                            "RandomizeRewards", "Portrait", "CompletionDialog", "Grid"})
        r.Carried(key);
}

void ReadOrderSetReference(const Engine::Value& node, std::string_view field, MerchantOrderSet& out,
                           LoadContext& context) {
    // As with tasks, a scalar sets only the name, which also serves as the step's id while OrderId
    // is empty.
    if (node.IsScalar()) {
        out.AssetName = node.Text(field);
        return;
    }
    RecordReader r(node, context, "MerchantOrderSet");
    r.Required("AssetName", out.AssetName);
    r.Field("IsDynamic", out.IsDynamic);
    r.Field("NumGeneratedOrders", out.NumGeneratedOrders);
    r.Field("setReward", out.setReward);
    r.Field("orders", out.orders);
}

// An island step names one of its variant's locations, or describes the island inline.
void ReadIslandReference(RecordReader& r, const std::vector<IslandData>& locations, IslandData& out) {
    const Engine::Value& node = r.Require("Island");
    // An inline island is taken as described and is not compared with the variant's locations.
    if (!node.IsScalar()) {
        ReadValue(node, "Island", out, r.Context());
        return;
    }
    const std::string& name = node.Text("Island");
    for (const auto& island : locations)
        if (island.AssetName == name) {
            // The step gets its own copy and keeps no reference into locations, whose vector is
            // later moved into the config together with its variant.
            out = island;
            return;
        }
    node.Fail("Island", "'" + name + "' is not one of the variant's AvailableLocations");
}

// Kind selects the concrete class and the fields it needs; the fields common to all steps follow
// once. A new kind needs a branch that sets step before that point.
std::shared_ptr<AdventureStep> ReadStep(const Engine::Value& node, const std::vector<IslandData>& locations,
                                        LoadContext& context) {
    if (!node.IsMap()) node.Fail("Steps", "expected a step mapping with a Kind");
    RecordReader r(node, context, "AdventureStep");
    std::string kind;
    r.Required("Kind", kind);
    std::shared_ptr<AdventureStep> step;
    if (kind == "AdventureStepTask") {
        // The task is read first because the step's constructor takes it complete.
        StoryTaskDefinition task;
        ReadTaskReference(r.Require("Task"), "Task", task, context);
        step = std::make_shared<AdventureStepTask>(std::move(task));
    } else if (kind == "AdventureStepAwaitActivation") {
        auto s = std::make_shared<AdventureStepAwaitActivation>();
        r.Required("ActivationId", s->ActivationId);
        step = s;
    } else if (kind == "AdventureStepWaitForPrevious") {
        step = std::make_shared<AdventureStepWaitForPrevious>();
    } else if (kind == "AdventureStepIsland") {
        auto s = std::make_shared<AdventureStepIsland>();
        ReadIslandReference(r, locations, s->Island);
        step = s;
    } else if (kind == "AdventureStepOrderSet") {
        auto s = std::make_shared<AdventureStepOrderSet>();
        ReadOrderSetReference(r.Require("OrderSet"), "OrderSet", s->OrderSet, context);
        r.Field("OrderId", s->OrderId);
        step = s;
    } else if (kind == "AdventureStepDialog") {
        auto s = std::make_shared<AdventureStepDialog>();
        r.Required("Npc", s->Npc);
        r.Field("TutorialTag", s->TutorialTag);
        r.Required("DialogId", s->DialogId);
        step = s;
    } else if (kind == "AdventureStepItem") {
        auto s = std::make_shared<AdventureStepItem>();
        r.Required("Requirement", s->Requirement);
        step = s;
    } else {
        // Must not return: step is still null here and is dereferenced just below.
        r.Fail("Kind", "'" + kind + "' is not an adventure step kind");
    }
    r.Field("GroupName", step->GroupName);
    r.Field("StepText", step->StepText);
    r.Field("StepIcon", step->StepIcon);
    return step;
}

void ReadAdventure(const Engine::Value& node, const std::vector<IslandData>& locations, AdventureData& out,
                   LoadContext& context) {
    RecordReader r(node, context, "AdventureData");
    r.Required("AssetName", out.AssetName);
    r.Field("Name", out.Name);
    // Gives log lines a name in any case: ReachIsland01 without a Name is called ReachIsland01.
    if (out.Name.empty()) out.Name = out.AssetName;
    r.Field("Icon", out.Icon);
    r.Field("PrerequisiteTaskId", out.PrerequisiteTaskId);
    r.Field("PrerequisiteTaskId2", out.PrerequisiteTaskId2);
    r.Field("Rewards", out.Rewards);
    // Steps may be absent, which leaves the adventure without steps. Those present keep their
    // written order, which the tracker follows within each group.
    if (const Engine::Value* steps = r.Take("Steps")) {
        if (!steps->IsList()) steps->Fail("Steps", "expected a list of steps");
        for (const auto& item : steps->Items()) out.Steps.push_back(ReadStep(item, locations, context));
    }
}

void ReadVariant(const Engine::Value& node, std::string_view name, AdventureVariant& out, LoadContext& context) {
    if (!node.IsMap()) node.Fail(name, "expected a variant mapping with AvailableLocations and Adventures");
    RecordReader r(node, context, "AdventureVariant");
    r.Field("AvailableLocations", out.AvailableLocations);
    // Compares each island with those before it: for A, B, A the third (i = 2) meets the first (j
    // = 0) and fails. Names must be unique because ReadIslandReference stops at the first match.
    for (std::size_t i = 0; i < out.AvailableLocations.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (out.AvailableLocations[i].AssetName == out.AvailableLocations[j].AssetName)
                r.Fail("AvailableLocations",
                       "the island '" + out.AvailableLocations[i].AssetName + "' is listed twice");
    if (const Engine::Value* adventures = r.Take("Adventures")) {
        if (!adventures->IsList()) adventures->Fail("Adventures", "expected a list of adventures");
        for (const auto& item : adventures->Items()) {
            AdventureData adventure;
            ReadAdventure(item, out.AvailableLocations, adventure, context);
            // The check runs before the adventure is added, so it is not compared with itself, and
            // before the move, so its name is still there for the message.
            for (const auto& other : out.Adventures)
                if (other.AssetName == adventure.AssetName)
                    item.Fail("AssetName", "the adventure '" + adventure.AssetName + "' is listed twice");
            out.Adventures.push_back(std::move(adventure));
        }
    }
}

}  // namespace

std::shared_ptr<AdventureConfig> ReadAdventureConfig(const Engine::Value& doc) {
    if (!doc.IsMap()) doc.Fail({}, "expected an AdventureConfig mapping");
    auto out = std::make_shared<AdventureConfig>();
    LoadContext context;
    {
        // The inner scope ends this reader's life before the warnings are read below, so anything
        // it adds to the context up to its destruction is logged too.
        RecordReader r(doc, context, "AdventureConfig");
        r.Required("CurrentVariant", out->CurrentVariant);
        r.Field("ForceVariant", out->ForceVariant);
        const Engine::Value& variants = r.Require("Variants");
        if (!variants.IsMap()) variants.Fail("Variants", "expected a mapping of variant name to variant");
        // Checked before any variant is read, so a wrong name is reported ahead of errors inside
        // the variants, and Current() finds its entry in the config returned.
        if (!variants.Has(out->CurrentVariant))
            doc.At("CurrentVariant").Fail("CurrentVariant", "'" + out->CurrentVariant + "' is not one of Variants");
        for (const auto& [name, node] : variants.Entries()) {
            AdventureVariant variant;
            ReadVariant(node, name, variant, context);
            out->Variants.Insert(name, std::move(variant));
        }
    }
    // Reached only when the whole document was accepted; if a reader throws, the warnings gathered
    // so far are not logged.
    for (const auto& warning : context.Warnings()) Engine::Log::Warning(warning);
    return out;
}

}  // namespace Pebblefen::Data

/*
 * Reads a parsed content document into typed variant references and hands that reader to
 * PF_DATA_ASSET under the asset's type name. The document is checked from the outside in: its own
 * keys first, then each list item through ReadReference. A bad entry fails on the value that
 * caused it, and no partly filled config is returned.
 */
#include "ui/AssetVariantConfig.h"

#include <set>

#include "framework/ui/AssetTypeRegistry.h"

namespace Pebblefen::Ui {

namespace {

// Strict on purpose: a misspelled key such as "VariantPath" fails here instead of being ignored
// and leaving the field at its default.
void CheckKeys(const Engine::Value& v, const char* record, std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, item] : v.Entries()) {
        bool known = false;
        for (auto a : allowed) known = known || key == a;
        if (!known) item.Fail(key, std::string("not a member of ") + record);
    }
}

VariantReference ReadReference(const Engine::Value& v) {
    if (!v.IsMap()) v.Fail("AssetVariants", "expected a VariantReference mapping");
    CheckKeys(v, "VariantReference", {"DefaultAssetPath", "VariantConfigKey", "ForceVariant", "VariantPaths"});
    VariantReference r;
    r.DefaultAssetPath = v.At("DefaultAssetPath").Text("DefaultAssetPath");
    if (r.DefaultAssetPath.empty()) v.At("DefaultAssetPath").Fail("DefaultAssetPath", "must name an address");
    r.VariantConfigKey = v.GetString("VariantConfigKey");
    r.ForceVariant = v.GetString("ForceVariant");
    // A missing or null list leaves VariantPaths empty. Order matters, because the remote setting
    // is an index: with [B, C], 0 picks B and 1 picks C.
    if (auto* paths = v.Find("VariantPaths"); paths && !paths->IsNull()) {
        if (!paths->IsList()) paths->Fail("VariantPaths", "expected a list of addresses");
        for (const auto& p : paths->Items()) r.VariantPaths.push_back(p.Text("VariantPaths"));
    }
    return r;
}

}  // namespace

std::shared_ptr<AssetVariantConfig> ReadAssetVariantConfig(const Engine::Value& doc) {
    auto config = std::make_shared<AssetVariantConfig>();
    // An empty document is a valid config without variants, as is one whose AssetVariants is
    // absent or null.
    if (doc.IsNull()) return config;
    if (!doc.IsMap()) doc.Fail({}, "expected an AssetVariantConfig mapping");
    CheckKeys(doc, "AssetVariantConfig", {"AssetVariants"});
    const Engine::Value* list = doc.Find("AssetVariants");
    if (!list || list->IsNull()) return config;
    if (!list->IsList()) list->Fail("AssetVariants", "expected a list of VariantReference");
    std::set<std::string> seen;
    for (const auto& item : list->Items()) {
        VariantReference r = ReadReference(item);
        // One address with two choices would make the variant in force depend on list order.
        if (!seen.insert(r.DefaultAssetPath).second)
            item.At("DefaultAssetPath")
                .Fail("DefaultAssetPath", "'" + r.DefaultAssetPath + "' has variants listed twice");
        config->AssetVariants.push_back(std::move(r));
    }
    return config;
}

PF_DATA_ASSET(AssetVariantConfig, "AssetVariantConfig", ReadAssetVariantConfig);

}  // namespace Pebblefen::Ui

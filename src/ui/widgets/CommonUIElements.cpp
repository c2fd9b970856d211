/*
 * Reads the shared sprite addresses from a data document into a new record, and registers that
 * reader for the asset type.
 */
#include "ui/widgets/CommonUIElements.h"

#include "framework/ui/AssetTypeRegistry.h"
#include "platform/base/Value.h"

namespace Pebblefen::Ui {

std::shared_ptr<CommonUIElements> CommonUIElements::Read(const Engine::Value& doc) {
    auto out = std::make_shared<CommonUIElements>();
    auto field = [&doc](const char* name, std::string& to) {
        // A missing or null field is no error: its address stays empty.
        if (const auto* value = doc.Find(name); value && !value->IsNull()) to = value->Text(name);
    };
    field("QuestionMark", out->QuestionMark);
    field("FullInventory", out->FullInventory);
    field("CardIcon", out->CardIcon);
    return out;
}

PF_DATA_ASSET(CommonUIElements, "CommonUIElements", CommonUIElements::Read);

}  // namespace Pebblefen::Ui

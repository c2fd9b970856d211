#include "AssetTestSupport.h"

#include "framework/ui/AssetTypeRegistry.h"

namespace AssetTest {

namespace {

std::shared_ptr<Greeting> ReadGreeting(const Engine::Value& doc) {
    auto out = std::make_shared<Greeting>();
    out->Text = doc.At("Text").Text("Text");
    out->Count = static_cast<int>(doc.At("Count").AsInt("Count"));
    return out;
}

}  // namespace

// The test pack's own data asset type, registered the way game libraries register theirs.
PF_DATA_ASSET(Greeting, "Greeting", ReadGreeting);

}  // namespace AssetTest

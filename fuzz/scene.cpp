// A scene or template file built into objects with every component type of the game. The
// templates it names are the entries of its own "templates" map, so templates that use
// themselves or fan out are built too. It builds, or fails with a DataError; nothing else.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/SceneBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const Engine::Value doc = Engine::ParseYaml(text, "Scenes/Fuzz.yaml");
        std::vector<std::shared_ptr<Engine::GameObject>> roots;  // alive until references resolve
        Engine::SceneBuilder builder;
        builder.SetTemplateSource([&doc](const std::string& address) {
            const Engine::Value* templates = doc.Find("templates");
            const Engine::Value* found = templates ? templates->Find(address) : nullptr;
            if (!found) throw Engine::DataError(doc.Mark(), address, "no such template");
            return *found;
        });
        Engine::BuildContext ctx;
        if (const Engine::Value* objects = doc.Find("objects"); objects && objects->IsList()) {
            for (const auto& object : objects->Items()) roots.push_back(builder.Build(object, ctx));
        } else {
            roots.push_back(builder.Build(doc, ctx));
            ctx.SetRoot(roots.back().get());
        }
        ctx.RunDeferred();
    } catch (const Engine::DataError&) {
    }
    return 0;
}

// pebblefen-commandsign: the developer's tool for command scripts (not part of the game).
//
//   pebblefen-commandsign keygen    [--private FILE] --public FILE [--bits N]
//   pebblefen-commandsign obfuscate --public FILE
//   pebblefen-commandsign sign      --script FILE [--private FILE]
//   pebblefen-commandsign verify    --script FILE [--signature BASE64] [--public FILE]
//   pebblefen-commandsign show      --script FILE
//
// The private key's file is named by --private, else by the setting (environment variable)
// PEBBLEFEN_COMMAND_SIGNING_KEY; it must lie outside the repository. verify checks against the
// built-in public key and the built-in signature of the shipped script unless told otherwise.
// Exit codes: 0 done (verify: the signature holds), 1 the signature does not hold, 2 an error.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "RemoteCommandMenu.h"
#include "data/command/RemoteCommandList.h"

namespace {

namespace fs = std::filesystem;
using CommandSign::CommandSignError;
using CommandSign::RemoteCommandMenu;

int Usage() {
    std::fprintf(stderr,
                 "usage: pebblefen-commandsign keygen [--private FILE] --public FILE [--bits N]\n"
                 "       pebblefen-commandsign obfuscate --public FILE\n"
                 "       pebblefen-commandsign sign --script FILE [--private FILE]\n"
                 "       pebblefen-commandsign verify --script FILE [--signature BASE64] [--public FILE]\n"
                 "       pebblefen-commandsign show --script FILE\n"
                 "The private key may also be named by PEBBLEFEN_COMMAND_SIGNING_KEY.\n");
    return 2;
}

std::string Option(const std::map<std::string, std::string>& options, const std::string& name) {
    const auto found = options.find(name);
    return found == options.end() ? std::string() : found->second;
}

fs::path PrivateKeyPath(const std::map<std::string, std::string>& options) {
    std::string path = Option(options, "--private");
    if (path.empty())
        if (const char* setting = std::getenv("PEBBLEFEN_COMMAND_SIGNING_KEY")) path = setting;
    if (path.empty()) throw CommandSignError("name the private key with --private or PEBBLEFEN_COMMAND_SIGNING_KEY");
    // A private key never goes into the repository, where it would be committed.
    const fs::path key = fs::weakly_canonical(fs::absolute(path));
    const fs::path repository = fs::weakly_canonical(PF_SOURCE_DIR);
    const auto relative = key.lexically_relative(repository);
    if (!relative.empty() && *relative.begin() != "..")
        throw CommandSignError("the private key " + key.string() + " lies inside the repository; keep it outside");
    return key;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string operation = argv[1];
    std::map<std::string, std::string> options;
    for (int i = 2; i < argc; i += 2) {
        if (i + 1 >= argc || std::string(argv[i]).rfind("--", 0) != 0) return Usage();
        options[argv[i]] = argv[i + 1];
    }
    try {
        if (operation == "keygen") {
            const fs::path privateFile = PrivateKeyPath(options);
            const std::string publicFile = Option(options, "--public");
            if (publicFile.empty()) return Usage();
            const std::string bits = Option(options, "--bits");
            const auto result = RemoteCommandMenu::GenerateKey(
                privateFile, publicFile, bits.empty() ? RemoteCommandMenu::DefaultKeyBits : std::stoi(bits));
            if (result == RemoteCommandMenu::KeyResult::AlreadyExists) {
                std::fprintf(stderr, "warning: %s already exists; nothing written\n", privateFile.c_str());
                return 0;
            }
            std::ifstream in(publicFile);
            std::stringstream xml;
            xml << in.rdbuf();
            std::printf("%s\nkeys written beside %s\n", xml.str().c_str(), fs::path(publicFile).parent_path().c_str());
            return 0;
        }
        if (operation == "obfuscate") {
            const std::string publicFile = Option(options, "--public");
            if (publicFile.empty()) return Usage();
            std::printf("%s\n", RemoteCommandMenu::ObfuscateKey(publicFile).c_str());
            return 0;
        }
        const std::string script = Option(options, "--script");
        if (script.empty()) return Usage();
        if (operation == "sign") {
            std::printf("%s\n", RemoteCommandMenu::SignData(script, PrivateKeyPath(options)).c_str());
            return 0;
        }
        if (operation == "verify") {
            std::string key = RemoteCommandMenu::PublicKey;
            if (const std::string file = Option(options, "--public"); !file.empty())
                key = RemoteCommandMenu::ObfuscateKey(file);
            std::string signature = Option(options, "--signature");
            if (signature.empty()) signature = RemoteCommandMenu::ScriptSignature;
            const bool holds = RemoteCommandMenu::VerifyData(script, key, signature);
            std::printf("%s\n", holds ? "true" : "false");
            return holds ? 0 : 1;
        }
        if (operation == "show") {
            std::ifstream in(script, std::ios::binary);
            if (!in) throw CommandSignError("cannot read " + script);
            std::stringstream text;
            text << in.rdbuf();
            std::printf("%s", Pebblefen::Data::RemoteCommandList::FromYaml(text.str(), script).ToString().c_str());
            return 0;
        }
        return Usage();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 2;
    }
}

// pebblefen-surveylink: the reward link of the outside survey service for one player, as the
// service sends it at the end of its survey: the player's survey id encrypted with the service's
// key (AES-ECB with PKCS#7, the key's 16, 24 or 32 ASCII characters), in hexadecimal, as the
// "token" of the link.
//
//   pebblefen-surveylink --player-id 0f8fad5b-d9cb-469f-a165-70867728950e [--key KEY]
//                        [--link brisquel://survey]
//   brisquel://survey?token=5d1c...
//
// The key is the remote setting TwelveTraitsApiKey; without --key it is read from the
// environment variable PEBBLEFEN_SURVEY_KEY, so that it need not stand on a command line.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/backend/AesEcb.h"

namespace {

int Usage() {
    std::cerr << "usage: pebblefen-surveylink --player-id ID [--key KEY] [--link brisquel://survey]\n"
                 "       (the key may come from PEBBLEFEN_SURVEY_KEY instead)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string playerId, key, link = "brisquel://survey";
    bool keyGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        if (arg == "--player-id") {
            playerId = argv[++i];
        } else if (arg == "--key") {
            key = argv[++i];
            keyGiven = true;
        } else if (arg == "--link") {
            link = argv[++i];
        } else {
            return Usage();
        }
    }
    if (!keyGiven)
        if (const char* fromEnv = std::getenv("PEBBLEFEN_SURVEY_KEY")) key = fromEnv;
    if (playerId.empty() || key.empty()) return Usage();
    try {
        const auto cipher = Backend::AesEcb::Encrypt(std::vector<std::uint8_t>(playerId.begin(), playerId.end()), key);
        static constexpr char digits[] = "0123456789abcdef";
        std::string token;
        for (std::uint8_t b : cipher) {
            token.push_back(digits[b >> 4]);
            token.push_back(digits[b & 0x0f]);
        }
        std::cout << link << (link.find('?') == std::string::npos ? "?" : "&") << "token=" << token << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "pebblefen-surveylink: " << e.what() << "\n";
        return 1;
    }
}

#pragma once
// The reward token of the outside survey service: the hexadecimal text (either case) of the
// player's survey id encrypted with AES-ECB/PKCS#7 under the service's key (the ASCII bytes of
// TwelveTraitsApiKey, 16, 24 or 32 of them).
//
//   SurveyToken::GetId("9f3a...", key)    // the player id; throws SurveyTokenError when malformed
//   SurveyToken::GetIdHash(id)            // SHA-256 of the id, 64 lower-case digits
#include <stdexcept>
#include <string>
#include <string_view>

namespace Pebblefen::Hud {

class SurveyTokenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SurveyToken {
public:
    // Odd length, a non-hexadecimal digit, a key of another length, a wrong key or bad padding,
    // or a plaintext that is not UTF-8 all throw SurveyTokenError.
    static std::string GetId(std::string_view token, std::string_view apiKey);
    static std::string GetIdHash(std::string_view id);
    // The token for `id` (the link tool and the tests make theirs this way), lower-case.
    static std::string MakeToken(std::string_view id, std::string_view apiKey);
};

}  // namespace Pebblefen::Hud

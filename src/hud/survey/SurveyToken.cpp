/*
 * Converts between a player's survey id and its encrypted hexadecimal token. Reading goes from
 * digit pairs to bytes, through decryption, to a UTF-8 check, and each of these stages reports bad
 * input as the same error type. Making a token runs the encryption and the hexadecimal step the
 * other way round; hashing an id is separate from both.
 */
#include "hud/survey/SurveyToken.h"

#include <vector>

#include "platform/backend/AesEcb.h"
#include "platform/backend/Secrets.h"
#include "platform/base/Log.h"

namespace Pebblefen::Hud {

namespace {

// Returns -1 for anything but a hexadecimal digit; 'f' and 'F' both give 15.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The lead byte tells how many continuation bytes must follow. For E2 82 AC, 0xE2 >> 4 is 0xE, so
// two are expected, and both match the 10xxxxxx pattern. Empty input passes.
bool IsUtf8(const std::vector<std::uint8_t>& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t b = bytes[i];
        int more = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // Rejects a sequence cut off at the end and keeps the reads below in range: E2 82 alone
        // gives 0 + 2 >= 2 and fails.
        if (more < 0 || i + static_cast<std::size_t>(more) >= bytes.size()) return false;
        for (int k = 1; k <= more; ++k)
            if ((bytes[i + static_cast<std::size_t>(k)] & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

}  // namespace

std::string SurveyToken::GetId(std::string_view token, std::string_view apiKey) {
    // The loop reads digits in pairs, so an even length is what keeps token[i + 1] in range.
    if (token.size() % 2 != 0)
        throw SurveyTokenError("The binary key cannot have an odd number of digits: " + std::string(token));
    std::vector<std::uint8_t> cipher;
    cipher.reserve(token.size() / 2);
    for (std::size_t i = 0; i < token.size(); i += 2) {
        const int high = HexValue(token[i]), low = HexValue(token[i + 1]);
        // Names the first bad position of the pair: "9g" reports 1.
        if (high < 0 || low < 0)
            throw SurveyTokenError("The token has a digit that is not hexadecimal at " +
                                   std::to_string(high < 0 ? i : i + 1));
        cipher.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    std::vector<std::uint8_t> plain;
    // Decryption errors are rethrown as SurveyTokenError, so a caller needs to catch only one type
    // for a malformed token.
    try {
        plain = Backend::AesEcb::Decrypt(cipher, apiKey);
    } catch (const Backend::AesEcb::AesError& e) {
        throw SurveyTokenError(e.what());
    }
    // A wrong key can by chance still leave valid padding; this turns away such results when they
    // are not text.
    if (!IsUtf8(plain)) throw SurveyTokenError("The token's text is not UTF-8");
    return std::string(plain.begin(), plain.end());
}

std::string SurveyToken::GetIdHash(std::string_view id) {
    std::string hash = Backend::Secrets::Sha256Hex(id);
    Engine::Log::Info("The SHA256 hash of " + std::string(id) + " is: " + hash + ".");
    return hash;
}

std::string SurveyToken::MakeToken(std::string_view id, std::string_view apiKey) {
    static constexpr char digits[] = "0123456789abcdef";
    // ECB uses no initialization vector, so the same id and key give the same token each time.
    const auto cipher = Backend::AesEcb::Encrypt(std::vector<std::uint8_t>(id.begin(), id.end()), apiKey);
    std::string out;
    for (std::uint8_t b : cipher) {
        // High half first, as GetId expects: the byte 0x9f becomes "9f".
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0f]);
    }
    return out;
}

}  // namespace Pebblefen::Hud

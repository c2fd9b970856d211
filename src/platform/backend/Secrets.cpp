/*
 * Random bytes, SHA-256 digests and derived password keys all leave here as lower-case hexadecimal
 * through Hex, so they can be kept and compared as text; RandomId alone uses its own alphabet. A
 * failure of the generator or of the key derivation throws, so no partly filled buffer is
 * returned.
 */
#include "platform/backend/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace Backend::Secrets {

namespace {

// The count is not stored in the hash, so after a change here, hashes made before no longer match.
constexpr int PasswordIterations = 100'000;

std::vector<unsigned char> RandomBytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("No random bytes available for a backend secret");
    return bytes;
}

std::string Hex(const unsigned char* data, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High half first: the byte 0xaf gives "a", then "f".
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 0x0f]);
    }
    return out;
}

}  // namespace

std::string RandomToken(std::size_t bytes) {
    const auto random = RandomBytes(bytes);
    return Hex(random.data(), random.size());
}

std::string RandomId(std::size_t length) {
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // 62 letters: bytes of 248 and above are dropped so that every letter is equally likely.
    std::string id;
    id.reserve(length);
    while (id.size() < length) {
        for (unsigned char b : RandomBytes(length)) {
            // 248 is 4 * 62. Bytes 248 to 255 would map to A to H again, giving those letters five
            // chances in 256 instead of four.
            if (b >= 248) continue;
            id.push_back(alphabet[b % alphabet.size()]);
            if (id.size() == length) break;
        }
    }
    return id;
}

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return Hex(digest, sizeof digest);
}

std::string HashPassword(std::string_view password, std::string_view saltHex) {
    unsigned char key[32];
    // The salt goes in as its hexadecimal characters, not decoded, so "AB" and "ab" are different
    // salts.
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(saltHex.data()), static_cast<int>(saltHex.size()),
                          PasswordIterations, EVP_sha256(), sizeof key, key) != 1)
        throw std::runtime_error("Password hashing failed");
    return Hex(key, sizeof key);
}

bool SameSecret(std::string_view a, std::string_view b) {
    // The sizes must be compared first, because CRYPTO_memcmp reads a.size() bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace Backend::Secrets

/*
 * Hashes a byte span with OpenSSL in one call and returns the digest as base64 text, throwing when
 * hashing fails.
 */
#include "platform/backend/StorageMetadata.h"

#include <openssl/evp.h>
#include <openssl/md5.h>

#include <stdexcept>

namespace Backend {

std::string Md5Base64(std::span<const std::uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 digest failed");
    // Base64 of n bytes takes 4 * ceil(n / 3) characters and a terminating NUL.
    unsigned char text[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
    // An MD5 digest has 16 bytes, giving 24 characters that end in "=="; the returned count leaves
    // out the NUL.
    const int written = EVP_EncodeBlock(text, digest, static_cast<int>(length));
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(written));
}

}  // namespace Backend

#pragma once
// AES in ECB mode with PKCS#7 padding, as outside services use it for short tokens. The key's
// length picks the cipher: 16 bytes AES-128, 24 AES-192, 32 AES-256.
//
//   auto plain = Backend::AesEcb::Decrypt(cipher, key);   // throws AesError on a wrong key or padding
//
// ECB shows equal blocks as equal blocks: it is kept for what a peer speaks, not for new secrets.
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Backend::AesEcb {

class AesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Bytes = std::vector<std::uint8_t>;

// Throws AesError for a key of another length or data that is not whole padded blocks.
Bytes Decrypt(const Bytes& cipher, std::string_view key);
Bytes Encrypt(const Bytes& plain, std::string_view key);

}  // namespace Backend::AesEcb

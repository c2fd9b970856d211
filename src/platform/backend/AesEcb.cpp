/*
 * Encrypts and decrypts whole byte strings with AES-ECB through OpenSSL's EVP interface. Both
 * directions share one routine, which picks the cipher from the key's size, feeds the input in a
 * single update and leaves adding or checking the padding to the final step. Failures come out as
 * AesError.
 */
#include "platform/backend/AesEcb.h"

#include <openssl/evp.h>

#include <memory>
#include <string>

namespace Backend::AesEcb {

namespace {

const EVP_CIPHER* CipherFor(std::string_view key) {
    switch (key.size()) {
        case 16: return EVP_aes_128_ecb();
        case 24: return EVP_aes_192_ecb();
        case 32: return EVP_aes_256_ecb();
        default: throw AesError("An AES key has 16, 24 or 32 bytes, not " + std::to_string(key.size()));
    }
}

Bytes Run(const Bytes& input, std::string_view key, bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw AesError("No cipher context");
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        throw AesError("The cipher did not start");
    // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes in give 16 out, 16 give
    // 32. The resize at the end cuts the buffer to the bytes really written.
    Bytes out(input.size() + 16);
    int written = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        throw AesError("The data could not be ciphered");
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        throw AesError(encrypt ? "The data could not be ciphered" : "Padding is invalid and cannot be removed.");
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

}  // namespace

Bytes Decrypt(const Bytes& cipher, std::string_view key) {
    // Even an empty plaintext encrypts to one full block of padding, so empty input here can't be
    // a ciphertext.
    if (cipher.empty() || cipher.size() % 16 != 0)
        throw AesError("The data to decrypt is not whole blocks: " + std::to_string(cipher.size()) + " bytes");
    return Run(cipher, key, false);
}

Bytes Encrypt(const Bytes& plain, std::string_view key) { return Run(plain, key, true); }

}  // namespace Backend::AesEcb

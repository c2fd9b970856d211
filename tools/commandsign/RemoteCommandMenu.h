#pragma once
// The developer's operations on command scripts: make the key pair, sign a script, check a
// signature. RSA keys in the XML key-value form (an RSAKeyValue element: Modulus and Exponent,
// and for a private key P, Q, DP, DQ, InverseQ and D, each big-endian bytes in base64);
// signatures are RSA PKCS #1 v1.5 over SHA-256, in base64. Keys are at least 2048 bits.
//
// The private key lives where its owner keeps it, outside the repository: its path is named on
// the command line or by the setting PEBBLEFEN_COMMAND_SIGNING_KEY, never built in. What the
// tool carries is the public key (PublicKey) and the signature of the shipped script
// (ScriptSignature), for the check.
//
// Every operation throws CommandSignError on a missing file, a malformed key or script.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace CommandSign {

class CommandSignError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RemoteCommandMenu {
public:
    static constexpr int DefaultKeyBits = 3072;
    static constexpr int MinimumKeyBits = 2048;
    // The public key the tool checks against: the UTF-8 bytes of its XML form, in base64.
    static const char* const PublicKey;
    // The signature of tools/commandsign/CommandScript.yaml under that key.
    static const char* const ScriptSignature;

    enum class KeyResult { Written, AlreadyExists };
    // Makes a key pair; writes the private key's XML (0600, created new) and the public key's.
    // An existing private key file is never overwritten: AlreadyExists, nothing written.
    static KeyResult GenerateKey(const std::filesystem::path& privateFile, const std::filesystem::path& publicFile,
                                 int bits = DefaultKeyBits);
    // The public key file's bytes in base64: the form PublicKey is built in as.
    static std::string ObfuscateKey(const std::filesystem::path& publicFile);
    // The script's signature under the private key, in base64. The script must read as a
    // command list.
    static std::string SignData(const std::filesystem::path& script, const std::filesystem::path& privateFile);
    // Whether the signature (base64) is the script's under the public key (its XML's bytes in
    // base64, as PublicKey). A malformed signature is false; a malformed key throws.
    static bool VerifyData(const std::filesystem::path& script, std::string_view publicKeyBase64,
                           std::string_view signatureBase64);

    static std::string Base64(std::string_view bytes);
    // Throws CommandSignError on text that is no base64.
    static std::string FromBase64(std::string_view text);
};

}  // namespace CommandSign

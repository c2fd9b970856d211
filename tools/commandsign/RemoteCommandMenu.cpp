/*
 * Makes RSA key pairs, signs command scripts and checks their signatures with OpenSSL's EVP
 * interface. Keys travel as XML text: ToXml writes a key out and FromXml builds one again, both
 * driven by the kParts table, with Base64 and FromBase64 coding each number. Signing and verifying
 * both take the script through ScriptBytes, so they work on the same raw bytes and reject a file
 * that doesn't parse. Failures leave as CommandSignError through Fail, and OpenSSL objects sit in
 * owning pointers, so a throw at any step frees them.
 */
#include "RemoteCommandMenu.h"

#include <fcntl.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "data/command/RemoteCommandList.h"

namespace CommandSign {

namespace {

namespace fs = std::filesystem;

// The free function is a template argument, so the deleter holds no state. unique_ptr doesn't call
// it for a null pointer, which lets the callers wrap an OpenSSL result first and test it
// afterwards.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, Deleter<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, Deleter<EVP_MD_CTX, EVP_MD_CTX_free>>;
using Number = std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_clear_free>>;
using ParamBuilder = std::unique_ptr<OSSL_PARAM_BLD, Deleter<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free>>;
using Params = std::unique_ptr<OSSL_PARAM, Deleter<OSSL_PARAM, OSSL_PARAM_free>>;

[[noreturn]] void Fail(const std::string& what) { throw CommandSignError(what); }

std::string ReadFile(const fs::path& file) {
    // Binary mode keeps line endings as they are; the signature covers these exact bytes.
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes a new file (never through a link planted at its name), 0600 for a private key.
void WriteNewFile(const fs::path& file, const std::string& bytes, bool secret) {
    // O_EXCL makes the open fail if the name is already taken. The mode is given at creation, so a
    // private key has no moment with wider permissions, as it would with a later chmod.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, secret ? 0600 : 0644);
    if (fd < 0) Fail("cannot create " + file.string() + ": " + std::strerror(errno));
    std::size_t written = 0;
    // write may take fewer bytes than it was offered, so the loop carries on from the first byte
    // not yet written.
    while (written < bytes.size()) {
        const auto n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            ::close(fd);
            Fail("cannot write " + file.string());
        }
        written += static_cast<std::size_t>(n);
    }
    // Some write errors show up only when the data is flushed, so success is reported only after
    // fsync and close.
    if (::fsync(fd) != 0 || ::close(fd) != 0) Fail("cannot write " + file.string());
}

// The components of the XML key-value form, in the order they are written.
struct Part {
    const char* element;
    const char* param;
    bool secret;
};
// Both directions walk this table, so an entry added here is written by ToXml and required by
// FromXml. The secret flag keeps an entry out of the public form.
constexpr Part kParts[] = {
    {"Modulus", OSSL_PKEY_PARAM_RSA_N, false},
    {"Exponent", OSSL_PKEY_PARAM_RSA_E, false},
    {"P", OSSL_PKEY_PARAM_RSA_FACTOR1, true},
    {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2, true},
    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1, true},
    {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2, true},
    {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1, true},
    {"D", OSSL_PKEY_PARAM_RSA_D, true},
};

std::string ToXml(const EVP_PKEY* key, bool withPrivate) {
    std::string xml = "<RSAKeyValue>";
    for (const auto& part : kParts) {
        if (part.secret && !withPrivate) continue;
        BIGNUM* raw = nullptr;
        // With raw null, OpenSSL allocates the number; Number takes it over and wipes it when
        // freeing it.
        if (EVP_PKEY_get_bn_param(key, part.param, &raw) != 1) Fail(std::string("the key has no ") + part.element);
        Number n(raw);
        // The length is the fewest bytes that hold the value, with no leading zero: an exponent of
        // 65537 becomes 01 00 01, which is "AQAB" in base64.
        std::string bytes(static_cast<std::size_t>(BN_num_bytes(n.get())), '\0');
        BN_bn2bin(n.get(), reinterpret_cast<unsigned char*>(bytes.data()));
        xml += std::string("<") + part.element + ">" + RemoteCommandMenu::Base64(bytes) + "</" + part.element + ">";
    }
    return xml + "</RSAKeyValue>";
}

// The text of one element of the key's XML; empty when it is not there.
std::string Element(const std::string& xml, const char* name) {
    // The angle brackets are part of the search, so looking for D doesn't stop at DP or DQ.
    const std::string open = std::string("<") + name + ">";
    const std::string close = std::string("</") + name + ">";
    const auto start = xml.find(open);
    if (start == std::string::npos) return {};
    const auto end = xml.find(close, start + open.size());
    if (end == std::string::npos) Fail(std::string("the key's ") + name + " is not closed");
    std::string text = xml.substr(start + open.size(), end - start - open.size());
    // Base64 wrapped over several lines is accepted this way; FromBase64 counts every character
    // and would otherwise reject the length.
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
    return text;
}

Key FromXml(const std::string& xml, bool withPrivate) {
    if (xml.find("<RSAKeyValue>") == std::string::npos) Fail("no RSAKeyValue key");
    ParamBuilder builder(OSSL_PARAM_BLD_new());
    // The builder stores only pointers to the numbers until OSSL_PARAM_BLD_to_param copies them
    // out, so they must all stay alive until then.
    std::vector<Number> numbers;
    for (const auto& part : kParts) {
        if (part.secret && !withPrivate) continue;
        const std::string text = Element(xml, part.element);
        if (text.empty()) Fail(std::string("the key has no ") + part.element);
        const std::string bytes = RemoteCommandMenu::FromBase64(text);
        numbers.emplace_back(
            BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), nullptr));
        if (!numbers.back() || OSSL_PARAM_BLD_push_BN(builder.get(), part.param, numbers.back().get()) != 1)
            Fail(std::string("the key's ") + part.element + " is malformed");
    }
    Params params(OSSL_PARAM_BLD_to_param(builder.get()));
    KeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* raw = nullptr;
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
        EVP_PKEY_fromdata(context.get(), &raw, withPrivate ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
        Fail("the key is malformed");
    Key key(raw);
    // The size is taken from the finished key and counts bits, not bytes: a 256-byte modulus whose
    // top bit is clear has 2047 bits and is refused.
    if (EVP_PKEY_get_bits(key.get()) < RemoteCommandMenu::MinimumKeyBits)
        Fail("the key has " + std::to_string(EVP_PKEY_get_bits(key.get())) + " bits; at least " +
             std::to_string(RemoteCommandMenu::MinimumKeyBits) + " are needed");
    return key;
}

// The script's bytes, once they read as a command list.
std::string ScriptBytes(const fs::path& script) {
    // The parsed list is thrown away and the raw bytes are returned. Even a changed comment or
    // line ending in the script therefore needs a new signature.
    std::string bytes = ReadFile(script);
    try {
        (void)Pebblefen::Data::RemoteCommandList::FromYaml(bytes, script.string());
    } catch (const std::exception& e) {
        Fail(std::string("the script is no command list: ") + e.what());
    }
    return bytes;
}

}  // namespace

std::string RemoteCommandMenu::Base64(std::string_view bytes) {
    // Each started group of three bytes takes four characters: 256 bytes give 4 * 86 = 344.
    // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator and
    // isn't counted in n.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string RemoteCommandMenu::FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) Fail("no base64 text");
    std::string out(3 * (text.size() / 4), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) Fail("no base64 text");
    // n counts three bytes for each group of four characters, padding included: "AQ==" gives 3,
    // and its two equals signs bring the size down to 1.
    std::size_t size = static_cast<std::size_t>(n);
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;  // the padding decodes as zeros
    out.resize(size);
    return out;
}

RemoteCommandMenu::KeyResult RemoteCommandMenu::GenerateKey(const fs::path& privateFile, const fs::path& publicFile,
                                                            int bits) {
    if (bits < MinimumKeyBits) Fail("keys have at least " + std::to_string(MinimumKeyBits) + " bits");
    std::error_code ec;
    // symlink_status doesn't follow links, so a link whose target is gone also counts as existing.
    // A file that appears after this test still makes WriteNewFile throw.
    if (fs::exists(fs::symlink_status(privateFile, ec))) return KeyResult::AlreadyExists;
    KeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* raw = nullptr;
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), bits) != 1 || EVP_PKEY_generate(context.get(), &raw) != 1)
        Fail("the key pair could not be made");
    Key key(raw);
    // The private key goes first: if it can't be written, the earlier public key file is still in
    // place.
    WriteNewFile(privateFile, ToXml(key.get(), true), true);
    // WriteNewFile refuses a name in use, so an earlier public key has to be removed before the
    // new one is written.
    if (fs::exists(fs::symlink_status(publicFile, ec))) fs::remove(publicFile);
    WriteNewFile(publicFile, ToXml(key.get(), false), false);
    return KeyResult::Written;
}

std::string RemoteCommandMenu::ObfuscateKey(const fs::path& publicFile) {
    // The key is parsed only to reject a malformed or too short one; what gets encoded is the
    // file's text as it stands, which VerifyData decodes back to the same XML.
    const std::string xml = ReadFile(publicFile);
    (void)FromXml(xml, false);
    return Base64(xml);
}

std::string RemoteCommandMenu::SignData(const fs::path& script, const fs::path& privateFile) {
    const std::string bytes = ScriptBytes(script);
    const Key key = FromXml(ReadFile(privateFile), true);
    DigestContext digest(EVP_MD_CTX_new());
    // This context belongs to the digest context and must not be freed here.
    EVP_PKEY_CTX* keyContext = nullptr;
    std::size_t size = 0;
    // The padding has to match the one set in VerifyData. The last call passes no buffer and only
    // asks for the largest signature size, 384 bytes for a 3072-bit key.
    if (!digest || EVP_DigestSignInit(digest.get(), &keyContext, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) != 1 ||
        EVP_DigestSign(digest.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size()) != 1)
        Fail("the script could not be signed");
    std::string signature(size, '\0');
    if (EVP_DigestSign(digest.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1)
        Fail("the script could not be signed");
    // The second call sets size to the length really written, so the string is cut to it before
    // encoding.
    signature.resize(size);
    return Base64(signature);
}

bool RemoteCommandMenu::VerifyData(const fs::path& script, std::string_view publicKeyBase64,
                                   std::string_view signatureBase64) {
    const std::string bytes = ScriptBytes(script);
    // This stays outside the try below: a bad key is an error for the caller, while a signature
    // that can't be decoded simply doesn't hold.
    const Key key = FromXml(FromBase64(publicKeyBase64), false);
    std::string signature;
    try {
        signature = FromBase64(signatureBase64);
    } catch (const CommandSignError&) {
        return false;
    }
    DigestContext digest(EVP_MD_CTX_new());
    EVP_PKEY_CTX* keyContext = nullptr;
    if (!digest || EVP_DigestVerifyInit(digest.get(), &keyContext, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) != 1)
        Fail("the signature could not be checked");
    // The result is 1 for a match, 0 for a mismatch and may be negative for other failures, so it
    // is compared with 1 and not used as a truth value.
    return EVP_DigestVerify(digest.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1;
}

}  // namespace CommandSign

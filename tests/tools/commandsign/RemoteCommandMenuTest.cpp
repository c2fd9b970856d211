// The command-script signing tool: a key pair is made once and never overwritten, a signed
// script checks out under its public key, and a changed byte, another key or a broken signature
// does not.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RemoteCommandMenu.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using CommandSign::CommandSignError;
using CommandSign::RemoteCommandMenu;

// Binary mode keeps the bytes as they are on disk, so a test that reads, edits and writes back
// changes only what it means to. A file that cannot be opened reads as an empty string.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// One key pair for the suite: making a key takes a while.
class RemoteCommandMenuTest : public testing::Test {
protected:
    // gtest calls this once, before the suite's first test, so both pairs are shared. Tests may
    // read these files but must not write to them, or later tests would see the change. The second
    // pair supplies a valid key that did not make the signature.
    static void SetUpTestSuite() {
        keys = new TestSupport::TempFolder("commandsign");
        ASSERT_EQ(RemoteCommandMenu::GenerateKey(*keys / "private.xml", *keys / "public.xml", 2048),
                  RemoteCommandMenu::KeyResult::Written);
        ASSERT_EQ(RemoteCommandMenu::GenerateKey(*keys / "other-private.xml", *keys / "other-public.xml", 2048),
                  RemoteCommandMenu::KeyResult::Written);
    }
    static void TearDownTestSuite() {
        delete keys;
        keys = nullptr;
    }
    fs::path Script() {
        const auto path = folder / "CommandScript.yaml";
        // Copying only when the file is absent lets a test edit the script and call Script() again
        // without losing the edit. gtest builds a new fixture for each test, so each one starts
        // from the shipped text.
        if (!fs::exists(path)) fs::copy_file(PF_COMMAND_SCRIPT, path);
        return path;
    }
    static std::string PublicKey(const char* file = "public.xml") {
        return RemoteCommandMenu::ObfuscateKey(*keys / file);
    }

    static TestSupport::TempFolder* keys;
    TestSupport::TempFolder folder{"script"};
};
TestSupport::TempFolder* RemoteCommandMenuTest::keys = nullptr;

TEST_F(RemoteCommandMenuTest, KeygenWritesTheXmlKeysAndNeverOverwritesAPrivateKey) {
    const std::string privateXml = Read(*keys / "private.xml");
    // rfind with position 0 can match only at the very start, which makes this a starts-with
    // check.
    EXPECT_EQ(privateXml.rfind("<RSAKeyValue><Modulus>", 0), 0u);
    for (const char* part : {"<Exponent>", "<P>", "<Q>", "<DP>", "<DQ>", "<InverseQ>", "<D>"})
        EXPECT_NE(privateXml.find(part), std::string::npos) << part;
    const std::string publicXml = Read(*keys / "public.xml");
    EXPECT_EQ(publicXml.find("<D>"), std::string::npos) << "the public key holds no private part";
    struct stat info {};
    ASSERT_EQ(::stat((*keys / "private.xml").c_str(), &info), 0);
    // The mask drops the file-type bits of st_mode; 0600 is read and write for the owner and
    // nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Text that is no key at all still blocks generation, and no public file may appear without
    // its private half.
    Write(folder / "mine.xml", "my key");
    EXPECT_EQ(RemoteCommandMenu::GenerateKey(folder / "mine.xml", folder / "mine-public.xml", 2048),
              RemoteCommandMenu::KeyResult::AlreadyExists);
    EXPECT_EQ(Read(folder / "mine.xml"), "my key");
    EXPECT_FALSE(fs::exists(folder / "mine-public.xml"));
    EXPECT_THROW(RemoteCommandMenu::GenerateKey(folder / "small.xml", folder / "small-public.xml", 1024),
                 CommandSignError);
}

TEST_F(RemoteCommandMenuTest, ASignedScriptChecksOutUnderItsKeyAndNothingElseDoes) {
    const std::string signature = RemoteCommandMenu::SignData(Script(), *keys / "private.xml");
    // 2048 bits / 8 = 256 bytes, counted after decoding because the Base64 text is longer.
    EXPECT_EQ(RemoteCommandMenu::FromBase64(signature).size(), 256u) << "a 2048-bit signature";
    EXPECT_TRUE(RemoteCommandMenu::VerifyData(Script(), PublicKey(), signature));
    EXPECT_FALSE(RemoteCommandMenu::VerifyData(Script(), PublicKey("other-public.xml"), signature)) << "another key";

    // The bit is flipped in the decoded bytes, which are then encoded again, so the text stays
    // well-formed Base64 and the check has to fail on the signature itself. XOR with 1 changes the
    // byte whatever its value.
    std::string broken = RemoteCommandMenu::FromBase64(signature);
    broken[17] = static_cast<char>(broken[17] ^ 1);
    EXPECT_FALSE(RemoteCommandMenu::VerifyData(Script(), PublicKey(), RemoteCommandMenu::Base64(broken)));
    // Text that does not decode is answered with false, not with an exception.
    EXPECT_FALSE(RemoteCommandMenu::VerifyData(Script(), PublicKey(), "not base64!"));

    // One changed byte anywhere fails the check: in a comment, in a number, at the end.
    const std::string original = Read(Script());
    for (const auto& [from, to] : {std::pair{"The command", "Tha command"}, std::pair{"Quantity: 50", "Quantity: 60"},
                                   std::pair{"ResetTimers\n", "ResetTimers "}}) {
        // Each pass starts from the original text, so one edit is tested at a time. The
        // replacements keep the length, so the file size cannot give the change away.
        std::string changed = original;
        const auto at = changed.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        changed.replace(at, std::string(from).size(), to);
        Write(Script(), changed);
        EXPECT_FALSE(RemoteCommandMenu::VerifyData(Script(), PublicKey(), signature)) << to;
    }
}

// The shipped script, the built-in key and the built-in signature must change together: after an
// edit to the script, ScriptSignature has to be made again with the private key that matches
// PublicKey.
TEST_F(RemoteCommandMenuTest, TheShippedScriptChecksOutUnderTheBuiltInKey) {
    EXPECT_TRUE(RemoteCommandMenu::VerifyData(PF_COMMAND_SCRIPT, RemoteCommandMenu::PublicKey,
                                              RemoteCommandMenu::ScriptSignature));
}

TEST_F(RemoteCommandMenuTest, MalformedKeysAndScriptsAreNamedErrors) {
    // A modulus with no exponent is neither a private key to sign with nor a public key to
    // convert.
    Write(folder / "bad.xml", "<RSAKeyValue><Modulus>AAAA</Modulus></RSAKeyValue>");
    EXPECT_THROW(RemoteCommandMenu::SignData(Script(), folder / "bad.xml"), CommandSignError);
    EXPECT_THROW(RemoteCommandMenu::SignData(Script(), folder / "missing.xml"), CommandSignError);
    EXPECT_THROW(RemoteCommandMenu::ObfuscateKey(folder / "bad.xml"), CommandSignError);
    // The key is good here, so the error has to come from the script's content.
    Write(folder / "notes.yaml", "Commands: [ {CommandType: Teleport} ]\n");
    EXPECT_THROW(RemoteCommandMenu::SignData(folder / "notes.yaml", *keys / "private.xml"), CommandSignError);
}

}  // namespace

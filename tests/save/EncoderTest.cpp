// The save encoder: round trips, the stored layout, interoperability with an
// independent implementation, and the table of rejected inputs.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "SaveTestUtil.h"
#include "platform/save/Crypto.h"
#include "platform/save/Encoder.h"
#include "platform/save/Rijndael.h"

#ifdef OB_HAVE_MCRYPT
#include <mcrypt.h>
#endif

namespace ob::save {
namespace {

// Shared by encode and decode throughout. The rejection table also searches each failure reason
// for it, so it should stay a string that no ordinary message contains.
const std::string kPassword = "plumcider";
// The plaintext is itself Base64: the 53-byte XML becomes 72 characters, which fill three 32-byte
// blocks with 24 bytes of padding. Base64 characters all have codes above 32, so a cut on a block
// boundary never ends in a valid fill byte. The truncation cases below depend on that.
const std::string kText =
    base64Encode("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<int>100</int>");

TEST(SaveEncoder, RoundTripsWithFreshSaltAndIv) {
    SaveEncoder enc;
    const std::string a = enc.encode(kText, kPassword);
    const std::string b = enc.encode(kText, kPassword);
    EXPECT_NE(a, b);
    std::string rawA, rawB;
    ASSERT_TRUE(base64Decode(a, rawA));
    ASSERT_TRUE(base64Decode(b, rawB));
    EXPECT_NE(rawA.substr(0, 32), rawB.substr(0, 32));    // salt
    EXPECT_NE(rawA.substr(32, 32), rawB.substr(32, 32));  // iv
    // Salt and IV take 64 bytes. The division plus one rounds up and still adds a block when the
    // text is an exact multiple of 32. For 72 characters that is 72 / 32 + 1 = 3 blocks, so 160
    // bytes in all.
    EXPECT_EQ(rawA.size(), 64 + (kText.size() / 32 + 1) * 32);
    for (const std::string& c : {a, b}) {
        std::string text, why;
        ASSERT_TRUE(enc.decode(c, kPassword, text, why)) << why;
        EXPECT_EQ(text, kText);
    }
}

TEST(SaveEncoder, EmptyAndLongTexts) {
    SaveEncoder enc;
    // Lengths around the block edge: 0 and 32 both need a whole block of fill, 31 needs a single
    // fill byte, and 5000 spans many chained blocks with 24 bytes of fill.
    for (std::size_t n : {0u, 31u, 32u, 5000u}) {
        const std::string text(n, 'A');
        std::string back, why;
        ASSERT_TRUE(enc.decode(enc.encode(text, kPassword), kPassword, back, why)) << why;
        EXPECT_EQ(back, text);
    }
}

// The layout written out by hand with OpenSSL's PBKDF2 and EVP Base64: the same bytes.
TEST(SaveEncoder, LayoutIsSaltIvCiphertext) {
    // Different seeds keep salt and IV distinct, so swapping the two in the layout would change
    // the result.
    const std::string salt = test::pseudoRandom(32, 1), iv = test::pseudoRandom(32, 2);
    const std::string encoded = SaveEncoder::encodeWith(kText, kPassword, salt, iv);
    unsigned char key[32];
    PKCS5_PBKDF2_HMAC(kPassword.data(), static_cast<int>(kPassword.size()),
                      reinterpret_cast<const unsigned char*>(salt.data()), 32, 1000, EVP_sha1(), 32,
                      key);
    Rijndael r(32, std::string_view(reinterpret_cast<char*>(key), 32));
    // The text goes in unpadded because cbcEncrypt appends the fill block itself.
    const std::string expected = base64Encode(salt + iv + cbcEncrypt(r, iv, kText));
    EXPECT_EQ(encoded, expected);
}

#ifdef OB_HAVE_MCRYPT
// An independent implementation of the whole encoder: OpenSSL PBKDF2 and Base64,
// libmcrypt's rijndael-256 in CBC, PKCS#7 by hand.
std::string independentCbc(bool encrypt, const std::string& password, const std::string& salt,
                           const std::string& iv, std::string data) {
    // Same derivation as the encoder: PBKDF2 over HMAC-SHA1, 1000 rounds, a 32-byte key. A change
    // to any of these on one side only makes the two implementations disagree.
    unsigned char key[32];
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                      reinterpret_cast<const unsigned char*>(salt.data()), 32, 1000, EVP_sha1(), 32,
                      key);
    MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr,
                                   const_cast<char*>("cbc"), nullptr);
    std::string v = iv;
    mcrypt_generic_init(td, key, 32, v.data());
    // Both calls work in place on data and neither adds nor strips fill, so the caller must pass
    // whole 32-byte blocks and handle the PKCS#7 bytes itself.
    if (encrypt)
        mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
    else
        mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    return data;
}

std::string evpBase64Decode(const std::string& text) {
    std::string out(text.size(), '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    // EVP_DecodeBlock counts each '=' as a zero byte, so its length is always a multiple of three.
    // The 160-byte container encodes to 216 characters ending in two '=', which decode to 162
    // bytes; subtracting the two gives 160 again.
    int fill = 0;
    for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it) ++fill;
    out.resize(static_cast<std::size_t>(n - fill));
    return out;
}

TEST(SaveEncoder, OursDecodesWithAnIndependentImplementation) {
    SaveEncoder enc;
    const std::string raw = evpBase64Decode(enc.encode(kText, kPassword));
    std::string plain =
        independentCbc(false, kPassword, raw.substr(0, 32), raw.substr(32, 32), raw.substr(64));
    // The cast keeps a byte of 0x80 or more from turning negative before it widens to size_t.
    const std::size_t fill = static_cast<unsigned char>(plain.back());
    // Must hold before the resize below, since a wrong key or IV would give a random last byte and
    // a meaningless length.
    ASSERT_TRUE(fill >= 1 && fill <= 32);
    plain.resize(plain.size() - fill);
    EXPECT_EQ(plain, kText);
}

TEST(SaveEncoder, IndependentImplementationDecodesWithOurs) {
    std::string salt, iv;
    ASSERT_TRUE(randomBytes(32, salt));
    ASSERT_TRUE(randomBytes(32, iv));
    std::string padded = kText;
    // PKCS#7 by hand: 72 % 32 is 8, so 24 bytes of value 24 are added. On an exact multiple the
    // result is 32, a full extra block, never zero.
    const std::size_t fill = 32 - padded.size() % 32;
    padded.append(fill, static_cast<char>(fill));
    const std::string cipher = independentCbc(true, kPassword, salt, iv, padded);
    std::string all = salt + iv + cipher;
    // Four characters for every started group of three bytes: 160 bytes give 4 * 54 = 216.
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    std::string encoded(4 * ((all.size() + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                    reinterpret_cast<const unsigned char*>(all.data()),
                    static_cast<int>(all.size()));
    std::string text, why;
    ASSERT_TRUE(SaveEncoder().decode(encoded, kPassword, text, why)) << why;
    EXPECT_EQ(text, kText);
}
#endif

// Every rejection, with a fixed salt and IV so each case is deterministic.
TEST(SaveEncoder, RejectionTable) {
    const std::string salt = test::pseudoRandom(32, 11), iv = test::pseudoRandom(32, 12);
    const std::string good = SaveEncoder::encodeWith(kText, kPassword, salt, iv);
    std::string raw;
    ASSERT_TRUE(base64Decode(good, raw));
    const std::size_t n = raw.size();
    // Works on the decoded container, where bytes 0 to 31 are the salt, 32 to 63 the IV and the
    // rest ciphertext. In CBC a flipped bit in one block, or in the IV, flips the same bit in the
    // next plaintext block, which lets the table aim at a chosen plaintext byte.
    auto flip = [&](std::size_t byte, int bit) {
        std::string r = raw;
        r[byte] = static_cast<char>(r[byte] ^ (1 << bit));
        return base64Encode(r);
    };
    // A ciphertext whose last plaintext block carries bad fill: re-encrypt by hand.
    auto withPlainTail = [&](std::string plain) {
        // The same key that encodeWith derives from this salt, so decode gets past decryption and
        // fails on the crafted tail itself.
        const std::string key = pbkdf2HmacSha1(kPassword, salt, 1000, 32);
        Rijndael r(32, key);
        std::string c = cbcEncrypt(r, iv, plain);
        c.resize(plain.size());  // drop the proper fill block: plain is whole blocks
        return base64Encode(salt + iv + c);
    };
    // One row per rejected input. The reason is matched as a substring, so the wording around it
    // may change freely.
    struct Case {
        const char* name;
        std::string input;
        std::string password;
        const char* reason;  // part of the one-line reason
    };
    // With n = 160, byte n - 33 is the end of the second ciphertext block, so flipping bit 0 turns
    // the final fill byte from 24 into 25 and the fill no longer agrees. Flipping bit 7 of byte
    // 32, the first IV byte, turns the leading 'P' (0x50) into 0xD0, a UTF-8 lead byte with no
    // continuation after it, while the fill stays intact. In the last row the final 0x01 is valid
    // fill; removing it leaves a dangling 0xC0.
    const Case cases[] = {
        {"not base64", "@@@@" + good, kPassword, "Base64"},
        {"base64 cut mid-quantum", good.substr(0, good.size() - 1), kPassword, "Base64"},
        {"empty", "", kPassword, "short"},
        {"salt and iv only", base64Encode(raw.substr(0, 64)), kPassword, "short"},
        {"95 bytes", base64Encode(raw.substr(0, 95)), kPassword, "short"},
        {"one byte short", base64Encode(raw.substr(0, n - 1)), kPassword, "multiple of 32"},
        {"one byte extra", base64Encode(raw + "x"), kPassword, "multiple of 32"},
        {"last block dropped", base64Encode(raw.substr(0, n - 32)), kPassword, ""},
        {"bit flip in the fill", flip(n - 33, 0), kPassword, "padding"},
        {"bit flip in the last block", flip(n - 1, 3), kPassword, ""},
        {"bit flip in the salt", flip(0, 0), kPassword, ""},
        {"high bit in the first text byte", flip(32, 7), kPassword, "UTF-8"},
        {"wrong password", good, "plumcidex", ""},
        {"fill byte zero", withPlainTail(std::string(31, 'A') + '\0'), kPassword, "padding"},
        {"fill longer than a block", withPlainTail(std::string(31, 'A') + '\x21'), kPassword,
         "padding"},
        {"fill bytes disagree", withPlainTail(std::string(29, 'A') + "\x01\x03\x03"), kPassword,
         "padding"},
        {"invalid UTF-8 text", withPlainTail(std::string(30, 'A') + "\xC0\x01"), kPassword,
         "UTF-8"},
    };
    SaveEncoder enc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Preset so the check below can show that a failed decode leaves the output argument
        // alone.
        std::string text = "untouched", why;
        EXPECT_FALSE(enc.decode(c.input, c.password, text, why));
        EXPECT_EQ(text, "untouched");
        EXPECT_FALSE(why.empty());
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        // Reasons can end up in logs, so they must not carry the password.
        EXPECT_EQ(why.find(kPassword), std::string::npos);
    }
    // Truncating the Base64 text at every quantum boundary is always rejected.
    for (std::size_t cut = 0; cut < good.size(); cut += 4) {
        std::string text, why;
        EXPECT_FALSE(enc.decode(good.substr(0, cut), kPassword, text, why)) << cut;
    }
}

TEST(Utf8, Validation) {
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_TRUE(isValidUtf8("plain ascii"));
    // Covers sequences of two, three and four bytes.
    EXPECT_TRUE(isValidUtf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
    // In order: a lone continuation byte, an overlong '/', a truncated pair, a three-byte overlong
    // '/', the surrogate U+D800, U+110000 just past the last code point, a five-byte form, and a
    // byte that never occurs in UTF-8.
    for (const char* bad : {"\x80", "\xC0\xAF", "\xC3", "\xE0\x80\xAF", "\xED\xA0\x80",
                            "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xFF"})
        EXPECT_FALSE(isValidUtf8(bad)) << test::toHex(bad);
}

}  // namespace
}  // namespace ob::save

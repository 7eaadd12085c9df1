// Rijndael, PBKDF2 and Base64 against published vectors and independent implementations.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "SaveTestUtil.h"
#include "platform/save/Crypto.h"
#include "platform/save/Rijndael.h"

#ifdef OB_HAVE_MCRYPT
#include <mcrypt.h>
#endif

namespace ob::save {
namespace {
using test::fromHex;
using test::pseudoRandom;
using test::toHex;

// Checks the ciphers, key derivation and text encoding behind the save format in three ways:
// against fixed known answers, against OpenSSL or libmcrypt on the same seeded input, and by round
// trips and inputs that must be refused. The two one-block helpers drive the bare cipher, while
// the CBC tests pass one Rijndael object and an initial vector to cbcEncrypt and cbcDecrypt.
// Binary results are generally compared as hex, so that a mismatch prints legibly. The libmcrypt
// comparison is built only when OB_HAVE_MCRYPT is defined.
std::string encryptOne(std::size_t block, std::string_view key, std::string_view plain) {
    Rijndael r(block, key);
    std::string out(plain.size(), '\0');
    r.encryptBlock(reinterpret_cast<const std::uint8_t*>(plain.data()),
                   reinterpret_cast<std::uint8_t*>(out.data()));
    return out;
}

std::string decryptOne(std::size_t block, std::string_view key, std::string_view cipher) {
    Rijndael r(block, key);
    // decryptBlock is given no length, so the caller must pass exactly one block. The result takes
    // its size from the input.
    std::string out(cipher.size(), '\0');
    r.decryptBlock(reinterpret_cast<const std::uint8_t*>(cipher.data()),
                   reinterpret_cast<std::uint8_t*>(out.data()));
    return out;
}

// One known answer. The three strings are hex, two digits to a byte, and the key's length selects
// the key size: 32 digits are a 16-byte key.
struct Vector {
    std::size_t blockBytes;
    const char* key;
    const char* plain;
    const char* cipher;
};

// Gladman's Rijndael test values (256-bit block) and FIPS-197 Appendix C (AES).
const Vector kVectors[] = {
    {32, "2b7e151628aed2a6abf7158809cf4f3c",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
    {32, "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da5",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"},
    {32, "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    {16, "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {16, "000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {16, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
};

TEST(Rijndael, KnownAnswerVectors) {
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.key);
        const std::string key = fromHex(v.key), plain = fromHex(v.plain);
        // Each vector is checked in both directions, so an error that encryption and decryption
        // share can't cancel itself out. The tables are in lower case, and toHex must match that.
        EXPECT_EQ(toHex(encryptOne(v.blockBytes, key, plain)), v.cipher);
        EXPECT_EQ(toHex(decryptOne(v.blockBytes, key, fromHex(v.cipher))), v.plain);
    }
}

TEST(Rijndael, RoundCounts) {
    // The larger of block and key decides, as size / 4 + 6 in bytes: 32 gives 14, 24 gives 12 and
    // 16 gives 10. The pairs let the block lead in two cases and the key in one.
    EXPECT_EQ(Rijndael(32, std::string(16, 'k')).rounds(), 14);
    EXPECT_EQ(Rijndael(24, std::string(16, 'k')).rounds(), 12);
    EXPECT_EQ(Rijndael(16, std::string(24, 'k')).rounds(), 12);
    EXPECT_EQ(Rijndael(16, std::string(16, 'k')).rounds(), 10);
}

// AES (the 128-bit block) must agree with OpenSSL for random keys and blocks.
TEST(Rijndael, AgreesWithOpenSslAes) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        // Cycles through the three AES key sizes: seed 1 gives 24 bytes, seed 2 gives 32 and seed
        // 3 gives 16, ten of each over the loop.
        const std::size_t keyBytes = 16 + 8 * (seed % 3);
        const std::string key = test::pseudoRandom(keyBytes, seed);
        const std::string block = test::pseudoRandom(16, seed + 1000);
        // ECB on a single block is the bare cipher with no chaining, which is what encryptOne
        // computes.
        const EVP_CIPHER* c = keyBytes == 16   ? EVP_aes_128_ecb()
                              : keyBytes == 24 ? EVP_aes_192_ecb()
                                               : EVP_aes_256_ecb();
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        unsigned char out[32];
        int n = 0;
        EVP_EncryptInit_ex(ctx, c, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                           nullptr);
        // With padding off, the one 16-byte update yields the complete ciphertext, so no finishing
        // call is needed.
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_EncryptUpdate(ctx, out, &n, reinterpret_cast<const unsigned char*>(block.data()), 16);
        EVP_CIPHER_CTX_free(ctx);
        EXPECT_EQ(toHex(encryptOne(16, key, block)),
                  toHex(std::string_view(reinterpret_cast<char*>(out), 16)));
    }
}

TEST(Rijndael, CbcPaddingIsAlwaysPresent) {
    Rijndael r(32, std::string(32, 'k'));
    const std::string iv(32, 'i');
    for (std::size_t len : {0u, 1u, 31u, 32u, 33u, 64u}) {
        const std::string plain = test::pseudoRandom(len, static_cast<unsigned>(len));
        const std::string c = cbcEncrypt(r, iv, plain);
        // Padding adds from 1 byte to a full block: 31 bytes become 32, while 32 become 64. Even
        // empty input gives one block, which lets the decrypter rely on finding a fill count.
        EXPECT_EQ(c.size(), (len / 32 + 1) * 32);
        std::string back, why;
        ASSERT_TRUE(cbcDecrypt(r, iv, c, back, why)) << why;
        EXPECT_EQ(back, plain);
    }
}

TEST(Rijndael, CbcRejectsBadPaddingAndLengths) {
    Rijndael r(32, std::string(32, 'k'));
    const std::string iv(32, 'i');
    std::string back, why;
    // Padded data has at least one block, so empty input can't be valid. The next case fails
    // because 31 is not a multiple of 32.
    EXPECT_FALSE(cbcDecrypt(r, iv, "", back, why));
    EXPECT_FALSE(cbcDecrypt(r, iv, std::string(31, 'x'), back, why));
    // A block whose plaintext ends in 0 or in a fill longer than the block.
    for (int last : {0, 33, 200}) {
        std::string block(32, '\x05');
        // The last byte is the fill count, valid from 1 to 32. The value 200 turns negative where
        // char is signed, so this case also needs the count to be read as unsigned.
        block[31] = static_cast<char>(last);
        // CBC: xor the IV in before encrypting, so decryption yields `block`.
        std::string c = block;
        for (int i = 0; i < 32; ++i) c[i] = static_cast<char>(c[i] ^ iv[i]);
        // Encrypts in place, so encryptBlock has to cope with input and output being the same
        // buffer.
        r.encryptBlock(reinterpret_cast<const std::uint8_t*>(c.data()),
                       reinterpret_cast<std::uint8_t*>(c.data()));
        EXPECT_FALSE(cbcDecrypt(r, iv, c, back, why)) << last;
        // The length here is valid, so the reason must name the padding. This shows that the block
        // was refused for its content.
        EXPECT_NE(why.find("padding"), std::string::npos);
    }
}

#ifdef OB_HAVE_MCRYPT
// Runs one complete CBC operation in libmcrypt and returns the result. The data is taken by value
// and changed in place, and it must be a whole number of 32-byte blocks because mcrypt adds no
// padding.
std::string mcryptCbc(bool encrypt, std::string_view key, std::string_view iv, std::string data) {
    MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr,
                                   const_cast<char*>("cbc"), nullptr);
    EXPECT_TRUE(td != MCRYPT_FAILED);
    // Copies, because mcrypt takes pointers to non-const data for both the key and the initial
    // vector.
    std::string k(key), v(iv);
    mcrypt_generic_init(td, k.data(), static_cast<int>(k.size()), v.data());
    if (encrypt)
        mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
    else
        mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    return data;
}

// libmcrypt's rijndael-256 is an independent 256-bit-block implementation.
TEST(Rijndael, AgreesWithLibmcryptInCbc) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const std::size_t keyBytes = 16 + 8 * (seed % 3);
        const std::string key = test::pseudoRandom(keyBytes, seed);
        const std::string iv = test::pseudoRandom(32, seed + 50);
        // From one to five whole blocks: seed 4 gives 32 * (1 + 4) = 160 bytes.
        const std::string data = test::pseudoRandom(32 * (1 + seed % 5), seed + 99);
        Rijndael r(32, key);
        std::string ours = cbcEncrypt(r, iv, data);
        // The data fills whole blocks, so our output carries one extra block of padding. In CBC a
        // block never depends on later ones, so cutting that block off leaves the rest comparable.
        ours.resize(data.size());  // mcrypt adds no padding
        EXPECT_EQ(toHex(ours), toHex(mcryptCbc(true, key, iv, data)));
        std::string back, why;
        // Adds the padding by hand: 32 bytes of value 0x20, which is 32, a full block of fill.
        // cbcDecrypt should strip it and return the bare data.
        const std::string theirs = mcryptCbc(true, key, iv, data + std::string(32, '\x20'));
        ASSERT_TRUE(cbcDecrypt(r, iv, theirs, back, why)) << why;
        EXPECT_EQ(back, data);
    }
}
#endif

// Password and salt are std::string because one case has zero bytes inside them, which a C string
// would cut short. The length is in bytes, so the expected hex is twice as long.
struct Pbkdf2Vector {
    std::string password, salt;
    int iterations;
    std::size_t length;
    const char* key;
};

// RFC 6070 (the 16777216-iteration case is left out for time).
TEST(Pbkdf2, Rfc6070Vectors) {
    const Pbkdf2Vector vectors[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Pbkdf2Vector& v : vectors) {
        SCOPED_TRACE(v.key);
        EXPECT_EQ(toHex(pbkdf2HmacSha1(v.password, v.salt, v.iterations, v.length)), v.key);
    }
}

// The save encoder's own derivation: its password, a 32-byte salt, 1000 iterations and
// 32 bytes of key (two SHA-1 blocks, the second cut short), as saves have always had it.
TEST(Pbkdf2, SaveKeyVector) {
    std::string salt;
    // The salt is the bytes 0 to 31. It starts with a zero byte, so the derivation has to go by
    // the string's length and not by a terminator.
    for (int i = 0; i < 32; ++i) salt += static_cast<char>(i);
    EXPECT_EQ(toHex(pbkdf2HmacSha1("plumcider", salt, 1000, 32)),
              "9abd46423f49d4a5df10e87c9933524bc613b0392a6c34e790dcddae5c7b7a92");
}

// Passwords around HMAC's 64-byte block (a longer one is hashed first) and key lengths
// around the 20-byte digest agree with OpenSSL's general PBKDF2.
TEST(Pbkdf2, AgreesWithOpenSslAtBlockEdges) {
    for (std::size_t passwordBytes : {0u, 1u, 9u, 63u, 64u, 65u, 200u}) {
        // These lengths need one to three digests: 20 bytes fit in one, 21 take one byte of a
        // second, and 41 take one byte of a third.
        for (std::size_t length : {1u, 20u, 21u, 32u, 41u}) {
            SCOPED_TRACE(std::to_string(passwordBytes) + " password bytes, " +
                         std::to_string(length) + " key bytes");
            const std::string password = pseudoRandom(passwordBytes, 5);
            const std::string salt = pseudoRandom(32, 6);
            std::string expected(length, '\0');
            // OpenSSL returns 1 on success. The assertion stops the test before a buffer that was
            // never filled is used as the expected key.
            ASSERT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                                        reinterpret_cast<const unsigned char*>(salt.data()),
                                        static_cast<int>(salt.size()), 3, EVP_sha1(),
                                        static_cast<int>(length),
                                        reinterpret_cast<unsigned char*>(expected.data())),
                      1);
            EXPECT_EQ(toHex(pbkdf2HmacSha1(password, salt, 3, length)), toHex(expected));
        }
    }
}

TEST(Base64, RoundTripsEveryLength) {
    // Covers the three possible remainders of n / 3, and with them the three padding forms, many
    // times over. Zero bytes are included and must decode successfully.
    for (std::size_t n = 0; n < 70; ++n) {
        const std::string bytes = test::pseudoRandom(n, static_cast<unsigned>(n) + 7);
        std::string back;
        const std::string text = base64Encode(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        ASSERT_TRUE(base64Decode(text, back));
        EXPECT_EQ(back, bytes);
    }
    // Fixed answers are needed as well, since a wrong alphabet used by both encoder and decoder
    // would survive the round trips. Two bytes give three characters and one "=".
    EXPECT_EQ(base64Encode("foobar"), "Zm9vYmFy");
    EXPECT_EQ(base64Encode("fo"), "Zm8=");
}

TEST(Base64, SkipsWhitespaceAndRejectsTheRest) {
    std::string out = "untouched";
    EXPECT_TRUE(base64Decode(" Zm9v\r\nYmFy\n", out));
    EXPECT_EQ(out, "foobar");
    // Covers missing or surplus padding, padding in the wrong place, foreign characters, and
    // leftover bits that aren't zero: "Zg==" is the proper form of "f", and "Zh==" differs from it
    // just in bits that decoding would drop.
    for (const char* bad :
         {"Zm9", "Zm9v!", "Z=9v", "Zm8==", "Zm8", "Zg=", "Zh==", "Zm9=Ym==", "====", "é"}) {
        // Reset for each case, because a refused input must leave the caller's string as it was.
        out = "untouched";
        EXPECT_FALSE(base64Decode(bad, out)) << bad;
        EXPECT_EQ(out, "untouched");
    }
}

TEST(CryptoRandom, DrawsFreshBytes) {
    std::string a, b;
    ASSERT_TRUE(randomBytes(32, a));
    ASSERT_TRUE(randomBytes(32, b));
    EXPECT_EQ(a.size(), 32u);
    // Two honest 32-byte draws agree with a chance of 1 in 2^256, so equal results mean a constant
    // or repeated source.
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace ob::save

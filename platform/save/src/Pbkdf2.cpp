// PBKDF2 with HMAC-SHA1 on OpenSSL's SHA-1 block function. Every iteration is two
// HMAC hashes of a 20-byte message; their key pads (password XOR ipad and opad) are
// hashed once, and each iteration continues from those two states with one block
// each, where a general HMAC call rehashes the pads and allocates (four blocks and
// more per iteration). The output bytes are RFC 2898's.
//
// The SHA-1 block function is deprecated in OpenSSL 3 in favour of the EVP
// interface, which has no way to continue from a saved state without copying its
// context each time.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/save/Crypto.h"

namespace ob::save {
namespace {

constexpr std::size_t kBlock = SHA_CBLOCK;          // 64 bytes
constexpr std::size_t kDigest = SHA_DIGEST_LENGTH;  // 20 bytes
using Digest = std::array<unsigned char, kDigest>;

// The SHA-1 state after one 64-byte block: the key pad.
SHA_CTX stateAfterPad(const unsigned char (&key)[kBlock], unsigned char pad) {
    unsigned char block[kBlock];
    for (std::size_t i = 0; i < kBlock; ++i) block[i] = key[i] ^ pad;
    SHA_CTX ctx;
    SHA1_Init(&ctx);
    SHA1_Transform(&ctx, block);
    ctx.Nl = kBlock * 8;  // the block function leaves the bit count to SHA1_Update
    return ctx;
}

// SHA-1 of (the pad's block, then `message` of 20 bytes): one more block, padded by
// hand (0x80, zeros, and the bit length of both blocks' 84 bytes).
Digest hashAfterPad(const SHA_CTX& padState, const unsigned char* message) {
    unsigned char block[kBlock] = {};
    std::memcpy(block, message, kDigest);
    block[kDigest] = 0x80;
    constexpr std::uint32_t bits = (kBlock + kDigest) * 8;
    block[kBlock - 2] = static_cast<unsigned char>(bits >> 8);
    block[kBlock - 1] = static_cast<unsigned char>(bits & 0xff);
    SHA_CTX ctx = padState;
    SHA1_Transform(&ctx, block);
    const SHA_LONG words[5] = {ctx.h0, ctx.h1, ctx.h2, ctx.h3, ctx.h4};
    Digest out;
    for (std::size_t w = 0; w < 5; ++w)
        for (std::size_t b = 0; b < 4; ++b)
            out[w * 4 + b] = static_cast<unsigned char>(words[w] >> (24 - 8 * b));
    return out;
}

// HMAC of an arbitrary message (the salt and block number: the first iteration).
Digest hmac(const SHA_CTX& inner, const SHA_CTX& outer, std::string_view message) {
    SHA_CTX ctx = inner;
    SHA1_Update(&ctx, message.data(), message.size());
    unsigned char innerDigest[kDigest];
    SHA1_Final(innerDigest, &ctx);
    return hashAfterPad(outer, innerDigest);
}

}  // namespace

std::string pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations,
                           std::size_t length) {
    if (iterations < 1) {
        log::error("Save", "key derivation failed");
        return {};
    }
    // HMAC's key block: a password longer than a block is hashed first.
    unsigned char key[kBlock] = {};
    if (password.size() > kBlock)
        SHA1(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key);
    else
        std::memcpy(key, password.data(), password.size());
    const SHA_CTX inner = stateAfterPad(key, 0x36);
    const SHA_CTX outer = stateAfterPad(key, 0x5c);

    std::string out;
    out.reserve(length);
    std::string first(salt);
    first.resize(salt.size() + 4);
    for (std::uint32_t blockIndex = 1; out.size() < length; ++blockIndex) {
        for (int b = 0; b < 4; ++b)
            first[salt.size() + b] = static_cast<char>(blockIndex >> (24 - 8 * b));
        Digest u = hmac(inner, outer, first);
        Digest t = u;
        for (int i = 1; i < iterations; ++i) {
            u = hashAfterPad(outer, hashAfterPad(inner, u.data()).data());
            for (std::size_t k = 0; k < kDigest; ++k) t[k] ^= u[k];
        }
        out.append(reinterpret_cast<const char*>(t.data()), std::min(kDigest, length - out.size()));
    }
    return out;
}

void startCrypto() {
    OPENSSL_init_crypto(0, nullptr);
    RAND_status();  // the random source's state is cleaned up at exit too
}

bool randomBytes(std::size_t count, std::string& out) {
    std::string bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
        return false;
    // out changes only on success.
    out = std::move(bytes);
    return true;
}

}  // namespace ob::save

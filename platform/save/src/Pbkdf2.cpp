/*
 * Derives keys from passwords with PBKDF2 over HMAC-SHA1 and supplies random bytes, both through
 * OpenSSL; failure shows as an empty key or as false.
 */
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/core/Log.h"
#include "platform/save/Crypto.h"

namespace ob::save {

std::string pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations,
                           std::size_t length) {
    std::string key(length, '\0');
    int ok =
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(),
                          static_cast<int>(length), reinterpret_cast<unsigned char*>(key.data()));
    if (ok != 1) {
        log::error("Save", "key derivation failed");
        // Callers can tell failure by comparing the key's size with the length they asked for.
        return {};
    }
    return key;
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

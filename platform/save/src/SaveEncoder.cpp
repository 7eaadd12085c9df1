/*
 * Turns text into a password-encrypted Base64 string and back. Under the Base64 lie a 32-byte
 * salt, a 32-byte initialisation vector and the ciphertext; salt and password give the cipher key,
 * so decode needs only the string and the password. encode draws salt and vector at random and
 * hands them to encodeWith, whose output is fixed by its arguments. Encoding reports failure as an
 * empty string, decode as false with a reason.
 */
#include "platform/core/Log.h"
#include "platform/save/Crypto.h"
#include "platform/save/Encoder.h"
#include "platform/save/Rijndael.h"

namespace ob::save {

bool isValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        std::uint32_t cp;
        // Lead bytes 0xc0 and 0xc1 could only start overlong forms, and 0x80 to 0xbf are
        // continuation bytes, so all of them end in the refusal below.
        if (c >= 0xc2 && c <= 0xdf) {
            len = 2;
            cp = c & 0x1f;
        } else if (c >= 0xe0 && c <= 0xef) {
            len = 3;
            cp = c & 0x0f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xc0) != 0x80) return false;
            // E2 82 AC builds up as 0x2, 0x82, 0x20ac.
            cp = (cp << 6) | (p[i + k] & 0x3f);
        }
        // Refuses overlong forms (E0 80 80), values past 0x10ffff and surrogates (ED A0 80 gives
        // 0xd800).
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10ffff)) ||
            (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        i += len;
    }
    return true;
}

std::string SaveEncoder::encodeWith(std::string_view text, std::string_view password,
                                    std::string_view salt, std::string_view iv) {
    if (salt.size() != saltBytes || iv.size() != ivBytes) {
        log::error("Save", "encoder: salt and initialisation vector must be 32 bytes");
        return {};
    }
    const std::string key = pbkdf2HmacSha1(password, salt, iterations, keyBytes);
    if (key.size() != keyBytes) return {};
    Rijndael cipher(blockBytes, key);
    std::string raw;
    // Padding adds at most one block, so raw does not grow again: 100 bytes of text become 64 +
    // 128 = 192 bytes, or 256 Base64 characters.
    raw.reserve(saltBytes + ivBytes + text.size() + blockBytes);
    raw.append(salt);
    raw.append(iv);
    raw.append(cbcEncrypt(cipher, iv, text));
    return base64Encode(raw);
}

std::string SaveEncoder::encode(std::string_view text, std::string_view password) const {
    std::string salt, iv;
    if (!randomBytes(saltBytes, salt) || !randomBytes(ivBytes, iv)) {
        log::error("Save", "encoder: the random source failed");
        return {};
    }
    return encodeWith(text, password, salt, iv);
}

bool SaveEncoder::decode(std::string_view encoded, std::string_view password, std::string& text,
                         std::string& why) const {
    std::string raw;
    if (!base64Decode(encoded, raw)) {
        why = "not Base64";
        return false;
    }
    const std::size_t header = saltBytes + ivBytes;
    if (raw.size() < header + blockBytes) {
        why = "too short (" + std::to_string(raw.size()) + " bytes, at least 96 needed)";
        return false;
    }
    // Salt and vector are one block each, so the whole length can be tested in place of the
    // ciphertext's.
    if (raw.size() % blockBytes != 0) {
        why = "length " + std::to_string(raw.size()) + " is not a multiple of 32";
        return false;
    }
    std::string_view all(raw);
    const std::string key =
        pbkdf2HmacSha1(password, all.substr(0, saltBytes), iterations, keyBytes);
    if (key.size() != keyBytes) {
        why = "key derivation failed";
        return false;
    }
    Rijndael cipher(blockBytes, key);
    std::string plain;
    if (!cbcDecrypt(cipher, all.substr(saltBytes, ivBytes), all.substr(header), plain, why))
        return false;
    // A wrong password can by chance yield padding that looks right, so the text itself gets a
    // second test.
    if (!isValidUtf8(plain)) {
        why = "decrypted text is not UTF-8 (wrong password or damaged data)";
        return false;
    }
    text = std::move(plain);
    return true;
}

}  // namespace ob::save

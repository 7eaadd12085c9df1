/*
 * Converts bytes to Base64 and back through OpenSSL's block routines. Decoding first drops blanks
 * and line ends, then checks length, alphabet and fill itself before OpenSSL converts the
 * characters, and it changes the caller's string only on success.
 */
#include <openssl/evp.h>

#include "platform/save/Crypto.h"

namespace ob::save {
namespace {

int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
    // Every started group of 3 bytes takes 4 characters: 5 bytes give 4 * ((5 + 2) / 3) = 8. The
    // NUL that EVP_EncodeBlock adds falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

bool base64Decode(std::string_view text, std::string& out) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!isSkipped(c)) clean.push_back(c);
    if (clean.size() % 4 != 0) return false;
    std::size_t fill = 0;
    while (fill < 2 && fill < clean.size() && clean[clean.size() - 1 - fill] == '=') ++fill;
    // A '=' anywhere but in the last two places fails here, because valueOf gives it -1.
    for (std::size_t i = 0; i + fill < clean.size(); ++i)
        if (valueOf(clean[i]) < 0) return false;
    if (fill > 0) {
        // The bits of the last character that fall into the fill must be zero.
        int last = valueOf(clean[clean.size() - 1 - fill]);
        // "QQ==" passes, as Q is 16 and 16 & 0xf is 0; "QR==" fails, as R is 17.
        if ((fill == 1 && (last & 0x3) != 0) || (fill == 2 && (last & 0xf) != 0)) return false;
    }
    std::string bytes(clean.size() / 4 * 3, '\0');
    if (!clean.empty()) {
        int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                reinterpret_cast<const unsigned char*>(clean.data()),
                                static_cast<int>(clean.size()));
        // EVP_DecodeBlock counts the fill as data: take it off again.
        if (n < 0 || static_cast<std::size_t>(n) < fill) return false;
        bytes.resize(static_cast<std::size_t>(n) - fill);
    }
    out = std::move(bytes);
    return true;
}

}  // namespace ob::save

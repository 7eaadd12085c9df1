#pragma once
// The cryptographic primitives of the save encoder: Base64, PBKDF2-HMAC-SHA1 and a
// cryptographic random source (all from OpenSSL, which stays out of this header).
//
// Byte strings are std::string holding raw bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace ob::save {

// Standard alphabet with "=" fill, no line breaks.
std::string base64Encode(std::string_view bytes);

// Strict decoding: the standard alphabet only, "=" fill only at the end and only to
// make a multiple of four, and the unused bits of the last character zero. Spaces,
// tabs, CR and LF anywhere are skipped (as .NET's Convert.FromBase64String does).
// False (and `out` untouched) on anything else.
bool base64Decode(std::string_view text, std::string& out);

// RFC 2898 PBKDF2 with HMAC-SHA1; the password is taken as its bytes (UTF-8).
// `length` bytes of key; about 0.5 ms per 20 bytes at 1000 iterations.
std::string pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations,
                           std::size_t length);

// Starts the crypto library now. Its own clean-up at exit then runs after exit
// handlers registered later (the store's flush at exit, which still encodes).
void startCrypto();

// `count` bytes from the operating system's cryptographic random source.
// False when the source fails (the save is then refused, never weakened).
bool randomBytes(std::size_t count, std::string& out);

}  // namespace ob::save

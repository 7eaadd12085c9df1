#pragma once
// Password encoders of the save store, and the game's save encoder:
//   Base64(salt[32] || iv[32] || Rijndael-256-CBC-PKCS7(key, iv, text))
// with key = PBKDF2-HMAC-SHA1(password, salt, 1000 iterations, 32 bytes).
#include <string>
#include <string_view>

namespace ob::save {

// A pluggable text-to-text encoder keyed by a password.
class Encoder {
  public:
    virtual ~Encoder() = default;
    // Empty on failure (for example no random source); the store then refuses the save.
    virtual std::string encode(std::string_view text, std::string_view password) const = 0;
    // False with a one-line reason (never containing the password) when `encoded`
    // is not something this encoder produced with this password.
    virtual bool decode(std::string_view encoded, std::string_view password, std::string& text,
                        std::string& why) const = 0;
};

class SaveEncoder final : public Encoder {
  public:
    static constexpr int iterations = 1000;
    static constexpr std::size_t saltBytes = 32;
    static constexpr std::size_t ivBytes = 32;
    static constexpr std::size_t keyBytes = 32;
    static constexpr std::size_t blockBytes = 32;

    // Fresh salt and IV from the cryptographic random source on every call.
    std::string encode(std::string_view text, std::string_view password) const override;

    // Rejects: bad Base64; a decoded length shorter than 96 bytes or not a multiple
    // of 32; bad padding; a plaintext that is not valid UTF-8.
    bool decode(std::string_view encoded, std::string_view password, std::string& text,
                std::string& why) const override;

    // The same encoding with a given salt and IV (32 bytes each): known-answer files,
    // tests and benchmarks. The game never calls it.
    static std::string encodeWith(std::string_view text, std::string_view password,
                                  std::string_view salt, std::string_view iv);
};

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code
// points beyond U+10FFFF).
bool isValidUtf8(std::string_view text);

}  // namespace ob::save

#pragma once
// Rijndael with a 128-, 192- or 256-bit block and key (AES is the 128-bit block only).
// The save encoder uses the 256-bit block and key; the other sizes exist so the
// implementation can be checked against published known-answer vectors and AES.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ob::save {

class Rijndael {
  public:
    // blockBytes and key.size() each 16, 24 or 32; anything else is a programmer
    // error (asserts; in release the cipher is keyed with zeros and valid() is false).
    Rijndael(std::size_t blockBytes, std::string_view key);

    bool valid() const { return valid_; }
    std::size_t blockSize() const { return static_cast<std::size_t>(nb_) * 4; }
    int rounds() const { return nr_; }

    // One block of blockSize() bytes; in and out may be the same buffer.
    void encryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
    void decryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

  private:
    int nb_ = 8;  // block columns
    int nr_ = 14;
    bool valid_ = false;
    std::array<std::uint32_t, 120> ek_{};  // encryption round keys, Nb * (Nr + 1) words
    std::array<std::uint32_t, 120> dk_{};  // equivalent-inverse-cipher round keys
};

// CBC with PKCS#7 padding (1 to blockSize bytes of fill, always present).
// iv is blockSize() bytes.
std::string cbcEncrypt(const Rijndael& cipher, std::string_view iv, std::string_view plain);

// False with a one-line reason for a ciphertext that is empty, not a whole number of
// blocks, or whose padding is wrong.
bool cbcDecrypt(const Rijndael& cipher, std::string_view iv, std::string_view ciphertext,
                std::string& plain, std::string& why);

}  // namespace ob::save

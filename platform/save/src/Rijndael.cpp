/*
 * Encrypts and decrypts with Rijndael for blocks and keys of 16, 24 or 32 bytes, and chains blocks
 * in CBC mode with padding. Lookup tables that merge byte substitution with column mixing are
 * built at compile time, and the constructor expands the key into ek_ for encryption and dk_ for
 * decryption. The block methods only read these, so one cipher object serves a whole chain. A
 * block is held as nb_ big-endian words, one per column, with row 0 in the top byte.
 */
#include "platform/save/Rijndael.h"

#include <cassert>
#include <cstring>

namespace ob::save {
namespace {

// GF(2^8) with the Rijndael polynomial x^8 + x^4 + x^3 + x + 1.
constexpr std::uint8_t xtime(std::uint8_t a) {
    // The cast drops the bit shifted out and 0x1b folds it back in: 0x57 gives 0xae, and 0xae
    // gives 0x47.
    return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
}

// Adds up, by XOR, the doublings of a that match the set bits of b: mul(0x57, 3) is 0x57 ^ 0xae =
// 0xf9.
constexpr std::uint8_t mul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t r = 0;
    while (b) {
        if (b & 1) r ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return r;
}

constexpr std::uint32_t rotr8(std::uint32_t w) {
    return (w >> 8) | (w << 24);
}

// S-box, inverse S-box and the four round tables of each direction, computed from
// the field rather than typed in (nothing to mistype).
struct Tables {
    std::uint8_t sbox[256]{};
    std::uint8_t inv[256]{};
    std::uint32_t te[4][256]{};
    std::uint32_t td[4][256]{};

    constexpr Tables() {
        // Inverses through powers of the generator 3: inverse(3^i) = 3^(255 - i).
        std::uint8_t power[256]{};
        std::uint8_t logOf[256]{};
        std::uint8_t p = 1;
        // p runs through all 255 non-zero values once, so logOf is set for every x but 0, which
        // has no inverse and is handled apart.
        for (int i = 0; i < 255; ++i) {
            power[i] = p;
            logOf[p] = static_cast<std::uint8_t>(i);
            p = static_cast<std::uint8_t>(p ^ xtime(p));  // p * 3
        }
        for (int x = 0; x < 256; ++x) {
            // The % 255 matters for x = 1: its log is 0, and index 255 of power is never filled,
            // while index 0 holds 1, its own inverse.
            const std::uint8_t inverse = x == 0 ? 0 : power[(255 - logOf[x]) % 255];
            std::uint8_t s = inverse;
            std::uint8_t r = inverse;
            // Affine step: the inverse is XORed with its rotations by 1 to 4 bits, then with 0x63.
            // For x = 1 that is 0x1f ^ 0x63 = 0x7c.
            for (int i = 0; i < 4; ++i) {
                r = static_cast<std::uint8_t>((r << 1) | (r >> 7));
                s ^= r;
            }
            s ^= 0x63;
            sbox[x] = s;
            inv[s] = static_cast<std::uint8_t>(x);
        }
        for (int x = 0; x < 256; ++x) {
            std::uint8_t s = sbox[x];
            // e holds s times one column of the MixColumns matrix (2, 1, 1, 3). For x = 0, s is
            // 0x63 and e is 0xc66363a5; the table for the next row holds the same word rotated by
            // a byte, 0xa5c66363.
            std::uint32_t e = (std::uint32_t(mul(s, 2)) << 24) | (std::uint32_t(s) << 16) |
                              (std::uint32_t(s) << 8) | mul(s, 3);
            std::uint8_t si = inv[x];
            std::uint32_t d = (std::uint32_t(mul(si, 14)) << 24) |
                              (std::uint32_t(mul(si, 9)) << 16) |
                              (std::uint32_t(mul(si, 13)) << 8) | mul(si, 11);
            for (int t = 0; t < 4; ++t) {
                te[t][x] = e;
                td[t][x] = d;
                e = rotr8(e);
                d = rotr8(d);
            }
        }
    }
};

const Tables& tables() {
    static constexpr Tables t;
    return t;
}

std::uint32_t subWord(std::uint32_t w, const Tables& t) {
    return (std::uint32_t(t.sbox[w >> 24]) << 24) |
           (std::uint32_t(t.sbox[(w >> 16) & 0xff]) << 16) |
           (std::uint32_t(t.sbox[(w >> 8) & 0xff]) << 8) | t.sbox[w & 0xff];
}

std::uint32_t load32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

void store32(std::uint8_t* p, std::uint32_t w) {
    p[0] = static_cast<std::uint8_t>(w >> 24);
    p[1] = static_cast<std::uint8_t>(w >> 16);
    p[2] = static_cast<std::uint8_t>(w >> 8);
    p[3] = static_cast<std::uint8_t>(w);
}

// ShiftRows offsets of rows 1 to 3 are (1, 2, 3) for 4 and 6 columns, (1, 3, 4) for 8.
// Column j of a round reads row r from column (j + offset_r) mod Nb when encrypting
// and (j - offset_r) mod Nb when decrypting; precomputed so rounds do no division.
struct Columns {
    std::uint8_t enc[3][8]{};
    std::uint8_t dec[3][8]{};
    constexpr explicit Columns(int nb) {
        const int off[3] = {1, nb == 8 ? 3 : 2, nb == 8 ? 4 : 3};
        for (int r = 0; r < 3; ++r)
            for (int j = 0; j < nb; ++j) {
                enc[r][j] = static_cast<std::uint8_t>((j + off[r]) % nb);
                // Adding nb keeps the left side from going negative: with nb 8 and offset 3,
                // column 1 reads from (1 + 8 - 3) % 8 = 6.
                dec[r][j] = static_cast<std::uint8_t>((j + nb - off[r]) % nb);
            }
    }
};

const Columns& columns(int nb) {
    static constexpr Columns c4(4), c6(6), c8(8);
    return nb == 4 ? c4 : nb == 6 ? c6 : c8;
}

}  // namespace

Rijndael::Rijndael(std::size_t blockBytes, std::string_view key) {
    const bool sizesOk = (blockBytes == 16 || blockBytes == 24 || blockBytes == 32) &&
                         (key.size() == 16 || key.size() == 24 || key.size() == 32);
    assert(sizesOk && "Rijndael block and key must be 16, 24 or 32 bytes");
    valid_ = sizesOk;
    std::uint8_t zeros[32]{};
    const auto* k = sizesOk ? reinterpret_cast<const std::uint8_t*>(key.data()) : zeros;
    const int nk = sizesOk ? static_cast<int>(key.size() / 4) : 8;
    nb_ = sizesOk ? static_cast<int>(blockBytes / 4) : 8;
    // The larger of block and key sets the rounds: 8 words each give 14 rounds and 8 * 15 = 120
    // round-key words.
    nr_ = (nb_ > nk ? nb_ : nk) + 6;
    const Tables& t = tables();
    const int total = nb_ * (nr_ + 1);

    for (int i = 0; i < nk; ++i) ek_[i] = load32(k + 4 * i);
    std::uint8_t rcon = 1;
    for (int i = nk; i < total; ++i) {
        std::uint32_t temp = ek_[i - 1];
        if (i % nk == 0) {
            temp = subWord((temp << 8) | (temp >> 24), t) ^ (std::uint32_t(rcon) << 24);
            // xtime is needed rather than a plain shift, as large blocks use more than eight
            // constants: the ninth is 0x1b.
            rcon = xtime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            // Keys of 8 words get an extra substitution halfway between two rotations, at i = 12,
            // 20 and so on.
            temp = subWord(temp, t);
        }
        ek_[i] = ek_[i - nk] ^ temp;
    }

    // Equivalent inverse cipher: round keys in reverse order, InvMixColumns applied
    // to all but the first and last.
    for (int r = 0; r <= nr_; ++r)
        for (int j = 0; j < nb_; ++j) {
            std::uint32_t w = ek_[(nr_ - r) * nb_ + j];
            // The td tables undo the S-box as well as the mixing, so going through sbox first
            // cancels that part and leaves InvMixColumns alone.
            if (r > 0 && r < nr_)
                w = t.td[0][t.sbox[w >> 24]] ^ t.td[1][t.sbox[(w >> 16) & 0xff]] ^
                    t.td[2][t.sbox[(w >> 8) & 0xff]] ^ t.td[3][t.sbox[w & 0xff]];
            dk_[r * nb_ + j] = w;
        }
}

// in and out may be the same buffer, as in cbcEncrypt: the whole block is loaded into s before out
// is written.
void Rijndael::encryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    const Tables& t = tables();
    const Columns& col = columns(nb_);
    const std::uint8_t* c1 = col.enc[0];
    const std::uint8_t* c2 = col.enc[1];
    const std::uint8_t* c3 = col.enc[2];
    std::uint32_t s[8], n[8];
    for (int j = 0; j < nb_; ++j) s[j] = load32(in + 4 * j) ^ ek_[j];
    for (int r = 1; r < nr_; ++r) {
        const std::uint32_t* rk = ek_.data() + r * nb_;
        // Each new column draws on several old ones, so results collect in n and s stays whole
        // until the round ends.
        for (int j = 0; j < nb_; ++j)
            n[j] = t.te[0][s[j] >> 24] ^ t.te[1][(s[c1[j]] >> 16) & 0xff] ^
                   t.te[2][(s[c2[j]] >> 8) & 0xff] ^ t.te[3][s[c3[j]] & 0xff] ^ rk[j];
        std::memcpy(s, n, sizeof(std::uint32_t) * nb_);
    }
    const std::uint32_t* rk = ek_.data() + nr_ * nb_;
    // The last round has no MixColumns, so it uses the plain S-box instead of te.
    for (int j = 0; j < nb_; ++j) {
        std::uint32_t w = (std::uint32_t(t.sbox[s[j] >> 24]) << 24) |
                          (std::uint32_t(t.sbox[(s[c1[j]] >> 16) & 0xff]) << 16) |
                          (std::uint32_t(t.sbox[(s[c2[j]] >> 8) & 0xff]) << 8) |
                          t.sbox[s[c3[j]] & 0xff];
        store32(out + 4 * j, w ^ rk[j]);
    }
}

// Has the same shape as encryptBlock, which works only because dk_ is reversed and its inner keys
// have already passed through InvMixColumns.
void Rijndael::decryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
    const Tables& t = tables();
    const Columns& col = columns(nb_);
    const std::uint8_t* c1 = col.dec[0];
    const std::uint8_t* c2 = col.dec[1];
    const std::uint8_t* c3 = col.dec[2];
    std::uint32_t s[8], n[8];
    for (int j = 0; j < nb_; ++j) s[j] = load32(in + 4 * j) ^ dk_[j];
    for (int r = 1; r < nr_; ++r) {
        const std::uint32_t* rk = dk_.data() + r * nb_;
        for (int j = 0; j < nb_; ++j)
            n[j] = t.td[0][s[j] >> 24] ^ t.td[1][(s[c1[j]] >> 16) & 0xff] ^
                   t.td[2][(s[c2[j]] >> 8) & 0xff] ^ t.td[3][s[c3[j]] & 0xff] ^ rk[j];
        std::memcpy(s, n, sizeof(std::uint32_t) * nb_);
    }
    const std::uint32_t* rk = dk_.data() + nr_ * nb_;
    for (int j = 0; j < nb_; ++j) {
        std::uint32_t w = (std::uint32_t(t.inv[s[j] >> 24]) << 24) |
                          (std::uint32_t(t.inv[(s[c1[j]] >> 16) & 0xff]) << 16) |
                          (std::uint32_t(t.inv[(s[c2[j]] >> 8) & 0xff]) << 8) |
                          t.inv[s[c3[j]] & 0xff];
        store32(out + 4 * j, w ^ rk[j]);
    }
}

std::string cbcEncrypt(const Rijndael& cipher, std::string_view iv, std::string_view plain) {
    const std::size_t b = cipher.blockSize();
    assert(iv.size() == b);
    // The fill is 1 to b bytes, each holding the count. With b = 32, 45 bytes get 19 bytes of
    // value 19, and 32 bytes get a whole further block, so the last byte always tells how much to
    // remove.
    const std::size_t fill = b - plain.size() % b;
    std::string out(plain);
    out.append(fill, static_cast<char>(fill));
    std::uint8_t chain[32];
    std::memcpy(chain, iv.data(), iv.size() < b ? iv.size() : b);
    auto* p = reinterpret_cast<std::uint8_t*>(out.data());
    for (std::size_t off = 0; off < out.size(); off += b) {
        for (std::size_t i = 0; i < b; ++i) p[off + i] ^= chain[i];
        cipher.encryptBlock(p + off, p + off);
        std::memcpy(chain, p + off, b);
    }
    return out;
}

bool cbcDecrypt(const Rijndael& cipher, std::string_view iv, std::string_view ciphertext,
                std::string& plain, std::string& why) {
    const std::size_t b = cipher.blockSize();
    if (iv.size() != b) {
        why = "the initialisation vector is not one block";
        return false;
    }
    if (ciphertext.empty() || ciphertext.size() % b != 0) {
        why = "the ciphertext is not a whole number of blocks";
        return false;
    }
    std::string out(ciphertext.size(), '\0');
    const auto* in = reinterpret_cast<const std::uint8_t*>(ciphertext.data());
    auto* p = reinterpret_cast<std::uint8_t*>(out.data());
    const auto* chain = reinterpret_cast<const std::uint8_t*>(iv.data());
    for (std::size_t off = 0; off < out.size(); off += b) {
        cipher.decryptBlock(in + off, p + off);
        for (std::size_t i = 0; i < b; ++i) p[off + i] ^= chain[i];
        // Each block is undone with the ciphertext before it, so the input must stay intact; the
        // output therefore has its own buffer.
        chain = in + off;
    }
    const std::size_t fill = p[out.size() - 1];
    // fill <= b also keeps the loop below inside the buffer, which holds at least one block.
    bool good = fill >= 1 && fill <= b;
    for (std::size_t i = 0; good && i < fill; ++i) good = p[out.size() - 1 - i] == fill;
    if (!good) {
        why = "bad padding (wrong password or damaged data)";
        return false;
    }
    out.resize(out.size() - fill);
    plain = std::move(out);
    return true;
}

}  // namespace ob::save

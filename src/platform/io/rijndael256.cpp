/*
 * Encrypts and decrypts 32-byte blocks with Rijndael and chains them in CBC mode. The substitution
 * tables are computed at compile time, and the constructor expands the key into fifteen round keys
 * that both block functions read, one forwards and the other backwards. The static CBC functions
 * check sizes first, then build a cipher for that one call and run it block by block, so no state
 * lasts between calls.
 */
#include "platform/io/rijndael256.h"

#include <algorithm>
#include <cstring>

namespace ka {
namespace {

// Doubles x in GF(2^8). When the top bit is shifted out, the field polynomial is subtracted by
// XOR: 0x80 gives 0x1b.
constexpr std::uint8_t Xtime(std::uint8_t x) {
  return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0x00));
}

// Shift-and-add multiplication with XOR as the addition. Mul(0x80, 3) adds 0x80 and its double
// 0x1b, giving 0x9b.
constexpr std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
  std::uint8_t r = 0;
  while (b) {
    if (b & 1) r ^= a;
    a = Xtime(a);
    b >>= 1;
  }
  return r;
}

// The two tables undo each other: inv[sbox[x]] is x for every byte.
struct Tables {
  std::array<std::uint8_t, 256> sbox{};
  std::array<std::uint8_t, 256> inv{};
};

constexpr std::uint8_t Rotl(std::uint8_t x, int n) { return static_cast<std::uint8_t>((x << n) | (x >> (8 - n))); }

// The S-box from its definition: multiplicative inverse in GF(2^8), then the affine map. p walks
// the field by powers of 3 while q walks it by powers of 1/3, so q is always p's inverse.
constexpr Tables MakeTables() {
  Tables t{};
  std::uint8_t p = 1;
  std::uint8_t q = 1;
  // The test has to come last because p starts at 1, the value that ends the walk. The powers of 3
  // pass through all 255 nonzero bytes before returning there. The first pass gives p = 3 and q =
  // 0xf6, hence sbox[3] = 0x7b.
  do {
    p = static_cast<std::uint8_t>(p ^ (p << 1) ^ ((p & 0x80) ? 0x1b : 0x00));
    q = static_cast<std::uint8_t>(q ^ (q << 1));
    q = static_cast<std::uint8_t>(q ^ (q << 2));
    q = static_cast<std::uint8_t>(q ^ (q << 4));
    if (q & 0x80) q ^= 0x09;
    const auto s = static_cast<std::uint8_t>(q ^ Rotl(q, 1) ^ Rotl(q, 2) ^ Rotl(q, 3) ^ Rotl(q, 4) ^ 0x63);
    t.sbox[p] = s;
    t.inv[s] = p;
  } while (p != 1);
  // The walk never reaches 0, so this entry is set by hand: the affine map of 0 leaves just its
  // constant 0x63.
  t.sbox[0] = 0x63;  // zero has no inverse
  t.inv[0x63] = 0;
  return t;
}

constexpr Tables kTables = MakeTables();
// Checked while compiling: 0x00 covers the entry set by hand, 0x53 one made by the loop.
static_assert(kTables.sbox[0x00] == 0x63 && kTables.sbox[0x53] == 0xed, "S-box must match the Rijndael definition");

constexpr std::size_t kNb = 8;
// Row r of a 256-bit block shifts left by 0, 1, 3 and 4 columns (the 128-bit AES uses 0, 1, 2, 3).
constexpr std::size_t kShift[4] = {0, 1, 3, 4};

using State = std::uint8_t[32];  // byte 4*c + r is row r of column c

void AddRoundKey(std::uint8_t* s, const std::uint8_t* k) {
  for (std::size_t i = 0; i < 32; ++i) s[i] ^= k[i];
}

void SubBytes(std::uint8_t* s, const std::array<std::uint8_t, 256>& box) {
  for (std::size_t i = 0; i < 32; ++i) s[i] = box[s[i]];
}

void ShiftRows(std::uint8_t* s, bool inverse) {
  // A separate buffer is needed because later columns still read bytes that an in-place move would
  // have overwritten.
  std::uint8_t t[32];
  for (std::size_t c = 0; c < kNb; ++c)
    for (std::size_t r = 0; r < 4; ++r) {
      // Columns wrap around: encrypting, row 3 of column 6 comes from column (6 + 4) % 8 = 2. The
      // inverse adds kNb before subtracting so the unsigned difference stays above zero: row 2 of
      // column 0 comes from column 5.
      const std::size_t from = inverse ? (c + kNb - kShift[r]) % kNb : (c + kShift[r]) % kNb;
      t[4 * c + r] = s[4 * from + r];
    }
  std::memcpy(s, t, 32);
}

void MixColumns(std::uint8_t* s) {
  for (std::size_t c = 0; c < kNb; ++c) {
    std::uint8_t* col = s + 4 * c;
    // All four bytes are saved first, since each result needs the old values of the whole column.
    const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
    col[0] = static_cast<std::uint8_t>(Mul(a0, 2) ^ Mul(a1, 3) ^ a2 ^ a3);
    col[1] = static_cast<std::uint8_t>(a0 ^ Mul(a1, 2) ^ Mul(a2, 3) ^ a3);
    col[2] = static_cast<std::uint8_t>(a0 ^ a1 ^ Mul(a2, 2) ^ Mul(a3, 3));
    col[3] = static_cast<std::uint8_t>(Mul(a0, 3) ^ a1 ^ a2 ^ Mul(a3, 2));
  }
}

// Multiplies by the inverse of the MixColumns matrix. The column 1,0,0,0 mixes to 2,1,1,3, and the
// first row here gives 28 ^ 11 ^ 13 ^ 27 = 1 again.
void InvMixColumns(std::uint8_t* s) {
  for (std::size_t c = 0; c < kNb; ++c) {
    std::uint8_t* col = s + 4 * c;
    const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
    col[0] = static_cast<std::uint8_t>(Mul(a0, 14) ^ Mul(a1, 11) ^ Mul(a2, 13) ^ Mul(a3, 9));
    col[1] = static_cast<std::uint8_t>(Mul(a0, 9) ^ Mul(a1, 14) ^ Mul(a2, 11) ^ Mul(a3, 13));
    col[2] = static_cast<std::uint8_t>(Mul(a0, 13) ^ Mul(a1, 9) ^ Mul(a2, 14) ^ Mul(a3, 11));
    col[3] = static_cast<std::uint8_t>(Mul(a0, 11) ^ Mul(a1, 13) ^ Mul(a2, 9) ^ Mul(a3, 14));
  }
}

}  // namespace

Rijndael256::Rijndael256(std::span<const std::uint8_t, kKeySize> key) {
  // Key expansion for Nk = 8: every eighth word gets RotWord+SubWord+Rcon, the word four later
  // gets SubWord alone.
  constexpr std::size_t kTotalWords = kNb * (kRounds + 1);
  std::uint8_t* w = _roundKeys.data();
  std::memcpy(w, key.data(), kKeySize);
  // Used for words 8, 16 and so on up to 112, fourteen times in all. It doubles in the field, so
  // after 0x80 the ninth value wraps to 0x1b.
  std::uint8_t rcon = 1;
  // Must run upwards: each word is built from the one just before it and the one eight back.
  for (std::size_t i = kWords; i < kTotalWords; ++i) {
    std::uint8_t t[4];
    std::memcpy(t, w + 4 * (i - 1), 4);
    if (i % kWords == 0) {
      // Saved because t[0] is overwritten before the rotation needs it for t[3].
      const std::uint8_t first = t[0];
      t[0] = static_cast<std::uint8_t>(kTables.sbox[t[1]] ^ rcon);
      t[1] = kTables.sbox[t[2]];
      t[2] = kTables.sbox[t[3]];
      t[3] = kTables.sbox[first];
      rcon = Xtime(rcon);
    } else if (i % kWords == 4) {
      for (auto& b : t) b = kTables.sbox[b];
    }
    for (std::size_t b = 0; b < 4; ++b) w[4 * i + b] = static_cast<std::uint8_t>(w[4 * (i - kWords) + b] ^ t[b]);
  }
}

// Both pointers must cover 32 bytes. They may be equal, as in EncryptCbc, because the work is done
// on a local copy.
void Rijndael256::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
  State s;
  std::memcpy(s, in, 32);
  AddRoundKey(s, _roundKeys.data());
  for (int round = 1; round <= kRounds; ++round) {
    SubBytes(s, kTables.sbox);
    ShiftRows(s, false);
    // The last round leaves out MixColumns, and DecryptBlock skips its inverse in the matching
    // round.
    if (round != kRounds) MixColumns(s);
    AddRoundKey(s, _roundKeys.data() + kBlockSize * static_cast<std::size_t>(round));
  }
  std::memcpy(out, s, 32);
}

// Undoes EncryptBlock step by step from the last round key to the first. The round key has to come
// off before InvMixColumns, because encryption added it after mixing.
void Rijndael256::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
  State s;
  std::memcpy(s, in, 32);
  for (int round = kRounds; round >= 1; --round) {
    AddRoundKey(s, _roundKeys.data() + kBlockSize * static_cast<std::size_t>(round));
    if (round != kRounds) InvMixColumns(s);
    ShiftRows(s, true);
    SubBytes(s, kTables.inv);
  }
  AddRoundKey(s, _roundKeys.data());
  std::memcpy(out, s, 32);
}

std::optional<std::vector<std::uint8_t>> Rijndael256::EncryptCbc(std::span<const std::uint8_t> key,
                                                                 std::span<const std::uint8_t> iv,
                                                                 std::span<const std::uint8_t> plaintext) {
  // The key size must be known before first<kKeySize>() below, which requires that many bytes.
  if (key.size() != kKeySize || iv.size() != kBlockSize) return std::nullopt;
  // Keeps the rounding up below from exceeding what a vector can hold.
  if (plaintext.size() > std::vector<std::uint8_t>().max_size() - kBlockSize) return std::nullopt;
  const Rijndael256 cipher(key.first<kKeySize>());
  // Rounds up to whole blocks: 33 bytes give 64, 32 stay 32 and 0 stays 0. The vector starts
  // zeroed, so the bytes after the copied text are the padding.
  const std::size_t size = (plaintext.size() + kBlockSize - 1) / kBlockSize * kBlockSize;
  std::vector<std::uint8_t> out(size, 0);
  std::copy(plaintext.begin(), plaintext.end(), out.begin());
  Block chain;
  std::memcpy(chain.data(), iv.data(), kBlockSize);
  for (std::size_t at = 0; at < size; at += kBlockSize) {
    std::uint8_t* block = out.data() + at;
    for (std::size_t i = 0; i < kBlockSize; ++i) block[i] ^= chain[i];
    cipher.EncryptBlock(block, block);
    // The block just encrypted is mixed into the next one, so blocks must be processed in order.
    std::memcpy(chain.data(), block, kBlockSize);
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> Rijndael256::DecryptCbc(std::span<const std::uint8_t> key,
                                                                 std::span<const std::uint8_t> iv,
                                                                 std::span<const std::uint8_t> ciphertext) {
  if (key.size() != kKeySize || iv.size() != kBlockSize || ciphertext.size() % kBlockSize != 0) return std::nullopt;
  const Rijndael256 cipher(key.first<kKeySize>());
  std::vector<std::uint8_t> out(ciphertext.size());
  // Can point straight into the input, without copying blocks, because the output goes to a
  // separate vector and the ciphertext stays intact.
  const std::uint8_t* chain = iv.data();
  for (std::size_t at = 0; at < ciphertext.size(); at += kBlockSize) {
    cipher.DecryptBlock(ciphertext.data() + at, out.data() + at);
    for (std::size_t i = 0; i < kBlockSize; ++i) out[at + i] ^= chain[i];
    chain = ciphertext.data() + at;
  }
  while (!out.empty() && out.back() == 0) out.pop_back();
  // Padding and data look alike to the loop above, so zero bytes that ended the original text are
  // gone as well, and a text of zeros alone comes back empty.
  return out;
}

}  // namespace ka

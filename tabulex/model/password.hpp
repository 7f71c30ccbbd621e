// Stored form of a protection password: never the password, only a hash a
// typed password is checked against. Two kinds exist, the legacy 16-bit hash
// and the salted, iterated SHA-2 hash; new passwords always get iterated
// SHA-512 with 100000 spins. Hash and salt stay Base64 text until a check, so
// a damaged value survives copies and saves unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tabulex_model::password {

// Spins used for every new hash, and the most a stored hash may ask for.
inline constexpr std::uint32_t NEW_SPIN_COUNT = 100000;
inline constexpr std::uint32_t MAX_SPIN_COUNT = 10000000;

struct Legacy {
  std::uint16_t value = 0;
  bool operator==(const Legacy&) const = default;
};

struct Iterated {
  std::string algorithm;  // digest name as stored, "SHA-512" for new hashes
  std::string hash;       // Base64 digest
  std::string salt;       // Base64 salt
  std::uint32_t spin_count = 0;
  bool operator==(const Iterated&) const = default;
};

// Why a stored hash cannot be checked, or a salt not made, with the values
// its message needs.
struct PasswordError {
  enum class Kind : std::uint8_t { Damaged, TooManySpins, UnsupportedDigest, NoRandomSource };

  Kind kind = Kind::Damaged;
  std::uint32_t spin_count = 0;  // TooManySpins: the count stored
  std::string algorithm{};       // UnsupportedDigest: the name stored
  int system_error = 0;          // NoRandomSource: the errno the system gave

  std::string display() const;
  bool operator==(const PasswordError&) const = default;
};

struct PasswordHash {
  std::variant<Legacy, Iterated> kind;

  // Iterated SHA-512 over the salt and password with NEW_SPIN_COUNT spins.
  static PasswordHash new_sha512(std::string_view password, std::span<const std::uint8_t> salt);

  // Whether the typed password matches, or why the stored hash cannot be
  // used (damaged, too many spins, unsupported digest).
  [[nodiscard]] std::expected<bool, PasswordError> verify(std::string_view password) const;

  bool operator==(const PasswordHash&) const = default;
};

enum class Digest { Sha256, Sha384, Sha512 };

// H = D(salt, UTF-16LE password); then spin_count times H = D(H, i as u32 LE).
std::vector<std::uint8_t> iterated(Digest digest, std::string_view password, std::span<const std::uint8_t> salt,
                                   std::uint32_t spin_count);

// The legacy 16-bit hash over every UTF-16 unit of the password.
std::uint16_t legacy_hash(std::string_view password);

// The unsalted 64-bit hash some stored sheet protections carry: FNV-1a over
// the password's UTF-8 bytes from the program's own starting value. Only
// checked against, never made for a new password.
inline constexpr std::uint64_t UNSALTED_HASH_START = 0x5A17C0DE9E3779B9ULL;
std::uint64_t unsalted_hash(std::string_view password);
// Whether the password's unsalted hash equals `stored`, compared in
// constant time.
bool matches_unsalted(std::string_view password, std::uint64_t stored);

// The first 16 bytes of the SHA-512 digest of the given bytes.
std::array<std::uint8_t, 16> salt_from(std::span<const std::uint8_t> bytes);

// 16 bytes from the operating system's random source: the salt new hashes
// should use. Fails only when the system refuses to give random bytes.
[[nodiscard]] std::expected<std::array<std::uint8_t, 16>, PasswordError> new_salt();

}  // namespace tabulex_model::password

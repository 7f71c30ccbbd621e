// Password hashes of sheet and workbook protection: the legacy 16-bit hash and
// the salted, iterated SHA-2 hash. Digests come from OpenSSL; the stored digest
// is compared in constant time so a check leaks nothing through its timing.
#include "tabulex/model/password.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "support/base64.hpp"
#include "support/utf8.hpp"

namespace tabulex_model::password {
namespace {

const char* const DAMAGED = "the stored password hash is damaged";

// UTF-16 code units of UTF-8 text; a malformed byte counts as U+FFFD so
// that every byte of the text still takes part in the hash.
std::vector<char16_t> utf16_units(std::string_view text) {
  std::vector<char16_t> units;
  units.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t cp = support::utf8::decode(text, pos);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(cp));
    }
  }
  return units;
}

struct MdFree {
  void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};

struct CtxFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

const char* digest_name(Digest digest) {
  switch (digest) {
    case Digest::Sha256: return "SHA256";
    case Digest::Sha384: return "SHA384";
    case Digest::Sha512: return "SHA512";
  }
  return "SHA512";
}

// One explicitly fetched algorithm and one context reused across all spins:
// the built-in EVP_sha512() handles make every initialisation look the
// algorithm up again, which costs more than digesting one block.
class Hasher {
 public:
  explicit Hasher(Digest digest)
      : fetched_(EVP_MD_fetch(nullptr, digest_name(digest), nullptr)),
        md_(fetched_ ? fetched_.get() : EVP_get_digestbyname(digest_name(digest))),
        ctx_(EVP_MD_CTX_new()) {}

  void begin() { EVP_DigestInit_ex2(ctx_.get(), md_, nullptr); }
  void update(const void* data, std::size_t size) { EVP_DigestUpdate(ctx_.get(), data, size); }
  void finish(std::uint8_t* out) { EVP_DigestFinal_ex(ctx_.get(), out, nullptr); }
  std::size_t size() const { return static_cast<std::size_t>(EVP_MD_get_size(md_)); }

 private:
  std::unique_ptr<EVP_MD, MdFree> fetched_;
  const EVP_MD* md_;
  std::unique_ptr<EVP_MD_CTX, CtxFree> ctx_;
};

std::optional<Digest> digest_named(std::string_view stored) {
  std::string name(stored);
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '_') c = '-';
  }
  if (name == "SHA-512") return Digest::Sha512;
  if (name == "SHA-384") return Digest::Sha384;
  if (name == "SHA-256") return Digest::Sha256;
  return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> iterated(Digest digest, std::string_view password, std::span<const std::uint8_t> salt,
                                   std::uint32_t spin_count) {
  Hasher hasher(digest);
  std::vector<std::uint8_t> h(hasher.size());
  hasher.begin();
  hasher.update(salt.data(), salt.size());
  for (const char16_t unit : utf16_units(password)) {
    const std::uint8_t le[2] = {static_cast<std::uint8_t>(unit & 0xFF), static_cast<std::uint8_t>(unit >> 8)};
    hasher.update(le, 2);
  }
  hasher.finish(h.data());
  for (std::uint32_t i = 0; i < spin_count; ++i) {
    const std::uint8_t counter[4] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8),
                                     static_cast<std::uint8_t>(i >> 16), static_cast<std::uint8_t>(i >> 24)};
    hasher.begin();
    hasher.update(h.data(), h.size());
    hasher.update(counter, 4);
    hasher.finish(h.data());
  }
  return h;
}

std::uint16_t legacy_hash(std::string_view password) {
  const std::vector<char16_t> units = utf16_units(password);
  const auto rot = [](std::uint32_t h) { return ((h << 1) & 0x7FFF) | ((h >> 14) & 1); };
  std::uint32_t h = 0;
  for (auto it = units.rbegin(); it != units.rend(); ++it) {
    const std::uint32_t low = *it & 0xFF;
    const std::uint32_t byte = low != 0 ? low : (*it >> 8);
    h = rot(h) ^ byte;
  }
  const auto n = static_cast<std::uint32_t>(units.size() & 0xFFFF);
  return static_cast<std::uint16_t>(rot(h) ^ n ^ 0xCE4B);
}

std::uint64_t unsalted_hash(std::string_view password) {
  std::uint64_t h = UNSALTED_HASH_START;
  for (const unsigned char byte : password) {
    h ^= byte;
    h *= 0x100000001B3ULL;  // the FNV 64-bit prime; the product wraps modulo 2^64
  }
  return h;
}

bool matches_unsalted(std::string_view password, std::uint64_t stored) {
  const std::uint64_t computed = unsalted_hash(password);
  return CRYPTO_memcmp(&computed, &stored, sizeof computed) == 0;
}

std::array<std::uint8_t, 16> salt_from(std::span<const std::uint8_t> bytes) {
  Hasher hasher(Digest::Sha512);
  std::uint8_t full[64];
  hasher.begin();
  hasher.update(bytes.data(), bytes.size());
  hasher.finish(full);
  std::array<std::uint8_t, 16> salt{};
  std::memcpy(salt.data(), full, salt.size());
  return salt;
}

std::string PasswordError::display() const {
  switch (kind) {
    case Kind::Damaged: return std::string(DAMAGED);
    case Kind::TooManySpins:
      return fmt::format("the password uses a spin count of {}, more than the {} allowed", spin_count, MAX_SPIN_COUNT);
    case Kind::UnsupportedDigest: return fmt::format("passwords hashed with {} aren't supported", algorithm);
    case Kind::NoRandomSource: return fmt::format("the system's random source failed: {}", std::strerror(system_error));
  }
  return std::string(DAMAGED);
}

std::expected<std::array<std::uint8_t, 16>, PasswordError> new_salt() {
  std::array<std::uint8_t, 16> salt{};
  std::size_t filled = 0;
  while (filled < salt.size()) {
    const ssize_t got = getrandom(salt.data() + filled, salt.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(PasswordError{.kind = PasswordError::Kind::NoRandomSource, .system_error = errno});
    }
    filled += static_cast<std::size_t>(got);
  }
  return salt;
}

PasswordHash PasswordHash::new_sha512(std::string_view password, std::span<const std::uint8_t> salt) {
  const std::vector<std::uint8_t> digest = iterated(Digest::Sha512, password, salt, NEW_SPIN_COUNT);
  return PasswordHash{
      Iterated{"SHA-512", support::base64::encode(digest), support::base64::encode(salt), NEW_SPIN_COUNT}};
}

std::expected<bool, PasswordError> PasswordHash::verify(std::string_view password) const {
  const PasswordError damaged{.kind = PasswordError::Kind::Damaged};
  if (const auto* legacy = std::get_if<Legacy>(&kind)) return legacy_hash(password) == legacy->value;
  const auto& stored = std::get<Iterated>(kind);
  // The order of these checks is part of the contract: a hash with an empty
  // algorithm is damaged even when its spin count is also out of range, and the
  // spin count is checked before the Base64 texts are looked at.
  if (stored.algorithm.empty()) return std::unexpected(damaged);
  if (stored.spin_count > MAX_SPIN_COUNT) {
    return std::unexpected(PasswordError{.kind = PasswordError::Kind::TooManySpins, .spin_count = stored.spin_count});
  }
  const auto hash = support::base64::decode(stored.hash);
  const auto salt = support::base64::decode(stored.salt);
  if (!hash || !salt) return std::unexpected(damaged);
  const auto digest = digest_named(stored.algorithm);
  if (!digest)
    return std::unexpected(
        PasswordError{.kind = PasswordError::Kind::UnsupportedDigest, .algorithm = stored.algorithm});
  // A stored digest of the wrong length can never match; the spins are skipped.
  if (hash->size() != Hasher(*digest).size()) return false;
  const std::vector<std::uint8_t> computed = iterated(*digest, password, *salt, stored.spin_count);
  return CRYPTO_memcmp(computed.data(), hash->data(), computed.size()) == 0;
}

}  // namespace tabulex_model::password

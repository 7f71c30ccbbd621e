// Password hashes: the legacy hash, the iterated SHA-2 digests and the order of
// the checks in verify. Expected digests come from Python's hashlib.
#include "tabulex/model/password.hpp"

#include <gtest/gtest.h>

#include "support/base64.hpp"

namespace tabulex_model::password {
namespace {

const std::vector<std::uint8_t> SALT = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
const char* const SALT_B64 = "AAECAwQFBgcICQoLDA0ODw==";

TEST(Password, LegacyHash) {
  const struct {
    const char* password;
    std::uint16_t hash;
  } cases[] = {
      {"", 0xCE4B},
      {"a", 0xCE88},
      {"password", 0x83AF},
      {"\xc4\x80", 0xCE48},                    // U+0100 enters as its high byte
      {"x\xf0\x9f\x98\x80y", 0xCF2B},          // surrogate pair: two units
      {"abcdefghijklmnopqrstuvwxyz", 0xD8E8},  // no 15-character limit
  };
  for (const auto& c : cases) EXPECT_EQ(legacy_hash(c.password), c.hash) << c.password;
}

TEST(Password, IteratedDigests) {
  const struct {
    Digest digest;
    std::uint32_t spins;
    const char* b64;
  } cases[] = {
      {Digest::Sha256, 0, "5diXgM+ICTfzwTyj4eLf+ZzI9EOIofwa0alasmWnckI="},
      {Digest::Sha256, 1, "8GzLdj3+/twoP96h1Orii1SqHpr+JZexO0p+QLhcyTo="},
      {Digest::Sha256, 1000, "mXcPaIxOdAPO6xQhT/AbGp08VeCorrcvpV0kwXYez0Q="},
      {Digest::Sha384, 0, "pPm/T1eVNgICTgkuPQOoeMyJ/5j96vCacTF4lbe71uZQEcQrPZmX96inHeRSZKzz"},
      {Digest::Sha384, 1000, "BStvmiWQuzrnhtpgT0e0cZSeeBR0WH2z+VGcPmg1QaVp09jsLaFAAGhz/eAy1L7T"},
      {Digest::Sha512, 0, "do9bis9LWkbV1DtewVUP7P4qX/PO7U25ZfQuNRqcbb3fGIY/fG9aHzVi14oNahPVZcnXw4myR5aqoH5NrV8d2w=="},
      {Digest::Sha512, 1, "v9rgEweyksGCnztMWVUjMmWwDYnHX7gN0LUtYzB/81Em10UWcRiNLGSKmNiB0dH2BjG18HxxVVK9fFZqlNLgNw=="},
  };
  for (const auto& c : cases)
    EXPECT_EQ(support::base64::encode(iterated(c.digest, "Secret", SALT, c.spins)), c.b64) << c.b64;
}

TEST(Password, NewSha512) {
  const PasswordHash made = PasswordHash::new_sha512("Secret", SALT);
  const Iterated expected{
      "SHA-512", "b9w2ONZbhUOkdUOdte2aAwCXoqsljjL2RpK/8/rorgrG9Pj1pDsqmgyFJ0oISVqufTjsfWjS259W5tuJB8qWAg==", SALT_B64,
      100000};
  EXPECT_EQ(made, PasswordHash{expected});
  EXPECT_EQ(made.verify("Secret"), true);
  EXPECT_EQ(made.verify("secret"), false);
  EXPECT_EQ(made.verify(""), false);
}

TEST(Password, SaltFrom) {
  const std::string seed = "seed";
  const auto salt = salt_from(std::span(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size()));
  const std::array<std::uint8_t, 16> expected = {0x7c, 0xf2, 0xe5, 0x73, 0x0c, 0xde, 0xa2, 0x2f,
                                                 0x7c, 0x2f, 0x6e, 0x8f, 0xb9, 0x26, 0xff, 0x73};
  EXPECT_EQ(salt, expected);
}

TEST(Password, NewSaltDiffers) {
  const auto a = new_salt();
  const auto b = new_salt();
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
}

TEST(Password, VerifyLegacy) {
  const PasswordHash stored{Legacy{0x83AF}};
  EXPECT_EQ(stored.verify("password"), true);
  EXPECT_EQ(stored.verify("Password"), false);
}

// Hash of "Secret" with SALT and one spin, under each digest name spelling.
const char* const SHA256_1 = "8GzLdj3+/twoP96h1Orii1SqHpr+JZexO0p+QLhcyTo=";

TEST(Password, VerifyIteratedChecksInOrder) {
  const std::string damaged = "the stored password hash is damaged";
  const struct {
    Iterated stored;
    std::expected<bool, std::string> result;
  } cases[] = {
      {{"SHA-256", SHA256_1, SALT_B64, 1}, true},
      {{"sha_256", SHA256_1, SALT_B64, 1}, true},
      {{"Sha-256", " 8GzLdj3+/twoP96h1Orii1SqHp\nr+JZexO0p+QLhcyTo= ", "AAECAwQFBg\r\ncICQoLDA0ODw", 1}, true},
      {{"SHA-256", SHA256_1, SALT_B64, 2}, false},
      {{"SHA-512", SHA256_1, SALT_B64, 1}, false},  // digest of another length
      {{"SHA-256", "", SALT_B64, 1}, false},
      {{"SHA-256", "5diXgM+ICTfzwTyj4eLf+ZzI9EOIofwa0alasmWnckI=", SALT_B64, 0}, true},
      {{"", SHA256_1, SALT_B64, 1}, std::unexpected(damaged)},
      {{"", "-", "_", 10000001}, std::unexpected(damaged)},
      {{"SHA-256", "-", "_", 10000001},
       std::unexpected("the password uses a spin count of 10000001, more than the 10000000 allowed")},
      {{"SHA-256", "8GzL-dj3", SALT_B64, 1}, std::unexpected(damaged)},
      {{"SHA-256", SHA256_1, "AAEC_AwQ", 1}, std::unexpected(damaged)},
      {{"SHA256", SHA256_1, SALT_B64, 1}, std::unexpected("passwords hashed with SHA256 aren't supported")},
      {{"sha-1", SHA256_1, SALT_B64, 1}, std::unexpected("passwords hashed with sha-1 aren't supported")},
      {{"bad", "-", SALT_B64, 1}, std::unexpected(damaged)},  // Base64 is checked before the name
  };
  for (const auto& c : cases) {
    const auto got = PasswordHash{c.stored}.verify("Secret");
    const std::expected<bool, std::string> shown =
        got ? std::expected<bool, std::string>(*got) : std::unexpected(got.error().display());
    EXPECT_EQ(shown, c.result) << c.stored.algorithm << " " << c.stored.hash;
  }
}

TEST(Password, SpinCountLimitIsInclusive) {
  // Exactly the limit is allowed; the answer is merely "no" for a wrong hash.
  const PasswordHash stored{Iterated{"SHA-256", "", "", 10000000}};
  EXPECT_EQ(stored.verify("x"), false);
}

}  // namespace
}  // namespace tabulex_model::password

// Base64 encoding and the lenient decoder.
#include "support/base64.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace support::base64 {
namespace {

Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(B64, Encode) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"a", "YQ=="},
      {"ab", "YWI="},
      {"abc", "YWJj"},
      {"abcd", "YWJjZA=="},
      {std::string("\xff\xfe\x00", 3), "//4A"},
      {std::string("\xfb\xef\xbe", 3), "++++"},
  };
  for (const auto& c : cases) EXPECT_EQ(encode(bytes_of(c.in)), c.out) << c.in;
}

TEST(B64, DecodeLenient) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"YWJj", "abc"},
      {"YW Jj", "abc"},
      {"YWJj\n", "abc"},
      {"=Y=W=J=j=", "abc"},
      {"\tY\rW\fJ\nj", "abc"},
      {"YQ", "a"},
      {"YQ==", "a"},
      {"YR", "a"},
      {"Y", ""},
      {"", ""},
      {"====", ""},
      {"YWI=", "ab"},
      {"QQ==QQ==", std::string("\x41\x04\x10", 3)},
      {"QQQQ", std::string("\x41\x04\x10", 3)},
  };
  for (const auto& c : cases) {
    const auto got = decode(c.in);
    ASSERT_TRUE(got.has_value()) << c.in;
    EXPECT_EQ(*got, bytes_of(c.out)) << c.in;
  }
}

TEST(B64, DecodeRejects) {
  for (const std::string& in :
       std::vector<std::string>{"YW-j", "YW_j", "YW\vJj", "YW\xc3\xa9Jj", "YWJj.", std::string("YW\0j", 4)}) {
    EXPECT_FALSE(decode(in).has_value()) << in;
  }
}

TEST(B64, RoundTripAllLengths) {
  Bytes data;
  for (int n = 0; n < 300; ++n) {
    const std::string text = encode(data);
    EXPECT_EQ(text.size(), (data.size() + 2) / 3 * 4);
    EXPECT_EQ(decode(text), data);
    data.push_back(static_cast<std::uint8_t>(n * 37 + 11));
  }
}

}  // namespace
}  // namespace support::base64

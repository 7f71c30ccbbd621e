// Link classification.
#include <gtest/gtest.h>

#include "tabulex/engine/links.hpp"

namespace {

using namespace tabulex_engine::links;

TEST(Links, Classify) {
  const std::string only = " aren't opened. Only http, https and mailto links are allowed.";
  const struct {
    const char* in;
    LinkTarget out;
  } cases[] = {
      {"  https://example.com/a  ", Web{"https://example.com/a"}},
      {"HTTPS://Example.com", Web{"HTTPS://Example.com"}},
      {"MailTo:someone@example.com", Web{"MailTo:someone@example.com"}},
      {"A1:B2", Place{"A1:B2"}},
      {"Sales!B5", Place{"Sales!B5"}},
      {"#Sheet2!A1", Place{"#Sheet2!A1"}},
      {"", Place{""}},
      {"C:\\Windows\\calc.exe", Refused{"Links of type \"c:\"" + only}},
      {"file:///etc/passwd", Refused{"Links of type \"file:\"" + only}},
      {"javascript:alert(1)", Refused{"Links of type \"javascript:\"" + only}},
      {"http:", Refused{"Links of type \"http:\"" + only}},
      {"http:   ", Refused{"Links of type \"http:\"" + only}},
      {"\\\\server\\share", Refused{"Links to network locations aren't opened."}},
      {"//server/share", Refused{"Links to network locations aren't opened."}},
      {"https://a\tb", Refused{"The link contains control characters."}},
      {"https://example.com\n", Web{"https://example.com"}},
  };
  for (const auto& c : cases) EXPECT_EQ(classify(c.in), c.out) << c.in;
}

TEST(Links, OpeningRefusesAnythingButWebAddresses) {
  EXPECT_EQ(open_web("file:///etc/passwd").error().display(),
            "Links of type \"file:\" aren't opened. Only http, https and mailto links are allowed.");
  EXPECT_FALSE(open_web("Sheet1!A1"));
}

}  // namespace

// BAHTTEXT: an amount rounded to satang and spelled in Thai words, groups of
// six digits joined by the word for a million.
#include <charconv>
#include <cmath>

#include "tabulex/functions/text/text.hpp"

namespace tabulex_functions::text {
namespace {

constexpr std::string_view DIGIT[] = {"", "หนึ่ง", "สอง", "สาม", "สี่", "ห้า", "หก", "เจ็ด", "แปด", "เก้า"};
constexpr std::string_view PLACE[] = {"", "สิบ", "ร้อย", "พัน", "หมื่น", "แสน"};
constexpr std::string_view ZERO = "ศูนย์", TWENTY = "ยี่สิบ", UNIT_ONE = "เอ็ด", MILLION = "ล้าน";
constexpr std::string_view MINUS = "ลบ", BAHT = "บาท", SATANG = "สตางค์", EXACTLY = "ถ้วน";

void group_words(std::string& out, std::string_view group) {
  const bool others = group.substr(0, group.size() - 1).find_first_not_of('0') != std::string_view::npos;
  for (size_t i = 0; i < group.size(); ++i) {
    const int d = group[i] - '0';
    const size_t place = group.size() - 1 - i;
    if (d == 0) continue;
    if (place == 1 && d == 1)
      out += PLACE[1];
    else if (place == 1 && d == 2)
      out += TWENTY;
    else if (place == 0 && d == 1 && others)
      out += UNIT_ONE;
    else {
      out += DIGIT[d];
      out += PLACE[place];
    }
  }
}

bool all_zero(std::string_view digits) { return digits.find_first_not_of('0') == std::string_view::npos; }

}  // namespace

std::string thai_number(std::string_view digits) {
  std::string kept;
  for (char c : digits)
    if (c >= '0' && c <= '9' && !(kept.empty() && c == '0')) kept += c;
  if (kept.empty()) return std::string(ZERO);
  std::string out;
  const size_t first = kept.size() % 6 == 0 ? 6 : kept.size() % 6;
  for (size_t at = 0; at < kept.size(); at += (at == 0 ? first : 6)) {
    const size_t n = at == 0 ? first : 6;
    group_words(out, std::string_view(kept).substr(at, n));
    if (at + n < kept.size()) out += MILLION;
  }
  return out;
}

Res<Value> bahttext(Args args) {
  Reader r(args);
  const double x = r.num();
  if (r.failed()) return r.unexpected();
  const double y = util::round_half_away(x, 2);
  if (!std::isfinite(y)) return Err(CellError::Num);
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(y), std::chars_format::fixed, 2);
  const std::string_view text(buf, res.ptr - buf);
  const size_t point = text.find('.');
  const std::string_view baht = text.substr(0, point), satang = text.substr(point + 1);
  std::string out = y < 0 ? std::string(MINUS) : "";
  if (!(all_zero(baht) && !all_zero(satang))) {
    out += thai_number(baht);
    out += BAHT;
  }
  if (all_zero(satang)) {
    out += EXACTLY;
  } else {
    out += thai_number(satang);
    out += SATANG;
  }
  return check_len(std::move(out));
}

}  // namespace tabulex_functions::text

// Text helpers of written XML: escaping for element text and attribute values
// (characters XML 1.0 cannot carry are removed), the _xHHHH_ escapes that keep
// such characters in cell text, numbers in their shortest exact form, the `t`
// element, and the plain text of a string item.
#pragma once

#include <string>
#include <string_view>

namespace tabulex_xlsx::xml {

struct El;

std::string esc(std::string_view text);
std::string esc_attr(std::string_view text);
void append_esc(std::string& out, std::string_view text);
void append_esc_attr(std::string& out, std::string_view text);
std::string num(double value);
void append_num(std::string& out, double value);
std::string encode_xstring(std::string_view text);
std::string decode_xstring(std::string_view text);
std::string t_el(std::string_view text);
std::string rich_text(const El& item);

}  // namespace tabulex_xlsx::xml

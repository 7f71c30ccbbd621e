// Messages that carry values have an Italian and an English template; the
// interface-language flag picks one at the moment the text is built.
#pragma once

#include <string>

#include <fmt/format.h>

#include "velmic/i18n/tr.hpp"

namespace Velmic::i18n {

template <class... Args>
std::string pick(fmt::format_string<Args...> italian, fmt::format_string<Args...> english, Args&&... args) {
  return en() ? fmt::format(english, std::forward<Args>(args)...) : fmt::format(italian, std::forward<Args>(args)...);
}

}  // namespace Velmic::i18n

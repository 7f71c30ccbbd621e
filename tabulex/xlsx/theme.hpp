// The theme part: the model keeps the name, the twelve scheme colours and the
// major and minor Latin fonts; everything else is written as fixed content.
#pragma once

#include <string>
#include <vector>

#include "tabulex/model/theme.hpp"

namespace tabulex_xlsx::xml {
struct El;
}

namespace tabulex_xlsx::theme {

tabulex_model::style::Theme read_theme(const xml::El& root);
std::string write_theme(const tabulex_model::style::Theme& theme);

}  // namespace tabulex_xlsx::theme

namespace tabulex_xlsx::feature_bags {
// One flag per XF complement: whether it leads to a Checkbox bag.
std::vector<bool> checkbox_complements(const xml::El& root);
// The fixed feature-property-bag part the writer produces.
std::string part_xml();
}  // namespace tabulex_xlsx::feature_bags

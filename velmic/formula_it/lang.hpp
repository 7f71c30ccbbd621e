// The interface language, which is also the notation formulas are typed in:
// Italian function names with semicolons and a decimal comma, or English.
#pragma once

namespace Velmic::formula_it {

enum class Lang { It, En };

}  // namespace Velmic::formula_it

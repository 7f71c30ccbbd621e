// JSON forms of comments and links, inside the sheet's maps keyed by A1 text.
// A comment writes "dates" only when it holds one; a link always writes its
// three keys. On reading a comment needs its first six keys, a link only
// "target"; in the array form "dates" and "external" may be left off.
#pragma once

#include "support/json/json.hpp"
#include "tabulex/model/features_comment.hpp"
#include "tabulex/model/features_hyperlink.hpp"

namespace tabulex_model::features {

constexpr auto json_record(const Comment*) {
  using support::json::field;
  using C = Comment;
  return support::json::record<C>("Comment", field("author", &C::author), field("text", &C::text),
                                  field("replies", &C::replies), field("threaded", &C::threaded),
                                  field("resolved", &C::resolved), field("visible", &C::visible),
                                  field("dates", &C::dates).defaulted().omit_if_empty());
}

constexpr auto json_record(const Hyperlink*) {
  using support::json::field;
  using H = Hyperlink;
  return support::json::record<H>("Hyperlink", field("target", &H::target), field("tooltip", &H::tooltip),
                                  field("external", &H::external).defaulted());
}

}  // namespace tabulex_model::features

// The style sheet, a stand-in until the style subsystem replaces it: it keeps
// every member it was given ("defaultChr", "defaultPara",
// "defaultParaPresent", "styles", "latentStyles") and resolves the one thing
// the document core asks of it, the list reference a paragraph takes from its
// style chain. An index of the styles by id is rebuilt whenever the members
// change, so a resolution never parses the sheet.
#pragma once

#include <memory>
#include <optional>

#include "paginex/doc/props.hpp"
#include "paginex/doc/raw_object.hpp"

namespace paginex_doc::resolve {

// The effective paragraph formatting, as far as the document core reads it.
struct ResolvedPara {
  std::optional<props::NumRef> numbering;  // absent, or a list id other than 0
};

}  // namespace paginex_doc::resolve

namespace paginex_doc::styles {

class StyleSheet {
 public:
  StyleSheet() = default;
  // The sheet of a new document.
  static StyleSheet builtin();
  // From members read or built elsewhere.
  static StyleSheet from_members(raw::Object members);

  const raw::Object& members() const { return members_; }

  // The paragraph's own list reference when set, else the first one met
  // along its style's basedOn chain (the style "Normal" when it names none);
  // a reference to list 0 counts as none. The table style is not consulted
  // by the stand-in.
  resolve::ResolvedPara resolve_para_in(const props::ParaProps& props,
                                        const std::optional<std::string>& table_style) const;

  friend bool operator==(const StyleSheet& a, const StyleSheet& b) { return a.members_ == b.members_; }

  struct Index;  // styles by id, built from the members

 private:
  raw::Object members_;
  std::shared_ptr<const Index> index_;
};

}  // namespace paginex_doc::styles

// Tab-stop order, border visibility and the diagnostic texts of the
// paragraph value kinds.
#include "paginex/doc/para_values.hpp"

#include <algorithm>
#include <cmath>

#include "paginex/geom/diag.hpp"
#include "support/json/writer.hpp"

namespace paginex_doc::props {

namespace {
constexpr std::string_view ALIGN_NAMES[] = {"Left", "Center", "Right", "Justify", "Distribute"};
constexpr std::string_view RULE_NAMES[] = {"Multiple", "AtLeast", "Exactly"};
constexpr std::string_view TAB_ALIGN_NAMES[] = {"Left", "Center", "Right", "Decimal", "Bar", "Clear"};
constexpr std::string_view LEADER_NAMES[] = {"None", "Dot", "Hyphen", "Underscore", "MiddleDot"};

std::string f32(float v) {
  std::string out;
  paginex_geom::append_diag_f32(out, v);
  return out;
}

std::string side(const std::optional<Border>& b) { return b ? "Some(" + to_string(*b) + ")" : "None"; }
}  // namespace

std::vector<TabStop> merge_tabs(const std::vector<TabStop>& below, const std::vector<TabStop>& layer) {
  std::vector<float> at;
  at.reserve(layer.size());
  for (const auto& t : layer) at.push_back(t.pos.value());
  std::sort(at.begin(), at.end());
  // |a − b| grows as b moves away from a on either side, so only the
  // nearest layer position below and above a can lie within 0.5 pt.
  auto near_layer = [&](float a) {
    const auto it = std::lower_bound(at.begin(), at.end(), a);
    if (it != at.end() && std::fabs(a - *it) < 0.5f) return true;
    return it != at.begin() && std::fabs(a - *(it - 1)) < 0.5f;
  };
  std::vector<TabStop> out;
  out.reserve(below.size() + layer.size());
  for (const auto& t : below) {
    if (!near_layer(t.pos.value())) out.push_back(t);
  }
  out.insert(out.end(), layer.begin(), layer.end());
  return out;
}

std::vector<TabStop> effective_tabs(std::vector<TabStop> tabs) {
  std::erase_if(tabs, [](const TabStop& t) { return t.align == TabAlign::Clear; });
  // totalOrder on finite values: numeric order with −0 before +0.
  std::stable_sort(tabs.begin(), tabs.end(), [](const TabStop& a, const TabStop& b) {
    const float x = a.pos.value();
    const float y = b.pos.value();
    if (x != y) return x < y;
    return std::signbit(x) && !std::signbit(y);
  });
  return tabs;
}

bool Borders::any_visible() const {
  for (const auto* s : {&top, &left, &bottom, &right, &between, &inside_v}) {
    if (*s && (*s)->style != BorderStyle::None && (*s)->width.value() > 0) return true;
  }
  return false;
}

std::string_view display_name(Align a) { return ALIGN_NAMES[static_cast<std::size_t>(a)]; }

std::string to_string(const LineSpacing& l) {
  return std::string(RULE_NAMES[static_cast<std::size_t>(l.rule)]) + "(" + f32(l.value.value()) + ")";
}

std::string to_string(const TabStop& t) {
  return "TabStop { pos: " + f32(t.pos.value()) +
         ", align: " + std::string(TAB_ALIGN_NAMES[static_cast<std::size_t>(t.align)]) +
         ", leader: " + std::string(LEADER_NAMES[static_cast<std::size_t>(t.leader)]) + " }";
}

std::string to_string(const Borders& b) {
  return "Borders { top: " + side(b.top) + ", left: " + side(b.left) + ", bottom: " + side(b.bottom) +
         ", right: " + side(b.right) + ", between: " + side(b.between) + ", inside_v: " + side(b.inside_v) + " }";
}

std::string to_string(const NumRef& n) {
  return "NumRef { num: " + std::to_string(n.num) + ", level: " + std::to_string(n.level) + " }";
}

std::string to_string(const NumChange& n) {
  std::string out = "NumChange { rev: " + std::to_string(n.rev) + ", original: ";
  support::json::append_quoted(out, n.original);
  return out + " }";
}

}  // namespace paginex_doc::props

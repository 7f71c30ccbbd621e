// The character and paragraph formatting records, with the text-box anchor
// and the list reference (colours and text-box directions have files of
// their own). The two
// formatting records are stand-ins until the property subsystems replace
// them: they keep every member they were given (as JSON text, in key order)
// and read or set by name only the fields the document core uses. Both are
// one shared pointer wide, null when nothing is set, so a run costs little
// and copying formatting never copies its members.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "paginex/doc/color.hpp"
#include "paginex/doc/east_asian.hpp"
#include "paginex/doc/raw_object.hpp"

namespace paginex_doc::props {

// Vertical alignment ("top", "center", "bottom").
enum class VAlign : std::uint8_t { Top, Center, Bottom };

// A list reference: list instance id and level; list id 0 means no list.
struct NumRef {
  std::uint32_t num = 0;
  std::uint8_t level = 0;
  friend bool operator==(const NumRef&, const NumRef&) = default;
};

// Members of a formatting record, shared and immutable; null when empty.
// Members are kept sorted by key so that equal records compare member by
// member.
class Members {
 public:
  bool is_empty() const { return !p_; }
  const raw::Object* object() const { return p_.get(); }
  const std::string* find(std::string_view key) const { return p_ ? p_->find(key) : nullptr; }
  std::optional<std::string> string_at(std::string_view key) const { return p_ ? p_->string_at(key) : std::nullopt; }
  std::optional<std::uint32_t> u32_at(std::string_view key) const { return p_ ? p_->u32_at(key) : std::nullopt; }

  // Sets one member from its compact JSON text; absent (nullopt) erases it.
  void set(std::string_view key, std::optional<std::string> value);
  void set_string(std::string_view key, std::optional<std::string_view> v);
  // Every member of `patch` replaces or joins this record's.
  void overlay(const Members& patch);
  // Takes the members of `o` (sorted on the way in); an empty object clears.
  void assign(raw::Object o);
  // Shares the record of an equal, earlier one (readers intern).
  void share(std::shared_ptr<const raw::Object> p) { p_ = std::move(p); }
  const std::shared_ptr<const raw::Object>& shared() const { return p_; }

  friend bool operator==(const Members& a, const Members& b) {
    return a.p_ == b.p_ || (a.p_ && b.p_ && *a.p_ == *b.p_);
  }

 private:
  std::shared_ptr<const raw::Object> p_;
};

// Character formatting; every field optional, absent meaning inherited.
class CharProps : public Members {
 public:
  std::optional<std::string> style() const { return string_at("style"); }
  std::optional<std::string> font() const { return string_at("font"); }
  std::optional<std::string> sym_font() const { return string_at("symFont"); }
  std::optional<std::string> link() const { return string_at("link"); }
  std::optional<std::uint32_t> ins() const { return u32_at("ins"); }
  std::optional<std::uint32_t> del() const { return u32_at("del"); }
  bool has_fmt_change() const { return find("fmtChange") != nullptr; }

  void set_style(std::optional<std::string_view> v) { set_string("style", v); }
  void set_font(std::optional<std::string_view> v) { set_string("font", v); }
  void set_sym_font(std::optional<std::string_view> v) { set_string("symFont", v); }
  void set_link(std::optional<std::string_view> v) { set_string("link", v); }
  void set_ins(std::optional<std::uint32_t> v);
  void set_del(std::optional<std::uint32_t> v);
};

// Paragraph formatting; every field optional.
class ParaProps : public Members {
 public:
  std::optional<std::string> style() const { return string_at("style"); }
  // The list reference ("numbering": {"num", "level"}).
  std::optional<NumRef> num() const;

  void set_style(std::optional<std::string_view> v) { set_string("style", v); }
  void set_num(std::optional<NumRef> v);
};

}  // namespace paginex_doc::props

// The formatting records of the text model: the character record (its own
// file), the paragraph record, the text-box anchor and the list reference.
// The paragraph record is a stand-in until the paragraph-property subsystem
// replaces it: it keeps every member it was given (as JSON text, in key
// order) and reads or sets by name only the fields the document core uses.
// It is one shared pointer wide, null when nothing is set, so copying
// formatting never copies its members.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "paginex/doc/char_props.hpp"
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

// Members of a stand-in formatting record, shared and immutable; null when
// empty.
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

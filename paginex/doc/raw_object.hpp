// Records whose members the text model carries without interpreting them all
// (the stand-ins for property, style, numbering, section and drawing records
// until their own subsystems replace them): an object's members as compact
// JSON texts, in the order read or set. Typed helpers read and set the few
// members the document core works with. A member whose text is empty is a
// placeholder marking where a typed member of the owning record stands.
// Invariant: keys are unique; non-placeholder texts are compact, valid JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paginex_doc::raw {

struct Member {
  std::string key;
  std::string value;  // compact JSON text; empty: a typed member's place
};

class Object {
 public:
  Object() = default;
  // From compact JSON object text (trusted: a literal of the program).
  static Object parse(std::string_view compact_object);

  bool empty() const { return members_.empty(); }
  std::size_t size() const { return members_.size(); }
  const std::vector<Member>& members() const { return members_; }

  // The member's JSON text, or nullptr when absent (placeholders included).
  const std::string* find(std::string_view key) const;
  // Replaces the member's text in place, or appends the member.
  void set(std::string_view key, std::string value);
  // As set, but a new member goes to its place in key order (canonical
  // records, whose equality is then member by member).
  void set_sorted(std::string_view key, std::string value);
  bool erase(std::string_view key);
  void sort_by_key();

  // Typed reads: nothing when the member is absent, null or of another type.
  std::optional<std::string> string_at(std::string_view key) const;
  std::optional<std::uint32_t> u32_at(std::string_view key) const;
  std::optional<bool> bool_at(std::string_view key) const;
  // A number that is not finite cannot be held, so this is finite or nothing.
  std::optional<float> f32_at(std::string_view key) const;
  // The member's text when it is a JSON object.
  std::optional<Object> object_at(std::string_view key) const;

  // Typed writes.
  void set_string(std::string_view key, std::string_view v);
  void set_u32(std::string_view key, std::uint32_t v);
  void set_bool(std::string_view key, bool v);
  void set_null(std::string_view key);
  void set_object(std::string_view key, const Object& v);
  // Refuses (returns false, changes nothing) a number that is not finite:
  // written as null it would not read back where a number is required.
  [[nodiscard]] bool set_f32(std::string_view key, float v);

  // Compact JSON text of the whole object (placeholders left out).
  std::string to_compact() const;

  // By content: same keys in the same order, values equal as JSON values
  // (numbers as numbers).
  friend bool operator==(const Object& a, const Object& b);

 private:
  std::vector<Member> members_;
};

// Compact JSON text of a string, a number, a boolean.
std::string quoted(std::string_view s);

}  // namespace paginex_doc::raw

// The syntax tree of a formula: what the parser builds, the printer writes back
// and the evaluator computes. A node owns its children; text literals are shared
// between copies and never changed. Trees can be as deep as a formula is long, so
// copying, comparing, destroying, walking and mapping never recurse on depth.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tabulex/core/addr.hpp"
#include "tabulex/core/cell_error.hpp"

namespace tabulex_formula::ast {

using tabulex_core::value::CellError;

enum class TrimMode : uint8_t { Leading, Trailing, All };

struct UnOp {
  enum class Kind : uint8_t { Neg, Plus, Percent, Implicit, Spill, Trim };
  Kind kind = Kind::Neg;
  TrimMode trim = TrimMode::Leading;  // meaningful only for Trim

  static constexpr UnOp neg() { return {Kind::Neg}; }
  static constexpr UnOp plus() { return {Kind::Plus}; }
  static constexpr UnOp percent() { return {Kind::Percent}; }
  static constexpr UnOp implicit() { return {Kind::Implicit}; }
  static constexpr UnOp spill() { return {Kind::Spill}; }
  static constexpr UnOp trimmed(TrimMode m) { return {Kind::Trim, m}; }

  friend constexpr bool operator==(UnOp a, UnOp b) {
    return a.kind == b.kind && (a.kind != Kind::Trim || a.trim == b.trim);
  }
};

enum class BinOp : uint8_t { Add, Sub, Mul, Div, Pow, Concat, Eq, Ne, Lt, Gt, Le, Ge, Range, Union, Isect };

// The operator's text as the printer writes it (" " for intersection).
std::string_view binop_text(BinOp op);

// One corner of a reference; rows and columns are 0-based and within the sheet.
struct Anchor {
  uint32_t row = 0;
  uint32_t col = 0;
  bool row_abs = false;
  bool col_abs = false;
  friend constexpr bool operator==(const Anchor&, const Anchor&) = default;
};

// Which sheet a reference points into.
struct SheetSel {
  struct Current {
    friend bool operator==(const Current&, const Current&) = default;
  };
  struct Sheet {
    std::string name;  // as written, unquoted
    friend bool operator==(const Sheet&, const Sheet&) = default;
  };
  struct Span {
    std::string first;
    std::string last;
    friend bool operator==(const Span&, const Span&) = default;
  };
  std::variant<Current, Sheet, Span> v;

  static SheetSel current() { return {Current{}}; }
  static SheetSel sheet(std::string name) { return {Sheet{std::move(name)}}; }
  static SheetSel span(std::string first, std::string last) { return {Span{std::move(first), std::move(last)}}; }
  bool is_current() const { return v.index() == 0; }
  friend bool operator==(const SheetSel&, const SheetSel&) = default;
};

// The shape of a reference. Corners and row/column ends keep the order written.
struct RefKind {
  struct Cell {
    Anchor anchor;
    friend bool operator==(const Cell&, const Cell&) = default;
  };
  struct Range {
    Anchor first;
    Anchor second;
    friend bool operator==(const Range&, const Range&) = default;
  };
  // Whole rows or whole columns: two 0-based ends, in either order.
  struct Lines {
    uint32_t first = 0;
    uint32_t last = 0;
    bool first_abs = false;
    bool last_abs = false;
    friend bool operator==(const Lines&, const Lines&) = default;
  };
  struct Rows : Lines {};
  struct Cols : Lines {};
  std::variant<Cell, Range, Rows, Cols> v;

  // The cells covered; whole rows/columns span the sheet.
  tabulex_core::addr::RangeRef range() const;

  friend bool operator==(const RefKind&, const RefKind&) = default;
};

struct Reference {
  SheetSel sheet;
  RefKind kind;

  static Reference cell(SheetSel sheet, Anchor a) { return {std::move(sheet), {RefKind::Cell{a}}}; }
  static Reference range(SheetSel sheet, Anchor a, Anchor b) { return {std::move(sheet), {RefKind::Range{a, b}}}; }
  static Reference rows(SheetSel sheet, RefKind::Lines l) { return {std::move(sheet), {RefKind::Rows{l}}}; }
  static Reference cols(SheetSel sheet, RefKind::Lines l) { return {std::move(sheet), {RefKind::Cols{l}}}; }

  // The cells covered, ignoring the sheet; whole rows/columns span the sheet.
  tabulex_core::addr::RangeRef range() const { return kind.range(); }

  friend bool operator==(const Reference&, const Reference&) = default;
};

enum class StructItem : uint8_t { All, Data, Headers, Totals, ThisRow };

// "#All", "#Data", "#Headers", "#Totals", "#This Row".
std::string_view struct_item_text(StructItem item);

// A structured table reference; column names are kept unescaped.
struct StructRef {
  std::string table;
  std::vector<StructItem> items;
  std::optional<std::string> first_column;
  std::optional<std::string> last_column;  // only together with first_column
  friend bool operator==(const StructRef&, const StructRef&) = default;
};

struct Expr;

// Node contents, one type per kind. Children are owned.
struct Number {
  double value = 0;
};
struct Text {
  std::shared_ptr<const std::string> value;
};
struct Bool {
  bool value = false;
};
struct Error {
  CellError value = CellError::Ref;
};
struct Array {
  std::vector<std::vector<Expr>> rows;
};
struct Ref {
  Reference ref;
};
struct Name {
  std::string name;
};
struct Struct {
  StructRef ref;
};
struct Unary {
  UnOp op;
  std::unique_ptr<Expr> operand;
};
struct Binary {
  BinOp op = BinOp::Add;
  std::unique_ptr<Expr> left;
  std::unique_ptr<Expr> right;
};
struct Call {
  std::string name;
  std::vector<Expr> args;
};
struct Invoke {
  std::unique_ptr<Expr> callee;
  std::vector<Expr> args;
};
struct Missing {};
struct Paren {
  std::unique_ptr<Expr> inner;
};

struct Expr {
  // Declaration order is the variant index.
  enum class Kind : uint8_t {
    Number,
    Text,
    Bool,
    Error,
    Array,
    Ref,
    Name,
    Struct,
    Unary,
    Binary,
    Call,
    Invoke,
    Missing,
    Paren
  };
  using Node = std::variant<ast::Number, ast::Text, ast::Bool, ast::Error, ast::Array, ast::Ref, ast::Name, ast::Struct,
                            ast::Unary, ast::Binary, ast::Call, ast::Invoke, ast::Missing, ast::Paren>;
  Node node;

  Expr() : node(ast::Missing{}) {}
  template <class T>
  requires std::is_constructible_v<Node, T&&> &&(!std::is_same_v<std::remove_cvref_t<T>, Expr>)Expr(T&& n)
      : node(std::forward<T>(n)) {}  // NOLINT: implicit on purpose, Expr(Number{1})

  Expr(const Expr& other);
  // A moved-from node keeps its kind with emptied content (null children).
  Expr(Expr&& other) noexcept = default;
  Expr& operator=(const Expr& other);
  Expr& operator=(Expr&& other) noexcept;
  ~Expr();

  // Nodes come from a small per-thread free list: trees are built and
  // dropped node by node at a high rate when formulas are typed or read.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  Kind kind() const { return static_cast<Kind>(node.index()); }
  template <class T>
  const T* get() const {
    return std::get_if<T>(&node);
  }
  template <class T>
  T* get() {
    return std::get_if<T>(&node);
  }

  // Builders for the common shapes.
  static Expr number(double v) { return ast::Number{v}; }
  static Expr text(std::string s);
  static Expr boolean(bool b) { return ast::Bool{b}; }
  static Expr error(CellError e) { return ast::Error{e}; }
  static Expr ref(Reference r) { return ast::Ref{std::move(r)}; }
  static Expr name(std::string n) { return ast::Name{std::move(n)}; }
  static Expr unary(UnOp op, Expr&& operand);
  static Expr binary(BinOp op, Expr&& left, Expr&& right);
  static Expr call(std::string name, std::vector<Expr> args) { return ast::Call{std::move(name), std::move(args)}; }
  static Expr invoke(Expr&& callee, std::vector<Expr> args);
  static Expr paren(Expr&& inner);

  // Children in evaluation order: array elements row by row, the operand,
  // left then right, arguments, callee then arguments.
  template <class F>
  void for_each_child(F&& f) const;
  template <class F>
  void for_each_child(F&& f);
  bool has_children() const;

  // Rebuilds bottom-up: f sees every node once, children before parents, and
  // returns the node to put in its place.
  Expr map(const std::function<Expr(Expr)>& f) &&;
  // Pre-order visit: a node before its children.
  void walk(const std::function<void(const Expr&)>& f) const;
  // Names of all Call nodes in walk order, duplicates kept.
  std::vector<std::string> functions() const;
  // Every reference of a Ref node in walk order.
  std::vector<Reference> references() const;

  // Structural; numbers compare as floats, names and texts byte for byte.
  friend bool operator==(const Expr& a, const Expr& b);

 private:
  void release_children() noexcept;
};

template <class F>
void Expr::for_each_child(F&& f) const {
  switch (kind()) {
    case Kind::Array:
      for (const auto& row : std::get<ast::Array>(node).rows)
        for (const auto& e : row) f(e);
      break;
    case Kind::Unary:
      if (const auto& p = std::get<ast::Unary>(node).operand) f(*p);
      break;
    case Kind::Binary: {
      const auto& b = std::get<ast::Binary>(node);
      if (b.left) f(*b.left);
      if (b.right) f(*b.right);
      break;
    }
    case Kind::Call:
      for (const auto& e : std::get<ast::Call>(node).args) f(e);
      break;
    case Kind::Invoke: {
      const auto& inv = std::get<ast::Invoke>(node);
      if (inv.callee) f(*inv.callee);
      for (const auto& e : inv.args) f(e);
      break;
    }
    case Kind::Paren:
      if (const auto& p = std::get<ast::Paren>(node).inner) f(*p);
      break;
    default: break;
  }
}

template <class F>
void Expr::for_each_child(F&& f) {
  std::as_const(*this).for_each_child([&](const Expr& e) { f(const_cast<Expr&>(e)); });
}

}  // namespace tabulex_formula::ast

// Tree operations of the formula syntax tree. Every traversal keeps an explicit
// stack, and destruction recurses only to a fixed depth before it switches to
// an explicit stack, so a tree as deep as its formula is long is safe to copy,
// compare, map, walk and destroy on any thread's stack.
#include "tabulex/formula/ast.hpp"

#include <algorithm>
#include <utility>

#include "tabulex/formula/tree_walk.hpp"

namespace tabulex_formula::ast {

namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

// A node of the same kind and content whose children are empty placeholders of
// the same shape; the copier fills them in from its own stack.
Expr shallow_copy(const Expr& s) {
  return std::visit(
      Overloaded{
          [](const Array& a) -> Expr {
            Array out;
            out.rows.reserve(a.rows.size());
            for (const auto& row : a.rows) out.rows.emplace_back(row.size());
            return out;
          },
          [](const Unary& u) -> Expr {
            return Unary{u.op, u.operand ? std::make_unique<Expr>() : nullptr};
          },
          [](const Binary& b) -> Expr {
            return Binary{b.op, b.left ? std::make_unique<Expr>() : nullptr,
                          b.right ? std::make_unique<Expr>() : nullptr};
          },
          [](const Call& c) -> Expr {
            return Call{c.name, std::vector<Expr>(c.args.size())};
          },
          [](const Invoke& i) -> Expr {
            return Invoke{i.callee ? std::make_unique<Expr>() : nullptr, std::vector<Expr>(i.args.size())};
          },
          [](const Paren& p) -> Expr { return Paren{p.inner ? std::make_unique<Expr>() : nullptr}; },
          [](const auto& leaf) -> Expr { return leaf; },
      },
      s.node);
}

// Content of one node, children aside: what equality compares before it
// descends.
bool shallow_equal(const Expr& a, const Expr& b) {
  if (a.kind() != b.kind()) return false;
  return std::visit(Overloaded{
                        [&](const Number& x) { return x.value == b.get<Number>()->value; },
                        [&](const Text& x) {
                          const auto& y = b.get<Text>()->value;
                          if (x.value == y) return true;
                          if (!x.value || !y) return false;
                          return *x.value == *y;
                        },
                        [&](const Bool& x) { return x.value == b.get<Bool>()->value; },
                        [&](const Error& x) { return x.value == b.get<Error>()->value; },
                        [&](const Array& x) {
                          const auto& y = b.get<Array>()->rows;
                          if (x.rows.size() != y.size()) return false;
                          for (size_t i = 0; i < y.size(); ++i)
                            if (x.rows[i].size() != y[i].size()) return false;
                          return true;
                        },
                        [&](const Ref& x) { return x.ref == b.get<Ref>()->ref; },
                        [&](const Name& x) { return x.name == b.get<Name>()->name; },
                        [&](const Struct& x) { return x.ref == b.get<Struct>()->ref; },
                        [&](const Unary& x) {
                          const auto* y = b.get<Unary>();
                          return x.op == y->op && !x.operand == !y->operand;
                        },
                        [&](const Binary& x) {
                          const auto* y = b.get<Binary>();
                          return x.op == y->op && !x.left == !y->left && !x.right == !y->right;
                        },
                        [&](const Call& x) {
                          const auto* y = b.get<Call>();
                          return x.name == y->name && x.args.size() == y->args.size();
                        },
                        [&](const Invoke& x) {
                          const auto* y = b.get<Invoke>();
                          return !x.callee == !y->callee && x.args.size() == y->args.size();
                        },
                        [](const Missing&) { return true; },
                        [&](const Paren& x) { return !x.inner == !b.get<Paren>()->inner; },
                    },
                    a.node);
}

// f(source child, copied child) for each child of a node and of its shallow
// copy, which has the same shape.
template <class F>
void for_each_child_pair(const Expr& src, Expr& dst, F&& f) {
  switch (src.kind()) {
    case Expr::Kind::Array: {
      const auto& a = std::get<Array>(src.node).rows;
      auto& b = std::get<Array>(dst.node).rows;
      for (size_t r = 0; r < a.size(); ++r)
        for (size_t c = 0; c < a[r].size(); ++c) f(a[r][c], b[r][c]);
      break;
    }
    case Expr::Kind::Unary:
      if (const auto& p = std::get<Unary>(src.node).operand) f(*p, *std::get<Unary>(dst.node).operand);
      break;
    case Expr::Kind::Binary: {
      const auto& a = std::get<Binary>(src.node);
      auto& b = std::get<Binary>(dst.node);
      if (a.left) f(*a.left, *b.left);
      if (a.right) f(*a.right, *b.right);
      break;
    }
    case Expr::Kind::Call: {
      const auto& a = std::get<Call>(src.node).args;
      auto& b = std::get<Call>(dst.node).args;
      for (size_t i = 0; i < a.size(); ++i) f(a[i], b[i]);
      break;
    }
    case Expr::Kind::Invoke: {
      const auto& a = std::get<Invoke>(src.node);
      auto& b = std::get<Invoke>(dst.node);
      if (a.callee) f(*a.callee, *b.callee);
      for (size_t i = 0; i < a.args.size(); ++i) f(a.args[i], b.args[i]);
      break;
    }
    case Expr::Kind::Paren:
      if (const auto& p = std::get<Paren>(src.node).inner) f(*p, *std::get<Paren>(dst.node).inner);
      break;
    default: break;
  }
}

template <class E>
void children_of(E& e, std::vector<E*>& out) {
  e.for_each_child([&](E& c) { out.push_back(&c); });
}

// The free list of node-sized blocks. The state is trivially destructible so
// it stays usable to the end of the thread; the guard returns the blocks when
// the thread ends and closes the list, after which blocks go straight back to
// the allocator. Sanitizer builds skip the list so every node stays checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOL_NODES = false;
#else
constexpr bool POOL_NODES = true;
#endif
constexpr uint32_t MAX_POOLED_NODES = 1024;

struct NodePool {
  void* head;
  uint32_t count;
  bool closed;
};
thread_local NodePool node_pool{};

struct NodePoolGuard {
  ~NodePoolGuard() {
    node_pool.closed = true;
    while (node_pool.head) {
      void* next = *static_cast<void**>(node_pool.head);
      ::operator delete(node_pool.head);
      node_pool.head = next;
    }
    node_pool.count = 0;
  }
};
thread_local NodePoolGuard node_pool_guard;

// Destruction recurses through unique_ptr and vector members; past this depth
// the rest of the tree is taken apart with an explicit stack instead.
constexpr int RECURSIVE_RELEASE_DEPTH = 128;
thread_local int release_depth = 0;

}  // namespace

std::string_view binop_text(BinOp op) {
  static constexpr std::string_view TEXT[] = {"+", "-", "*",  "/",  "^", "&", "=", "<>",
                                              "<", ">", "<=", ">=", ":", ",", " "};
  return TEXT[static_cast<size_t>(op)];
}

std::string_view struct_item_text(StructItem item) {
  static constexpr std::string_view TEXT[] = {"#All", "#Data", "#Headers", "#Totals", "#This Row"};
  return TEXT[static_cast<size_t>(item)];
}

tabulex_core::addr::RangeRef RefKind::range() const {
  using tabulex_core::addr::CellRef;
  using tabulex_core::addr::RangeRef;
  return std::visit(
      Overloaded{
          [](const RefKind::Cell& c) {
            return RangeRef::cell(CellRef{c.anchor.row, c.anchor.col});
          },
          [](const RefKind::Range& r) {
            return RangeRef(CellRef{r.first.row, r.first.col}, CellRef{r.second.row, r.second.col});
          },
          [](const RefKind::Rows& r) { return RangeRef::rows(std::min(r.first, r.last), std::max(r.first, r.last)); },
          [](const RefKind::Cols& c) { return RangeRef::cols(std::min(c.first, c.last), std::max(c.first, c.last)); },
      },
      v);
}

void* Expr::operator new(std::size_t size) {
  if (POOL_NODES && size == sizeof(Expr) && node_pool.head) {
    void* block = node_pool.head;
    node_pool.head = *static_cast<void**>(block);
    --node_pool.count;
    return block;
  }
  return ::operator new(size);
}

void Expr::operator delete(void* p, std::size_t size) noexcept {
  if (POOL_NODES && size == sizeof(Expr) && !node_pool.closed && node_pool.count < MAX_POOLED_NODES) {
    (void)&node_pool_guard;  // registers the end-of-thread release
    *static_cast<void**>(p) = node_pool.head;
    node_pool.head = p;
    ++node_pool.count;
    return;
  }
  ::operator delete(p);
}

Expr Expr::text(std::string s) { return Text{std::make_shared<const std::string>(std::move(s))}; }

Expr Expr::unary(UnOp op, Expr&& operand) { return Unary{op, std::make_unique<Expr>(std::move(operand))}; }

Expr Expr::binary(BinOp op, Expr&& left, Expr&& right) {
  return Binary{op, std::make_unique<Expr>(std::move(left)), std::make_unique<Expr>(std::move(right))};
}

Expr Expr::invoke(Expr&& callee, std::vector<Expr> args) {
  return Invoke{std::make_unique<Expr>(std::move(callee)), std::move(args)};
}

Expr Expr::paren(Expr&& inner) { return Paren{std::make_unique<Expr>(std::move(inner))}; }

bool Expr::has_children() const {
  switch (kind()) {
    case Kind::Array: return !std::get<Array>(node).rows.empty();
    // Moved-from nodes have null children and take the cheap path.
    case Kind::Unary: return std::get<Unary>(node).operand != nullptr;
    case Kind::Binary: {
      const auto& b = std::get<Binary>(node);
      return b.left || b.right;
    }
    case Kind::Invoke: {
      const auto& i = std::get<Invoke>(node);
      return i.callee || !i.args.empty();
    }
    case Kind::Paren: return std::get<Paren>(node).inner != nullptr;
    case Kind::Call: return !std::get<Call>(node).args.empty();
    default: return false;
  }
}

Expr::Expr(const Expr& other) : node(Missing{}) {
  // A plain pair, so the stack's inline array is left uninitialised.
  struct Copying {
    const Expr* src;
    Expr* dst;
  };
  NodeStack<Copying> stack;
  stack.push({&other, this});
  while (!stack.empty()) {
    auto [src, dst] = stack.pop();
    dst->node = shallow_copy(*src).node;
    for_each_child_pair(*src, *dst, [&](const Expr& s, Expr& d) { stack.push({&s, &d}); });
  }
}

Expr& Expr::operator=(const Expr& other) {
  if (this != &other) *this = Expr(other);
  return *this;
}

Expr& Expr::operator=(Expr&& other) noexcept {
  if (this == &other) return *this;
  // Take the content out first: `other` may live inside the node replaced here.
  Node taken = std::move(other.node);
  other.node.emplace<Missing>();
  node = std::move(taken);
  return *this;
}

Expr::~Expr() {
  if (has_children()) release_children();
}

void Expr::release_children() noexcept {
  if (release_depth < RECURSIVE_RELEASE_DEPTH) {
    ++release_depth;
    node.emplace<Missing>();
    --release_depth;
    return;
  }
  // Deep tree: move every descendant's content onto a stack so each node dies
  // with only emptied children below it.
  std::vector<Expr> stack;
  for_each_child([&](Expr& c) { stack.push_back(std::move(c)); });
  node.emplace<Missing>();
  while (!stack.empty()) {
    Expr e = std::move(stack.back());
    stack.pop_back();
    e.for_each_child([&](Expr& c) { stack.push_back(std::move(c)); });
    e.node.emplace<Missing>();  // drops only emptied placeholders
  }
}

bool operator==(const Expr& a, const Expr& b) {
  std::vector<std::pair<const Expr*, const Expr*>> stack{{&a, &b}};
  std::vector<const Expr*> xs;
  std::vector<const Expr*> ys;
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    if (!shallow_equal(*x, *y)) return false;
    xs.clear();
    ys.clear();
    children_of(*x, xs);
    children_of(*y, ys);
    for (size_t i = 0; i < xs.size(); ++i) stack.emplace_back(xs[i], ys[i]);
  }
  return true;
}

Expr Expr::map(const std::function<Expr(Expr)>& f) && {
  Expr root = std::move(*this);
  struct Frame {
    Expr* node;
    bool expanded;
  };
  std::vector<Frame> stack{{&root, false}};
  while (!stack.empty()) {
    if (!stack.back().expanded) {
      stack.back().expanded = true;
      Expr* n = stack.back().node;
      const size_t first = stack.size();
      n->for_each_child([&](Expr& c) { stack.push_back({&c, false}); });
      std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(first), stack.end());
      continue;
    }
    Expr* n = stack.back().node;
    stack.pop_back();
    *n = f(std::move(*n));
  }
  return root;
}

void Expr::walk(const std::function<void(const Expr&)>& f) const {
  std::vector<const Expr*> stack{this};
  while (!stack.empty()) {
    const Expr* n = stack.back();
    stack.pop_back();
    f(*n);
    const size_t first = stack.size();
    n->for_each_child([&](const Expr& c) { stack.push_back(&c); });
    std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(first), stack.end());
  }
}

std::vector<std::string> Expr::functions() const {
  std::vector<std::string> out;
  walk([&](const Expr& e) {
    if (const auto* c = e.get<Call>()) out.push_back(c->name);
  });
  return out;
}

std::vector<Reference> Expr::references() const {
  std::vector<Reference> out;
  walk([&](const Expr& e) {
    if (const auto* r = e.get<Ref>()) out.push_back(r->ref);
  });
  return out;
}

}  // namespace tabulex_formula::ast

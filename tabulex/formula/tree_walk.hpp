// Explicit-stack walks over one syntax tree for the hot paths (copying,
// adjusting, summarising references): the pending nodes sit in a fixed inline
// array and only trees wider or deeper than it spill onto the heap, so most
// walks allocate nothing and none recurses.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "tabulex/formula/ast.hpp"

namespace tabulex_formula::ast {

template <class T>
class NodeStack {
 public:
  void push(T item) {
    if (n_ < small_.size())
      small_[n_++] = item;
    else
      more_.push_back(item);
  }
  T pop() {
    if (!more_.empty()) {
      T item = more_.back();
      more_.pop_back();
      return item;
    }
    return small_[--n_];
  }
  bool empty() const { return n_ == 0 && more_.empty(); }

 private:
  std::array<T, 32> small_;  // only the first n_ are live; T is best trivial
  std::size_t n_ = 0;
  std::vector<T> more_;
};

// Calls f(node, reference) for every Ref node of the tree, in no particular
// order; f may replace the node it is given (a Ref has no children). E is
// Expr or const Expr.
template <class E, class F>
void for_each_ref(E& root, F&& f) {
  NodeStack<E*> stack;
  stack.push(&root);
  while (!stack.empty()) {
    E* n = stack.pop();
    if (auto* r = n->template get<Ref>()) {
      f(*n, r->ref);
      continue;
    }
    n->for_each_child([&](E& c) { stack.push(&c); });
  }
}

}  // namespace tabulex_formula::ast

// The searches of the lookup functions. The approximate searches look only at
// keys of the lookup value's kind; the partition-point searches probe in one
// fixed order, so that their answers on unsorted keys are reproducible.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "tabulex/core/cell_error.hpp"
#include "tabulex/core/compare.hpp"
#include "tabulex/functions/dynamic/dynamic.hpp"
#include "tabulex/functions/criteria/criterion.hpp"
#include "tabulex/functions/lookup/lookup.hpp"

namespace tabulex_functions::lookups {
namespace {

using tabulex_core::value::compare;
using tabulex_core::value::Ordering;

bool searchable(const Value& v) { return v.is_number() || v.is_text() || v.is_bool(); }

bool wild(const Value& v) { return v.is_text() && criteria::has_wildcards(v.as_text()); }

// The partition point of `keys` under `pred`, by halving from the front.
template <class Pred>
size_t partition_point(const Keys& keys, Pred pred) {
  const size_t n = keys.size();
  if (n == 0) return 0;
  size_t size = n, base = 0;
  while (size > 1) {
    const size_t half = size / 2;
    const size_t mid = base + half;
    if (pred(keys[mid])) base = mid;
    size -= half;
  }
  return pred(keys[base]) ? base + 1 : base;
}

std::optional<size_t> exact_pass(const Value& value, const Keys& keys, bool wildcards, bool backward) {
  const size_t n = keys.size();
  for (size_t k = 0; k < n; ++k) {
    const size_t i = backward ? n - 1 - k : k;
    if (criteria::lookup_equal(value, keys[i], wildcards)) return i;
  }
  return std::nullopt;
}

// The hash-index key of a value: equal exactly when `lookup_equal` without
// wildcards says so (numbers by their 15-digit rounding, texts case-folded).
std::string index_key(const Value& v) {
  std::string k(1, static_cast<char>(v.kind()));
  switch (v.kind()) {
    case Value::Kind::Number: {
      double x = util::sig15(v.as_number());
      if (x == 0) x = 0;
      char bytes[sizeof x];
      std::memcpy(bytes, &x, sizeof x);
      k.append(bytes, sizeof x);
      break;
    }
    case Value::Kind::Text: k += dynamic::fold(v.as_text()); break;
    case Value::Kind::Bool: k += v.as_bool() ? '1' : '0'; break;
    case Value::Kind::Error: k += std::to_string(tabulex_core::value::error_type_number(v.as_error())); break;
    default: break;
  }
  return k;
}

// Recent exact searches on this thread. An entry names its array weakly, so
// it neither keeps the array alive nor can mistake a new array for a freed one.
struct SearchIndex {
  std::weak_ptr<const Array> owner;
  const Value* base = nullptr;
  size_t n = 0, stride = 0;
  std::unique_ptr<std::unordered_map<std::string, size_t>> first;  // built on the second search
};

constexpr size_t KEPT_INDEXES = 4;
thread_local std::vector<SearchIndex> recent;

}  // namespace

std::optional<size_t> find_exact_in(const Value& value, const std::shared_ptr<const Array>& owner, const Keys& keys) {
  // Numbers that are not finite never equal anything; wildcard texts scan.
  if (wild(value) || value.is_array() || keys.size() < 64) return find_exact(value, keys);
  auto same = [&](const SearchIndex& s) {
    return s.base == keys.base() && s.n == keys.size() && s.stride == keys.stride() && s.owner.lock() == owner;
  };
  auto it = std::find_if(recent.begin(), recent.end(), same);
  if (it == recent.end()) {
    std::erase_if(recent, [](const SearchIndex& s) { return s.owner.expired(); });
    if (recent.size() >= KEPT_INDEXES) recent.erase(recent.begin());
    recent.push_back(SearchIndex{owner, keys.base(), keys.size(), keys.stride(), nullptr});
    return find_exact(value, keys);
  }
  if (!it->first) {
    auto index = std::make_unique<std::unordered_map<std::string, size_t>>();
    index->reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) index->try_emplace(index_key(keys[i]), i);
    it->first = std::move(index);
  }
  auto hit = it->first->find(index_key(value));
  if (hit == it->first->end()) return std::nullopt;
  return hit->second;
}

Keys column(const Array& a, size_t c) { return Keys(a.data().data() + c, a.rows(), a.cols()); }
Keys row(const Array& a, size_t r) { return Keys(a.data().data() + r * a.cols(), a.cols(), 1); }
Keys cells(const Array& a) { return Keys(a.data().data(), a.data().size(), 1); }

std::optional<size_t> find_exact(const Value& value, const Keys& keys) {
  const bool w = wild(value);
  // Numbers are the common case; test kinds before the tolerant comparison.
  if (value.is_number()) {
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i].is_number() && criteria::lookup_equal(value, keys[i], false)) return i;
    return std::nullopt;
  }
  return exact_pass(value, keys, w, false);
}

std::optional<size_t> bsearch_last(const Value& value, const Keys& keys, bool descending) {
  const size_t n = keys.size();
  if (n == 0 || !searchable(value)) return std::nullopt;
  const Value::Kind kind = value.kind();
  size_t lo = 0, hi = n - 1;
  std::optional<size_t> best;
  while (true) {
    const size_t mid = lo + (hi - lo) / 2;
    std::optional<size_t> found;
    for (size_t j = mid + 1; j-- > lo;) {
      if (keys[j].kind() == kind) {
        found = j;
        break;
      }
    }
    if (!found) {
      if (mid >= hi) break;
      lo = mid + 1;
      continue;
    }
    size_t i = *found;
    const Ordering o = compare(keys[i], value);
    if (o == Ordering::Equal) {
      while (i + 1 < n && keys[i + 1].kind() == kind && compare(keys[i + 1], value) == Ordering::Equal) ++i;
      return i;
    }
    if (o == (descending ? Ordering::Greater : Ordering::Less)) {
      best = i;
      if (hi < mid + 1) return i;
      lo = mid + 1;
    } else {
      if (i == 0) break;
      hi = i - 1;
      if (hi < lo) break;
    }
  }
  return best;
}

size_t bsearch_first(const Value& value, const Keys& keys, bool descending) {
  const Ordering before = descending ? Ordering::Greater : Ordering::Less;
  return partition_point(keys, [&](const Value& k) { return !k.is_empty() && compare(k, value) == before; });
}

size_t bsearch_upto(const Value& value, const Keys& keys, bool descending) {
  const Ordering past = descending ? Ordering::Less : Ordering::Greater;
  return partition_point(keys, [&](const Value& k) { return !k.is_empty() && compare(k, value) != past; });
}

Res<std::optional<size_t>> xsearch(const Value& value, const Keys& keys, int64_t match_mode, int64_t search_mode,
                                   const std::shared_ptr<const Array>& owner) {
  if (match_mode < -1 || match_mode > 2) return Err(CellError::Value);
  if (search_mode != 1 && search_mode != -1 && search_mode != 2 && search_mode != -2) return Err(CellError::Value);
  const size_t n = keys.size();
  if (search_mode == 2 || search_mode == -2) {
    const bool desc = search_mode == -2;
    auto inside = [&](size_t p) { return p < n ? std::optional<size_t>(p) : std::nullopt; };
    if (match_mode == 0 || match_mode == 2) {
      const size_t p = bsearch_first(value, keys, desc);
      if (p < n && !keys[p].is_empty() && compare(keys[p], value) == Ordering::Equal) return p;
      return std::nullopt;
    }
    // Next smaller ascending and next larger descending count the keys up
    // to the value; the other two take the first key past it.
    if ((match_mode == -1) != desc) {
      const size_t p = bsearch_upto(value, keys, desc);
      return p > 0 ? std::optional<size_t>(p - 1) : std::nullopt;
    }
    return inside(bsearch_first(value, keys, desc));
  }
  const bool backward = search_mode == -1;
  const bool wildcards = match_mode == 2 && wild(value);
  // Without wildcards the forward exact pass is find_exact, indexed when repeated.
  if (owner && !backward && !wild(value)) {
    if (auto hit = find_exact_in(value, owner, keys)) return hit;
  } else if (auto hit = exact_pass(value, keys, wildcards, backward)) {
    return hit;
  }
  if (match_mode == 0 || match_mode == 2 || !searchable(value)) return std::nullopt;
  const Ordering side = match_mode == -1 ? Ordering::Less : Ordering::Greater;
  std::optional<size_t> best;
  for (size_t k = 0; k < n; ++k) {
    const size_t i = backward ? n - 1 - k : k;
    const Value& key = keys[i];
    if (key.kind() != value.kind() || compare(key, value) != side) continue;
    // Closer to the value means on the far side of the current best.
    if (!best || compare(key, keys[*best]) == tabulex_core::value::reverse(side)) best = i;
  }
  return best;
}

}  // namespace tabulex_functions::lookups

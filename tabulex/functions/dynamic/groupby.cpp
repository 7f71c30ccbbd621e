// GROUPBY and PIVOTBY. Rows are grouped by hashing their row keys once; every
// group, row total and column total keeps its own list of row indexes, so no
// aggregate scans rows outside its group and the totals cost one pass each.
#include <unordered_map>

#include "tabulex/core/value_sort.hpp"
#include "tabulex/functions/dynamic/group.hpp"

namespace tabulex_functions::dynamic {
namespace {

const Value TOTAL = Value::text("Total");

std::span<const Value> key_row(const Array& a, uint64_t r) {
  return std::span<const Value>(a.data()).subspan(r * a.cols(), a.cols());
}

// The distinct keys of a field array over the included rows: for each group
// its first row and its member rows, in first-occurrence order.
struct Groups {
  std::vector<uint64_t> first;                 // a row holding the group's key as first written
  std::vector<std::vector<uint64_t>> members;  // ascending
  std::vector<uint64_t> of_row;                // group of each included row, by position in `rows`
};

Groups group_rows(const Array& fields, std::span<const uint64_t> rows) {
  Groups g;
  std::unordered_map<std::string, uint64_t> ids;
  ids.reserve(rows.size());
  g.of_row.reserve(rows.size());
  for (uint64_t r : rows) {
    auto [it, fresh] = ids.try_emplace(row_key(key_row(fields, r)), g.first.size());
    if (fresh) {
      g.first.push_back(r);
      g.members.emplace_back();
    }
    g.members[it->second].push_back(r);
    g.of_row.push_back(it->second);
  }
  return g;
}

// The order of the groups: by column |s| - 1 in direction s and then every
// column ascending, or every column ascending when s is 0 or too large.
std::vector<uint64_t> distinct_order(const Array& fields, const Groups& g, int64_t s) {
  const uint64_t n = fields.cols();
  const uint64_t count = g.first.size();
  const uint64_t by = static_cast<uint64_t>(s < 0 ? -s : s);
  const bool lead = s != 0 && by <= n;
  const uint64_t width = n + (lead ? 1 : 0);
  std::vector<SortKey> keys;
  keys.reserve(count * width);
  std::vector<int64_t> dirs;
  if (lead) dirs.push_back(s);
  dirs.insert(dirs.end(), n, 1);
  for (uint64_t i = 0; i < count; ++i) {
    const auto row = key_row(fields, g.first[i]);
    if (lead) keys.push_back(sort_key(row[by - 1]));
    for (const Value& v : row) keys.push_back(sort_key(v));
  }
  std::vector<uint64_t> order(count);
  for (uint64_t i = 0; i < count; ++i) order[i] = i;
  const std::span<const SortKey> all(keys);
  tabulex_core::value::stable_merge_sort(std::span<uint64_t>(order), [&](uint64_t a, uint64_t b) {
    return cmp_sort_keys(all.subspan(a * width, width), all.subspan(b * width, width), dirs);
  });
  return order;
}

Res<ArrayPtr> read_array(Args args, size_t i) { return array_arg(i < args.size() ? args[i].value : Value()); }

Res<Value> groupby(Args args) {
  auto fields = read_array(args, 0);
  if (!fields) return Err(fields.error());
  auto values = read_array(args, 1);
  if (!values) return Err(values.error());
  auto agg = parse_agg(args[2].value);
  if (!agg) return Err(agg.error());
  auto headers = opt_count(args, 3);
  if (!headers) return Err(headers.error());
  auto depth = opt_count(args, 4);
  if (!depth) return Err(depth.error());
  auto sort = opt_count(args, 5);
  if (!sort) return Err(sort.error());
  auto filter = opt_arr(args, 6);
  if (!filter) return Err(filter.error());
  const ArrayPtr field_list[] = {*fields};
  auto prep = prepare(field_list, **values, *headers, *filter);
  if (!prep) return Err(prep.error());
  const Array& f = **fields;
  const Array& vals = **values;
  const int64_t total_depth = depth->value_or(1), sort_order = sort->value_or(1);
  const uint64_t rk = f.cols(), vc = vals.cols();
  const uint64_t by = static_cast<uint64_t>(sort_order < 0 ? -sort_order : sort_order);
  const Groups g = group_rows(f, prep->rows);
  const std::vector<uint64_t> order = distinct_order(f, g, by <= rk ? sort_order : 0);
  Lines data;
  data.reserve(order.size());
  for (uint64_t gi : order) {
    const auto key = key_row(f, g.first[gi]);
    Line line(key.begin(), key.end());
    for (uint64_t j = 0; j < vc; ++j) line.push_back(aggregate(*agg, vals, j, g.members[gi]));
    data.push_back(std::move(line));
  }
  if (by > rk) {
    // Sorting by a values column: its aggregates are the keys.
    std::vector<SortKey> keys;
    keys.reserve(data.size());
    for (const Line& l : data) keys.push_back(sort_key(by - 1 < l.size() ? l[by - 1] : Value()));
    std::vector<uint64_t> idx(data.size());
    for (uint64_t i = 0; i < idx.size(); ++i) idx[i] = i;
    const int64_t dirs[] = {sort_order};
    tabulex_core::value::stable_merge_sort(std::span<uint64_t>(idx), [&](uint64_t a, uint64_t b) {
      return cmp_sort_keys(std::span(&keys[a], 1), std::span(&keys[b], 1), dirs);
    });
    Lines sorted;
    sorted.reserve(data.size());
    for (uint64_t i : idx) sorted.push_back(std::move(data[i]));
    data = std::move(sorted);
  }
  Line total{TOTAL};
  total.resize(std::max<uint64_t>(rk, 1));
  for (uint64_t j = 0; j < vc; ++j) total.push_back(aggregate(*agg, vals, j, prep->rows));
  Lines out;
  out.reserve(data.size() + 2);
  if (prep->show) {
    Line head(prep->headers);
    head.insert(head.end(), prep->value_headers.begin(), prep->value_headers.end());
    out.push_back(std::move(head));
  }
  if (total_depth < 0) out.push_back(total);
  for (Line& l : data) out.push_back(std::move(l));
  if (total_depth > 0) out.push_back(std::move(total));
  return from_rows(std::move(out), Value());
}

// a * b, or nothing past the cell cap.
std::optional<uint64_t> within_cap(uint64_t a, uint64_t b) {
  if (b != 0 && a > MAX_CELLS / b) return std::nullopt;
  return a * b;
}

Res<Value> pivotby(Args args) {
  auto rows_f = read_array(args, 0);
  if (!rows_f) return Err(rows_f.error());
  auto cols_f = read_array(args, 1);
  if (!cols_f) return Err(cols_f.error());
  auto values = read_array(args, 2);
  if (!values) return Err(values.error());
  auto agg = parse_agg(args[3].value);
  if (!agg) return Err(agg.error());
  std::optional<int64_t> opts[5];
  for (size_t i = 0; i < 5; ++i) {
    auto o = opt_count(args, 4 + i);
    if (!o) return Err(o.error());
    opts[i] = *o;
  }
  auto filter = opt_arr(args, 9);
  if (!filter) return Err(filter.error());
  const ArrayPtr field_list[] = {*rows_f, *cols_f};
  auto prep = prepare(field_list, **values, opts[0], *filter);
  if (!prep) return Err(prep.error());
  const Array& rf = **rows_f;
  const Array& cf = **cols_f;
  const Array& vals = **values;
  const int64_t row_depth = opts[1].value_or(1), row_sort = opts[2].value_or(1);
  const int64_t col_depth = opts[3].value_or(1), col_sort = opts[4].value_or(1);
  const uint64_t rk = rf.cols(), ck = cf.cols(), vc = vals.cols();
  auto fits = [](int64_t s, uint64_t n) { return static_cast<uint64_t>(s < 0 ? -s : s) <= n ? s : 0; };
  const Groups rg = group_rows(rf, prep->rows);
  const Groups cg = group_rows(cf, prep->rows);
  const std::vector<uint64_t> row_order = distinct_order(rf, rg, fits(row_sort, rk));
  const std::vector<uint64_t> col_order = distinct_order(cf, cg, fits(col_sort, ck));
  // Column entries: a column group, or the total column (none).
  std::vector<std::optional<uint64_t>> entries;
  if (col_depth < 0) entries.emplace_back();
  for (uint64_t c : col_order) entries.emplace_back(c);
  if (col_depth > 0) entries.emplace_back();
  const bool value_head = vc >= 2 || prep->show;
  const uint64_t out_rows = ck + (value_head ? 1 : 0) + row_order.size() + (row_depth != 0 ? 1 : 0);
  const auto span = within_cap(vc, entries.size());
  const auto out_cols = span ? std::optional<uint64_t>(*span + rk) : std::nullopt;
  if (!out_cols || !within_cap(out_rows, *out_cols)) return Err(CellError::Num);
  // The cell map: the rows of each (row group, column group) pair.
  const uint64_t ncols = cg.first.size();
  std::unordered_map<uint64_t, std::vector<uint64_t>> cells;
  for (size_t i = 0; i < prep->rows.size(); ++i) cells[rg.of_row[i] * ncols + cg.of_row[i]].push_back(prep->rows[i]);
  static const std::vector<uint64_t> NONE;
  auto members = [&](std::optional<uint64_t> rgi, std::optional<uint64_t> cgi) -> const std::vector<uint64_t>& {
    if (rgi && cgi) {
      auto it = cells.find(*rgi * ncols + *cgi);
      return it == cells.end() ? NONE : it->second;
    }
    if (rgi) return rg.members[*rgi];
    if (cgi) return cg.members[*cgi];
    return prep->rows;
  };
  Lines out;
  out.reserve(out_rows);
  for (uint64_t c = 0; c < ck; ++c) {
    Line line(rk);
    for (const auto& e : entries) {
      const Value label = e ? key_row(cf, cg.first[*e])[c] : (c == 0 ? TOTAL : Value());
      line.insert(line.end(), vc, label);
    }
    out.push_back(std::move(line));
  }
  if (value_head) {
    Line line;
    for (uint64_t c = 0; c < rk; ++c) line.push_back(prep->show ? prep->headers[c] : Value());
    for (size_t e = 0; e < entries.size(); ++e)
      line.insert(line.end(), prep->value_headers.begin(), prep->value_headers.end());
    out.push_back(std::move(line));
  }
  auto data_row = [&](std::optional<uint64_t> rgi) {
    Line line;
    if (rgi) {
      const auto key = key_row(rf, rg.first[*rgi]);
      line.assign(key.begin(), key.end());
    } else {
      line.push_back(TOTAL);
      line.resize(std::max<uint64_t>(rk, 1));
    }
    for (const auto& e : entries) {
      const auto& rows = members(rgi, e);
      if (rows.empty()) {
        line.insert(line.end(), vc, Value());
        continue;
      }
      for (uint64_t j = 0; j < vc; ++j) line.push_back(aggregate(*agg, vals, j, rows));
    }
    return line;
  };
  if (row_depth < 0) out.push_back(data_row(std::nullopt));
  for (uint64_t r : row_order) out.push_back(data_row(r));
  if (row_depth > 0) out.push_back(data_row(std::nullopt));
  return from_rows(std::move(out), Value());
}

}  // namespace

Value fn_groupby(Args args, Ctx&) { return util::finish(groupby(args)); }
Value fn_pivotby(Args args, Ctx&) { return util::finish(pivotby(args)); }

}  // namespace tabulex_functions::dynamic

// Speed of the JSON record layer on a workbook-sized file: one sheet of
// 100,000 rows x 10 columns (40 % text) as a map from cell address text to
// {"value": {"t", "v"}, "style"} records, about 230 MB pretty-printed.
// Measures, in one run, our read into records against Python's json.load
// and our write against Python's json.dump(indent=2), and checks that both
// writers produce the same bytes. Usage: json_bench [dir] (default /tmp).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "support/json/adjacent.hpp"
#include "support/json/json.hpp"

namespace bench {

// A cell value of the shape the model writes: "t" names the kind, "v" holds
// the content (absent for Empty).
struct Value {
  enum class Kind : unsigned char { Empty, Number, Text, Bool } kind = Kind::Empty;
  double number = 0;
  bool boolean = false;
  std::string text;
};

struct Cell {
  Value value;
  std::uint32_t style = 0;
};

struct Sheet {
  std::string name;
  std::map<std::string, Cell> cells;
};

struct Book {
  std::vector<Sheet> sheets;
};

constexpr auto json_record(const Cell*) {
  using support::json::field;
  return support::json::record<Cell>("Cell", field("value", &Cell::value), field("style", &Cell::style));
}
constexpr auto json_record(const Sheet*) {
  using support::json::field;
  return support::json::record<Sheet>("Sheet", field("name", &Sheet::name), field("cells", &Sheet::cells));
}
constexpr auto json_record(const Book*) {
  using support::json::field;
  return support::json::record<Book>("Book", field("sheets", &Book::sheets));
}

}  // namespace bench

template <>
struct support::json::Codec<bench::Value> {
  static constexpr std::string_view NAMES[] = {"Empty", "Number", "Text", "Bool"};
  using Kind = bench::Value::Kind;

  static void write(Writer& w, const bench::Value& v) {
    w.begin_object();
    w.key("t");
    w.string(NAMES[static_cast<int>(v.kind)]);
    switch (v.kind) {
      case Kind::Empty: break;
      case Kind::Number:
        w.key("v");
        w.f64(v.number);
        break;
      case Kind::Text:
        w.key("v");
        w.string(v.text);
        break;
      case Kind::Bool:
        w.key("v");
        w.boolean(v.boolean);
        break;
    }
    w.end_object();
  }

  static bool read(Reader& r, bench::Value& v) {
    static constexpr AdjacentForm FORM{"t", "v", "adjacently tagged enum Value"};
    auto tag = [&](Reader& rr, bool) {
      std::string_view name;
      if (!rr.read_str(name)) return false;
      for (std::size_t i = 0; i < std::size(NAMES); ++i) {
        if (NAMES[i] == name) {
          v.kind = static_cast<Kind>(i);
          return true;
        }
      }
      return rr.unknown_variant(name, NAMES);
    };
    auto content = [&](Reader& rr) {
      switch (v.kind) {
        case Kind::Empty: return rr.read_null("unit variant Value::Empty");
        case Kind::Number: return rr.read_f64(v.number);
        case Kind::Text: return rr.read_string(v.text);
        case Kind::Bool: return rr.read_bool(v.boolean);
      }
      return false;
    };
    auto no_content = [&](Reader& rr) { return v.kind == Kind::Empty || rr.missing_field("v"); };
    return read_adjacent(r, FORM, tag, content, no_content);
  }
};

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

std::string column_name(int col) {
  std::string s;
  for (int c = col + 1; c > 0; c = (c - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (c - 1) % 26));
  return s;
}

bench::Book make_book() {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> num(-1e6, 1e6);
  std::uniform_int_distribution<int> pct(0, 99);
  std::uniform_int_distribution<int> len(20, 480);
  std::uniform_int_distribution<int> letter('a', 'z');
  bench::Book book;
  bench::Sheet& sheet = book.sheets.emplace_back();
  sheet.name = "Sheet1";
  for (int row = 0; row < 100'000; ++row) {
    for (int col = 0; col < 10; ++col) {
      bench::Cell cell;
      cell.style = static_cast<std::uint32_t>(pct(rng) % 8);
      const int p = pct(rng);
      if (p < 40) {
        cell.value.kind = bench::Value::Kind::Text;
        const int n = len(rng);
        cell.value.text.reserve(static_cast<std::size_t>(n) + 4);
        for (int i = 0; i < n; ++i) cell.value.text.push_back(i % 7 == 6 ? ' ' : static_cast<char>(letter(rng)));
        if (p == 0) cell.value.text += "\xc3\xa8 \"q\"\n";  // non-ASCII, quotes and a line break
      } else if (p < 90) {
        cell.value.kind = bench::Value::Kind::Number;
        cell.value.number = p < 65 ? std::round(num(rng)) : num(rng);
      } else if (p < 97) {
        cell.value.kind = bench::Value::Kind::Bool;
        cell.value.boolean = p % 2 == 0;
      }
      sheet.cells.emplace(column_name(col) + std::to_string(row + 1), std::move(cell));
    }
  }
  return book;
}

std::string slurp(const std::string& path) {
  std::string out;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return out;
  std::fseek(f, 0, SEEK_END);
  out.resize(static_cast<std::size_t>(std::ftell(f)));
  std::fseek(f, 0, SEEK_SET);
  out.resize(std::fread(out.data(), 1, out.size(), f));
  std::fclose(f);
  return out;
}

void spit(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// Runs a Python snippet that prints its own timing (seconds) on stdout.
double python_seconds(const std::string& script, const std::string& a, const std::string& b) {
  const std::string cmd = fmt::format("python3 -c '{}' '{}' '{}'", script, a, b);
  std::FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return -1;
  char buf[128] = {};
  const bool got = std::fgets(buf, sizeof buf, p) != nullptr;
  pclose(p);
  return got ? std::atof(buf) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "/tmp";
  const bool skip_python = argc > 2 && std::string(argv[2]) == "--no-python";
  const std::string ours = dir + "/json_bench_ours.json";
  const std::string theirs = dir + "/json_bench_python.json";

  fmt::print("generating 1,000,000 cells...\n");
  const bench::Book book = make_book();

  // Write: records -> text -> file.
  auto t0 = Clock::now();
  std::string text;
  if (auto ok = support::json::write_to(text, book); !ok) {
    fmt::print("write failed: {}\n", ok.error().to_string());
    return 1;
  }
  spit(ours, text);
  const double our_write = seconds_since(t0);
  fmt::print("file size: {:.1f} MB\n", static_cast<double>(text.size()) / 1e6);
  text.clear();
  text.shrink_to_fit();

  // Read: file -> records.
  t0 = Clock::now();
  const std::string bytes = slurp(ours);
  auto back = support::json::from_bytes<bench::Book>(bytes);
  const double our_read = seconds_since(t0);
  if (!back) {
    fmt::print("read failed: {}\n", back.error().to_string());
    return 1;
  }
  if (back->sheets.size() != 1 || back->sheets[0].cells.size() != book.sheets[0].cells.size()) {
    fmt::print("read gave a different book\n");
    return 1;
  }

  // The tokenizer alone, reading over the whole file without building anything.
  t0 = Clock::now();
  auto scan = support::json::Reader::from_bytes(bytes);
  const bool scanned = scan.skip() && scan.finish();
  const double our_scan = seconds_since(t0);
  fmt::print("scan : {:.3f} s ({:.0f} MB/s){}\n", our_scan, static_cast<double>(bytes.size()) / 1e6 / our_scan,
             scanned ? "" : " FAILED");

  if (skip_python) {
    fmt::print("read : ours {:.3f} s\nwrite: ours {:.3f} s\n", our_read, our_write);
    return 0;
  }
  const double py_read = python_seconds(
      "import json,sys,time\n"
      "t=time.perf_counter(); json.load(open(sys.argv[1], encoding=\"utf-8\")); print(time.perf_counter()-t)",
      ours, theirs);
  const double py_write = python_seconds(
      "import json,sys,time\n"
      "d=json.load(open(sys.argv[1], encoding=\"utf-8\"))\n"
      "t=time.perf_counter(); json.dump(d, open(sys.argv[2], \"w\", encoding=\"utf-8\"), indent=2, "
      "ensure_ascii=False); print(time.perf_counter()-t)",
      ours, theirs);

  const bool same = slurp(theirs) == bytes;
  fmt::print("read : ours {:.3f} s, python json.load {:.3f} s, ratio {:.2f}x (need >= 3)\n", our_read, py_read,
             py_read / our_read);
  fmt::print("write: ours {:.3f} s, python json.dump(indent=2) {:.3f} s, ratio {:.2f}x (need >= 1)\n", our_write,
             py_write, py_write / our_write);
  fmt::print("python's output {} ours byte for byte\n", same ? "equals" : "DIFFERS FROM");
  std::remove(ours.c_str());
  std::remove(theirs.c_str());
  return same ? 0 : 1;
}

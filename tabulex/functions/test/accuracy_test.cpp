// Checks the numeric kernels, the distribution functions and the financial and
// engineering rows against reference values computed with mpmath
// (test/data/reference.tsv at 60 digits by make_reference.py, and
// financial_engineering_reference.tsv at 40 digits by
// make_engineering_reference.py, bond_reference.tsv at 40 digits by
// make_bond_reference.py). Prints the worst relative error per family.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "tabulex/functions/special/special.hpp"
#include "tabulex/functions/test/helpers.hpp"

namespace tabulex_functions::testing {
namespace {

namespace sp = special;

double kernel(const std::string& name, const std::vector<double>& a) {
  if (name == "gamma") return sp::gamma(a[0]);
  if (name == "ln_gamma") return sp::ln_gamma(a[0]);
  if (name == "reg_gamma_p") return sp::reg_gamma_p(a[0], a[1]);
  if (name == "reg_gamma_q") return sp::reg_gamma_q(a[0], a[1]);
  if (name == "reg_inc_beta") return sp::reg_inc_beta(a[0], a[1], a[2]);
  if (name == "erf") return sp::erf(a[0]);
  if (name == "erfc") return sp::erfc(a[0]);
  if (name == "norm_cdf") return sp::norm_cdf(a[0]);
  if (name == "norm_inv") return sp::norm_inv(a[0]);
  ADD_FAILURE() << "unknown kernel " << name;
  return NAN;
}

// A worksheet call; arguments that are not numbers, truth values or lists
// written L:1;2;3 are complex texts, and a name "re:F" or "im:F" takes that part of F's result.
double worksheet(const std::string& name, const std::string& args) {
  std::vector<Arg> call_args;
  std::stringstream ss(args);
  std::string t;
  while (std::getline(ss, t, ',')) {
    size_t used = 0;
    double x = 0;
    try {
      x = std::stod(t, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (t.rfind("L:", 0) == 0) {
      // A list of numbers separated by ';', passed as a referenced column.
      std::vector<Value> column;
      std::stringstream ls(t.substr(2));
      std::string item;
      while (std::getline(ls, item, ';')) column.push_back(N(std::stod(item)));
      const auto rows = column.size();
      call_args.push_back(Arg::ref(arr(rows, 1, std::move(column))));
    } else if (t == "TRUE" || t == "FALSE")
      call_args.push_back(Arg::val(B(t == "TRUE")));
    else if (used == t.size())
      call_args.push_back(Arg::val(N(x)));
    else
      call_args.push_back(Arg::val(T(t)));
  }
  const bool part = name.rfind("re:", 0) == 0 || name.rfind("im:", 0) == 0;
  Value r = call_fn(part ? name.substr(3) : name, call_args);
  if (part) r = fn(name[0] == 'r' ? "IMREAL" : "IMAGINARY", {r});
  return r.is_number() ? r.as_number() : NAN;
}

// Checks every row of a reference file within `bound` and prints the worst
// relative error of each family.
void check_reference(const char* file, double bound, int min_rows) {
  std::ifstream in(std::string(VELMIC_TEST_DATA "/") + file);
  ASSERT_TRUE(in.good()) << file;
  std::map<std::string, double> worst;
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    std::stringstream ss(line);
    std::string family, name, args, value;
    std::getline(ss, family, '\t');
    std::getline(ss, name, '\t');
    std::getline(ss, args, '\t');
    std::getline(ss, value, '\t');
    const double ref = std::stod(value);
    double got;
    if (name.rfind("k:", 0) == 0) {
      std::vector<double> a;
      std::stringstream as(args);
      std::string t;
      while (std::getline(as, t, ',')) a.push_back(std::stod(t));
      got = kernel(name.substr(2), a);
    } else {
      got = worksheet(name, args);
    }
    const double rel = std::fabs(got - ref) / std::fabs(ref);
    EXPECT_LE(rel, bound) << name << "(" << args << ") = " << got << ", reference " << ref;
    worst[family] = std::max(worst[family], rel);
    ++rows;
  }
  EXPECT_GT(rows, min_rows);
  for (auto& [family, err] : worst) std::printf("  %-18s worst relative error %.2g\n", family.c_str(), err);
}

// Relative error bounds: the kernels as specified lose digits only where an
// exponent of a large logarithm is taken (large shapes, gamma near its
// overflow), which the reference table reaches on purpose.
TEST(Accuracy, AgainstHighPrecisionReference) { check_reference("reference.tsv", 1e-11, 250); }

// The financial formulas, the error function and the complex functions;
// complex parts pass through the 15-digit text form.
TEST(Accuracy, FinancialAndEngineeringAgainstReference) {
  check_reference("financial_engineering_reference.tsv", 1e-12, 300);
}

// The securities formulas; yields are compared as roots.
TEST(Accuracy, SecuritiesAgainstReference) { check_reference("bond_reference.tsv", 1e-13, 100); }

}  // namespace
}  // namespace tabulex_functions::testing

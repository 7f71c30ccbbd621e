// Checks the numeric kernels and the distribution functions against reference
// values computed at 60 digits (test/data/reference.tsv, written by
// make_reference.py). Prints the worst relative error of each family.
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

double worksheet(const std::string& name, const std::string& args) {
  std::vector<Value> values;
  std::stringstream ss(args);
  std::string t;
  while (std::getline(ss, t, ',')) {
    if (t == "TRUE" || t == "FALSE") values.push_back(B(t == "TRUE"));
    else values.push_back(N(std::stod(t)));
  }
  std::vector<Arg> call_args;
  for (auto& v : values) call_args.push_back(Arg::val(v));
  Value r = call_fn(name, call_args);
  return r.is_number() ? r.as_number() : NAN;
}

// Relative error bounds: the kernels as specified lose digits only where an
// exponent of a large logarithm is taken (large shapes, gamma near its
// overflow), which the reference table reaches on purpose.
TEST(Accuracy, AgainstHighPrecisionReference) {
  std::ifstream in(VELMIC_TEST_DATA "/reference.tsv");
  ASSERT_TRUE(in.good());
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
    EXPECT_LE(rel, 1e-11) << name << "(" << args << ") = " << got << ", reference " << ref;
    worst[family] = std::max(worst[family], rel);
    ++rows;
  }
  EXPECT_GT(rows, 250);
  for (auto& [family, err] : worst) std::printf("  %-18s worst relative error %.2g\n", family.c_str(), err);
}

}  // namespace
}  // namespace tabulex_functions::testing

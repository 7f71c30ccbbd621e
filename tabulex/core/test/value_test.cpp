// Value construction, conversions, equality, errors and arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tabulex/core/array.hpp"
#include "tabulex/core/test/value_print.hpp"
#include "tabulex/core/value.hpp"

namespace {

using tabulex_core::value::Array;
using tabulex_core::value::CellError;
using tabulex_core::value::error_literal;
using tabulex_core::value::parse_cell_error;
using tabulex_core::value::Value;

const double NaN = std::numeric_limits<double>::quiet_NaN();

Value num(double x) { return Value::number(x); }
Value txt(const char* s) { return Value::text(s); }

Array grid(uint64_t rows, uint64_t cols, std::vector<Value> data) { return *Array::make(rows, cols, std::move(data)); }

TEST(CellErrorParse, EveryLiteralInAnyCase) {
  for (int i = 0; i < tabulex_core::value::CELL_ERROR_COUNT; ++i) {
    const auto e = static_cast<CellError>(i);
    std::string lit(error_literal(e));
    EXPECT_EQ(parse_cell_error(lit), e) << lit;
    for (char& c : lit) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(parse_cell_error(lit), e) << lit;
  }
  EXPECT_EQ(parse_cell_error("#n/a"), CellError::NA);
  EXPECT_EQ(parse_cell_error("#Getting_Data"), CellError::GettingData);
  for (const char* text : {" #N/A", "#N/A ", "", "#N/A!", "#DIV/0", "NA"}) {
    EXPECT_FALSE(parse_cell_error(text)) << text;
  }
}

TEST(Value, CopySharesText) {
  const Value a = txt("hello");
  const Value b = a;
  EXPECT_EQ(a.shared_text().get(), b.shared_text().get());
  EXPECT_LE(sizeof(Value), 24u);
}

TEST(Value, ToNumber) {
  EXPECT_EQ(txt(" 12 ").to_number(), 12.0);
  EXPECT_EQ(txt("abc").to_number().error(), CellError::Value);
  EXPECT_EQ(Value::boolean(true).to_number(), 1.0);
  EXPECT_EQ(Value().to_number(), 0.0);
  EXPECT_EQ(Value::error(CellError::Div0).to_number().error(), CellError::Div0);
  EXPECT_EQ(Value::array(grid(2, 2, {num(7), txt("x"), num(1), num(2)})).to_number(), 7.0);
  EXPECT_EQ(txt("5%").to_number(), 0.05);
  EXPECT_EQ(txt("1/1/1904").to_number_in(tabulex_core::date::DateSystem::D1904), 0.0);
}

TEST(Value, ToBool) {
  EXPECT_EQ(txt("True").to_bool(), true);
  EXPECT_EQ(txt("FALSE").to_bool(), false);
  for (const char* text : {" true", "yes", "1"}) {
    EXPECT_EQ(txt(text).to_bool().error(), CellError::Value) << text;
  }
  EXPECT_EQ(num(-0.5).to_bool(), true);
  EXPECT_EQ(num(0).to_bool(), false);
  EXPECT_EQ(num(NaN).to_bool(), true);
  EXPECT_EQ(Value().to_bool(), false);
}

TEST(Value, ToTextAndDisplay) {
  EXPECT_EQ(num(-1.5).to_text(), "-1.5");
  EXPECT_EQ(Value::boolean(true).to_text(), "TRUE");
  EXPECT_EQ(Value().to_text(), "");
  const Value ref = Value::error(CellError::Ref);
  EXPECT_EQ(ref.display(), "#REF!");
  EXPECT_EQ(ref.to_text().error(), CellError::Ref);
  const Value arr = Value::array(Array::scalar(ref));
  EXPECT_EQ(arr.display(), "");
  EXPECT_EQ(arr.to_text().error(), CellError::Ref);
  EXPECT_EQ(Value::array(Array::scalar(num(2))).display(), "2");
}

TEST(Value, ExactEquality) {
  EXPECT_NE(num(1), txt("1"));
  EXPECT_NE(num(1), Value::boolean(true));
  EXPECT_EQ(num(0), num(-0.0));
  EXPECT_NE(num(NaN), num(NaN));
  EXPECT_NE(num(1), num(1.0000000000000002));
  EXPECT_NE(txt("a"), txt("A"));
  EXPECT_NE(txt(""), Value());
  EXPECT_EQ(Value(), Value());
  EXPECT_EQ(Value::array(grid(1, 2, {num(1), txt("a")})), Value::array(grid(1, 2, {num(1), txt("a")})));
  EXPECT_NE(Value::array(grid(1, 2, {num(1), txt("a")})), Value::array(grid(2, 1, {num(1), txt("a")})));
}

TEST(Value, Scalar) {
  EXPECT_EQ(Value::array(grid(1, 2, {txt("a"), num(2)})).scalar(), txt("a"));
  EXPECT_EQ(num(3).scalar(), num(3));
}

TEST(Array, MakeChecksShape) {
  EXPECT_FALSE(Array::make(2, 2, {num(1), num(2), num(3)}));
  EXPECT_FALSE(Array::make(0, 0, {}));
  EXPECT_FALSE(Array::make(1ull << 32, 1ull << 32, {num(1)}));  // product overflows
  EXPECT_FALSE(Array::make(1ull << 63, 2, {}));
  const auto a = Array::make(2, 3, {num(1), num(2), num(3), num(4), num(5), num(6)});
  ASSERT_TRUE(a);
  EXPECT_EQ(a->at(1, 0), num(4));
}

TEST(Array, RowColumnScalar) {
  EXPECT_EQ(Array::row({}).at(0, 0), Value::error(CellError::Calc));
  EXPECT_EQ(Array::column({}).at(0, 0), Value::error(CellError::Calc));
  const Array r = Array::row({num(1), num(2)});
  EXPECT_EQ(r.rows(), 1u);
  EXPECT_EQ(r.cols(), 2u);
  const Array c = Array::column({num(1), num(2)});
  EXPECT_EQ(c.rows(), 2u);
  EXPECT_EQ(c.cols(), 1u);
}

TEST(Array, Broadcast) {
  const Array row = Array::row({num(1), num(2), num(3)});
  EXPECT_EQ(row.get_broadcast(5, 1), num(2));
  const Array col = Array::column({num(1), num(2), num(3)});
  EXPECT_EQ(col.get_broadcast(2, 9), num(3));
  const Array sq = grid(2, 2, {num(1), num(2), num(3), num(4)});
  EXPECT_EQ(sq.get_broadcast(2, 0), Value::error(CellError::NA));
  EXPECT_EQ(Array::scalar(num(9)).get_broadcast(100, 100), num(9));
}

TEST(Array, Transpose) {
  const Array a = grid(2, 3, {num(1), num(2), num(3), num(4), num(5), num(6)});
  const Array t = a.transpose();
  EXPECT_EQ(t.rows(), 3u);
  EXPECT_EQ(t.cols(), 2u);
  for (uint64_t i = 0; i < 2; ++i) {
    for (uint64_t j = 0; j < 3; ++j) EXPECT_EQ(t.at(j, i), a.at(i, j));
  }
}

}  // namespace

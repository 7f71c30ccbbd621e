// FORECAST.ETS, FORECAST.ETS.CONFINT, FORECAST.ETS.SEASONALITY and
// FORECAST.ETS.STAT. When a call is lifted over an array of target dates (or
// options), the prepared series and its fit are kept for the rest of that one
// lifted call, keyed on the shared argument arrays and the options, so the
// model is fitted once per distinct input rather than once per target.
#include <cmath>
#include <memory>

#include "tabulex/functions/ets/ets.hpp"
#include "tabulex/functions/special/special.hpp"
#include "tabulex/functions/spec_row.hpp"

namespace tabulex_functions::ets {
namespace {

struct Model {
  Prepared prep;
  Fit fit;
};

struct Memo {
  uint64_t generation = 0;
  const void* values = nullptr;
  const void* timeline = nullptr;
  int seasonality = 0;
  uint32_t length = 0;
  bool complete = true;
  Aggregation aggregation = Aggregation::Average;
  DateSystem system = DateSystem::D1900;
  std::shared_ptr<const Model> model;
};

thread_local Memo memo;

const void* identity(const Value& v) { return v.is_array() ? v.shared_array().get() : nullptr; }

Res<std::shared_ptr<const Model>> model_for(Args args, Ctx& ctx, size_t vpos, size_t tpos, const Options& o) {
  const uint64_t gen = lift_generation();
  const bool lifted = gen % 2 == 1;  // odd while a lifted call runs
  if (lifted && vpos < args.size() && tpos < args.size()) {
    const void* vid = identity(args[vpos].value);
    const void* tid = identity(args[tpos].value);
    if (memo.model && memo.generation == gen && vid && tid && memo.values == vid && memo.timeline == tid &&
        memo.seasonality == static_cast<int>(o.seasonality.kind) && memo.length == o.seasonality.length &&
        memo.complete == o.complete && memo.aggregation == o.aggregation && memo.system == ctx.date_system())
      return memo.model;
  }
  auto prep = prepare(args, ctx, vpos, tpos, o);
  if (!prep) return Err(prep.error());
  auto model = std::make_shared<Model>();
  model->fit = fit(prep->series, prep->period);
  model->prep = std::move(*prep);
  if (lifted) {
    memo = Memo{gen,
                identity(args[vpos].value),
                identity(args[tpos].value),
                static_cast<int>(o.seasonality.kind),
                o.seasonality.length,
                o.complete,
                o.aggregation,
                ctx.date_system(),
                model};
  } else {
    memo.model.reset();
  }
  return model;
}

// Steps after the last point of the series for a target date.
Res<double> steps_ahead(const Model& m, double target) {
  auto p = m.prep.axis.position(target);
  if (!p) return Err(CellError::Num);
  const double h = *p - (static_cast<double>(m.prep.series.size()) - 1);
  if (!std::isfinite(h) || h < -1e-9) return Err(CellError::Num);
  return h;
}

double point_forecast(const Fit& f, double j) {
  // fmod keeps a target far in the future in range of the phase index.
  const double season =
      f.period ? f.season[static_cast<size_t>(std::fmod(static_cast<double>(f.n - 1) + j, f.period))] : 0;
  return j * f.trend + f.level + season;
}

Value forecast_ets(Args args, Ctx& ctx) {
  auto target = util::num(args, 0);
  if (!target) return Value::error(target.error());
  auto o = options(args, true, 3, 4, 5);
  if (!o) return Value::error(o.error());
  auto model = model_for(args, ctx, 1, 2, *o);
  if (!model) return Value::error(model.error());
  auto h = steps_ahead(**model, *target);
  if (!h) return Value::error(h.error());
  const Fit& f = (*model)->fit;
  const double hh = std::max(*h, 0.0), t = std::floor(hh);
  const double pt = point_forecast(f, t);
  if (hh == t) return util::number_cell(pt);
  return util::number_cell(pt + (hh - t) * (point_forecast(f, t + 1) - pt));
}

Value forecast_ets_confint(Args args, Ctx& ctx) {
  auto target = util::num(args, 0);
  if (!target) return Value::error(target.error());
  double level = 0.95;
  if (args.size() > 3 && !(args[3].value.is_empty() && !args[3].from_ref)) {
    auto c = util::num(args, 3);
    if (!c) return Value::error(c.error());
    level = *c;
  }
  if (!(level > 0 && level < 1)) return Value::error(CellError::Num);
  auto o = options(args, true, 4, 5, 6);
  if (!o) return Value::error(o.error());
  auto model = model_for(args, ctx, 1, 2, *o);
  if (!model) return Value::error(model.error());
  auto h = steps_ahead(**model, *target);
  if (!h) return Value::error(h.error());
  const double z = special::norm_inv((level + 1) * 0.5);
  const Fit& f = (*model)->fit;
  const double k = std::max(std::ceil(std::max(*h, 0.0)), 1.0), j = k - 1;
  const double a = f.alpha, g = f.alpha * f.beta, gm = f.gamma;
  double s = j * a * a + a * g * j * (j + 1) + g * g * j * (j + 1) * (2 * j + 1) / 6;
  if (f.period != 0) {
    const double m = f.period, q = std::floor(j / m);
    s += gm * gm * q + 2 * gm * (a * q + g * m * q * (q + 1) / 2);
  }
  const double sigma2 = f.sse / std::max<double>(static_cast<double>(f.n), 1);
  return util::number_cell(z * std::sqrt(std::max((1 + s) * sigma2, 0.0)));
}

Value forecast_ets_seasonality(Args args, Ctx& ctx) {
  auto o = options(args, false, 0, 2, 3);
  if (!o) return Value::error(o.error());
  auto prep = prepare(args, ctx, 0, 1, *o);
  if (!prep) return Value::error(prep.error());
  return Value::number(prep->period);
}

Value forecast_ets_stat(Args args, Ctx& ctx) {
  auto type_r = util::num(args, 2);
  if (!type_r) return Value::error(type_r.error());
  if (!std::isfinite(*type_r)) return Value::error(CellError::Num);
  const double type = std::trunc(*type_r);
  if (!(type >= 1 && type <= 8)) return Value::error(CellError::Num);
  auto o = options(args, true, 3, 4, 5);
  if (!o) return Value::error(o.error());
  if (type == 8) {
    auto prep = prepare(args, ctx, 0, 1, *o);
    if (!prep) return Value::error(prep.error());
    return util::number_cell(prep->step);
  }
  auto model = model_for(args, ctx, 0, 1, *o);
  if (!model) return Value::error(model.error());
  const Fit& f = (*model)->fit;
  const std::vector<double>& y = (*model)->prep.series;
  const auto& e = f.residuals;
  const double n_res = std::max<double>(static_cast<double>(e.size()), 1);
  auto mae = [&] {
    double s = -0.0;
    for (double r : e) s += std::fabs(r);
    return s / n_res;
  };
  switch (static_cast<int>(type)) {
    case 1: return util::number_cell(f.alpha);
    case 2: return util::number_cell(f.beta);
    case 3: return util::number_cell(f.gamma);
    case 4: {
      double d = -0.0;
      for (size_t i = 0; i + 1 < y.size(); ++i) d += std::fabs(y[i + 1] - y[i]);
      d /= std::max<double>(static_cast<double>(y.size()) - 1, 1);
      if (d == 0) return Value::error(CellError::Div0);
      return util::number_cell(mae() / d);
    }
    case 5: {
      double s = -0.0, count = 0;
      for (size_t i = 0; i < y.size(); ++i) {
        const double d = (std::fabs(y[i] - e[i]) + std::fabs(y[i])) * 0.5;
        if (d > 0) {
          s += std::fabs(e[i]) / d;
          count += 1;
        }
      }
      return util::number_cell(s / std::max(count, 1.0));
    }
    case 6: return util::number_cell(mae());
    default: {
      double s = -0.0;
      for (double r : e) s += r * r;
      return util::number_cell(std::sqrt(s / n_res));
    }
  }
}

constexpr uint8_t TARGET_DATA_OPTIONS[] = {1, 0, 0, 1, 1, 1, 1};
constexpr uint8_t DATA_OPTIONS[] = {0, 0, 1, 1};
constexpr uint8_t DATA_TYPE_OPTIONS[] = {0, 0, 1, 1, 1, 1};

}  // namespace

std::vector<FnSpec> specs() {
  const auto S = Category::Statistical;
  return {
      row("FORECAST.ETS", TARGET_DATA_OPTIONS, 3, 6, forecast_ets, S,
          "FORECAST.ETS(target_date, values, timeline, [seasonality], [data_completion], [aggregation])",
          "Forecasts a value by additive (AAA) exponential smoothing."),
      row("FORECAST.ETS.CONFINT", TARGET_DATA_OPTIONS, 3, 7, forecast_ets_confint, S,
          "FORECAST.ETS.CONFINT(target_date, values, timeline, [confidence_level], [seasonality], "
          "[data_completion], [aggregation])",
          "Half-width of the confidence interval around a FORECAST.ETS value."),
      row("FORECAST.ETS.SEASONALITY", DATA_OPTIONS, 2, 4, forecast_ets_seasonality, S,
          "FORECAST.ETS.SEASONALITY(values, timeline, [data_completion], [aggregation])",
          "Length of the repeating pattern detected in a time series."),
      row("FORECAST.ETS.STAT", DATA_TYPE_OPTIONS, 3, 6, forecast_ets_stat, S,
          "FORECAST.ETS.STAT(values, timeline, statistic_type, [seasonality], [data_completion], [aggregation])",
          "A statistic of the FORECAST.ETS model: 1 alpha, 2 beta, 3 gamma, 4 MASE, 5 SMAPE, 6 MAE, 7 RMSE, 8 "
          "step size."),
  };
}

}  // namespace tabulex_functions::ets

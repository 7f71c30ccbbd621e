#!/usr/bin/env python3
"""Writes financial_engineering_reference.tsv: the annuity, cash-flow and
depreciation formulas re-implemented at 40 digits with mpmath (roots compared,
not the iteration path), and the error function and complex functions at
ordinary and extreme arguments. Each line: family, name, comma-separated
arguments, value. A name "re:F" or "im:F" is the real or imaginary part of the
complex result of F; a non-numeric argument is a complex text."""
import mpmath as mp

mp.mp.dps = 40
rows = []


def add(family, name, args, value):
    v = mp.mpf(value)
    if not mp.isfinite(v) or v == 0:
        return
    text = ",".join(a if isinstance(a, str) else repr(float(a)) for a in args)
    rows.append(f"{family}\t{name}\t{text}\t{mp.nstr(v, 25)}")


def F(x):
    return mp.mpf(float(x))


def bisect(f, a, b):
    fa = f(a)
    assert fa * f(b) < 0
    for _ in range(200):
        m = (a + b) / 2
        if (f(m) >= 0) == (fa >= 0):
            a = m
        else:
            b = m
    return (a + b) / 2


def g(rate, n):
    return (1 + F(rate)) ** F(n)


# --- annuities -----------------------------------------------------------
cases = [(0.08 / 12, 360, 200000, 0, 0), (0.05, 10, 1000, 0, 1), (1e-9, 120, 5000, 100, 0),
         (1e-20, 10, 1000, 0, 0), (0.5, 40, -3000, 10, 1), (-0.05, 12, 1000, 0, 0),
         (0.001, 10000, 1e6, 0, 0), (2.5, 7, 100, -50, 1)]
for rate, n, pv, fv, t in cases:
    r = F(rate)
    gg = g(rate, n)
    pmt = -(F(pv) * gg + F(fv)) * r / ((gg - 1) * (1 + r * t))
    add("annuity", "PMT", [rate, n, pv, fv, t], pmt)
    add("annuity", "PV", [rate, n, pv / 100, fv, t], -(F(fv) + (gg - 1) * F(pv / 100) * (1 + r * t) / r) / gg)
    add("annuity", "FV", [rate, n, -pv / 100, pv, t], -((gg - 1) * F(-pv / 100) * (1 + r * t) / r + F(pv) * gg))
    for per in [1, 2, n // 2, n]:
        if t == 1 and per == 1:
            continue
        h = g(rate, per - 1)
        X = (F(fv) + F(pv) * gg) * r / (gg - 1)
        ip = -(F(pv) * h - (h - 1) * X / r) * r
        if t == 1:
            ip /= 1 + r
        add("annuity", "IPMT", [rate, per, n, pv, fv, t], ip)
        add("annuity", "PPMT", [rate, per, n, pv, fv, t], pmt - ip)

for rate, pmt, pv, fv, t in [(0.01, -100, -1000, 10000, 1), (0.08 / 12, -150, 8000, 0, 0),
                             (1e-15, -100, 1000, 0, 0), (0.2, -500, 1000, 0, 0)]:
    r = F(rate)
    pt = F(pmt) * (1 + r * t)
    add("annuity", "NPER", [rate, pmt, pv, fv, t], mp.log((pt - F(fv) * r) / (F(pv) * r + pt)) / mp.log(1 + r))

for n, pmt, pv, fv, t in [(48, -200, 8000, 0, 0), (10, -100, 800, 0, 0), (360, -1000, 150000, 0, 1),
                          (5, 0, -1000, 2000, 0), (12, -100, 0, 2000, 0), (3, -400, 1000, 0, 0)]:
    def f(x):
        return F(pv) * (1 + x) ** n + F(pmt) * (1 + x * t) * ((1 + x) ** n - 1) / x + F(fv)
    add("rate", "RATE", [n, pmt, pv, fv, t], bisect(f, mp.mpf("1e-9"), mp.mpf(3)))

for rate, n, pv, s, e, t in [(0.09 / 12, 360, 125000, 13, 24, 0), (0.09 / 12, 360, 125000, 1, 1, 0),
                             (0.05, 30, 1e5, 2, 30, 1), (1e-12, 100, 1000, 1, 100, 0),
                             (0.05, 30, 1e5, 1, 30, 1), (0.004, 360, 2e5, 340, 360, 0), (0.02, 48, 5e4, 1, 1, 1)]:
    r = F(rate)
    gg = g(rate, n)
    pmt = -F(pv) * gg * r / ((gg - 1) * (1 + r * t))
    m = (1 + r * t) * pmt
    si = sp = mp.mpf(0)
    for p in range(s, e + 1):
        o = (1 + r) ** (p - 1)
        B = (o - 1) * m / r + F(pv) * o
        i = -B * r if t == 0 else (0 if p == 1 else -B * r / (1 + r))
        si += i
        sp += pmt - i
    add("cumulative", "CUMIPMT", [rate, n, pv, s, e, t], si)
    add("cumulative", "CUMPRINC", [rate, n, pv, s, e, t], sp)

for nom, n in [(0.0525, 4), (0.1, 12), (1e-10, 365), (3.0, 2)]:
    add("rates", "EFFECT", [nom, n], (1 + F(nom) / n) ** n - 1)
    add("rates", "NOMINAL", [nom, n], ((1 + F(nom)) ** (mp.mpf(1) / n) - 1) * n)

# --- cash flows ------------------------------------------------------------
def flows_arg(xs):
    return "L:" + ";".join(repr(float(x)) for x in xs)


def irr_root(f, x0):
    """The root nearest x0 on a fine grid, bisected at 40 digits."""
    grid = sorted([mp.mpf(k) / 1000 for k in range(-900, 2000)], key=lambda g: abs(g - x0))
    for a in grid:
        b = a + mp.mpf(1) / 1000
        if f(a) * f(b) < 0:
            return bisect(f, a, b)
    raise ValueError("no root")


flow_lists = [[-70000, 12000, 15000, 18000, 21000, 26000], [-100, 39, 59, 55, 20],
              [-500000] + [600 + 400 * float(mp.sin(i * 0.37)) for i in range(1, 120)],
              [1000, -300, -300, -300, -300], [-1e6] + [1e4] * 359 + [1e6]]
for vs in flow_lists:
    r0 = irr_root(lambda x: sum(F(v) / (1 + x) ** i for i, v in enumerate(vs)), 0.01)
    add("flows", "IRR", [flows_arg(vs)], r0)
    add("flows", "NPV", [0.07, flows_arg(vs)], sum(F(v) / (1 + F(0.07)) ** (i + 1) for i, v in enumerate(vs)))
    add("flows", "MIRR", [flows_arg(vs), 0.1, 0.12],
        ((1 + F(0.12)) ** (len(vs) - 1) * -sum(F(v) / (1 + F(0.12)) ** i for i, v in enumerate(vs) if v > 0)
         / sum(F(v) / (1 + F(0.1)) ** i for i, v in enumerate(vs) if v < 0)) ** (mp.mpf(1) / (len(vs) - 1)) - 1)

dated = [([-10000, 2750, 4250, 3250, 2750], [39448, 39508, 39751, 39859, 39904]),
         ([-5e6] + [700 + 300 * float(mp.cos(i * 0.11)) for i in range(1, 400)],
          [40000] + [40000 + i * 3 + (i % 7) for i in range(1, 400)]),
         ([1000, -1100], [45000, 45200]), ([-100, 30, 30, 30, 30], [45000, 45365, 45730, 46096, 46461])]
for vs, ds in dated:
    def xf(x):
        return sum(F(v) / (1 + x) ** (mp.mpf(d - ds[0]) / 365) for v, d in zip(vs, ds))
    add("flows", "XIRR", [flows_arg(vs), flows_arg(ds)], irr_root(xf, 0.01))
    add("flows", "XNPV", [0.09, flows_arg(vs), flows_arg(ds)], xf(F(0.09)))

# --- depreciation --------------------------------------------------------
for cost, salv, life in [(30000, 7500, 10), (2400, 300, 10), (1e6, 1e5, 6.5)]:
    for per in [1, 2, 4]:
        add("depreciation", "SYD", [cost, salv, life, per],
            (F(life) - per + 1) * (F(cost) - F(salv)) * 2 / ((F(life) + 1) * F(life)))
    for per, fac in [(1, 2), (2, 1.5), (5, 3)]:
        f = F(fac) / F(life)
        start = F(cost) * (1 - f) ** (per - 1)
        end = F(cost) * (1 - f) ** per
        add("depreciation", "DDB", [cost, salv, life, per, fac], max(0, start - max(F(salv), end)))


def db(cost, salv, life, period, month):
    rate = mp.mpf(round_half_away(float(1 - (F(salv) / F(cost)) ** (1 / F(life))), 3))
    L, total, dep = int(life), mp.mpf(0), mp.mpf(0)
    for p in range(1, period + 1):
        if p == 1:
            dep = F(cost) * rate * month / 12
        else:
            dep = (F(cost) - total) * rate
            if p == L + 1:
                dep *= mp.mpf(12 - month) / 12
        total += dep
    return dep


def round_half_away(x, d):
    from decimal import Decimal, ROUND_HALF_UP
    return float(Decimal(repr(x)).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_UP))


for args in [(1e6, 1e5, 6, 1, 7), (1e6, 1e5, 6, 7, 7), (1e6, 1e5, 6, 4, 12), (5000, 1, 30.5, 25, 3),
             (100, 10, 1000, 999, 12)]:
    add("depreciation", "DB", list(args), db(*args))


def vdb(cost, salv, life, s, e, fac, no_switch):
    cost, salv, life, s, e, fac = map(F, (cost, salv, life, s, e, fac))
    B, total, straight, frozen = cost, mp.mpf(0), False, 0
    for i in range(int(mp.ceil(e))):
        above = max(B - salv, 0)
        if straight:
            d = min(frozen, above)
        else:
            dd = min(fac * B / life, above)
            sl = (B - salv) / max(life - i, 1) if life - i > 0 else 0
            if not no_switch and sl > dd:
                straight, frozen, d = True, sl, min(sl, above)
            else:
                d = dd
        B -= d
        total += max(0, min(i + 1, e) - max(s, i)) * d
    return total


for args in [(2400, 300, 120, 6, 18, 2, False), (2400, 300, 10, 0, 0.875, 1.5, False),
             (2400, 300, 10, 2.5, 9.25, 2, False), (10000, 500, 7, 1, 7, 2.5, True),
             (5000, 0, 20, 0, 20, 1.5, False)]:
    add("depreciation", "VDB", list(args[:6]) + ["TRUE" if args[6] else "FALSE"], vdb(*args))

# --- error function ------------------------------------------------------
for x in [1e-300, 1e-10, 0.1, 0.49, 0.5, 0.75, 1.0, 2.0, 3.5, 5.0, -0.3, -2.0]:
    add("erf", "ERF", [x], mp.erf(F(x)))
    add("erf", "ERFC", [x], mp.erfc(F(x)))
for x in [10.0, 25.0, -6.0]:
    add("erf", "ERFC", [x], mp.erfc(F(x)))
for a, b in [(0.2, 0.3), (1.0, 2.0), (-1.0, 0.4)]:
    add("erf", "ERF", [a, b], mp.erf(F(b)) - mp.erf(F(a)))


# --- complex numbers -----------------------------------------------------
def fmt(z):
    return f"{repr(z[0])}{'+' if z[1] >= 0 else ''}{repr(z[1])}i"


funcs = {"IMSIN": mp.sin, "IMCOS": mp.cos, "IMTAN": mp.tan, "IMEXP": mp.exp, "IMLN": mp.log,
         "IMSQRT": mp.sqrt, "IMSINH": mp.sinh, "IMCOSH": mp.cosh, "IMCOT": mp.cot,
         "IMSEC": mp.sec, "IMCSC": mp.csc, "IMSECH": mp.sech, "IMCSCH": mp.csch,
         "IMLOG10": lambda z: mp.log(z) / mp.log(10), "IMLOG2": lambda z: mp.log(z) / mp.log(2)}
for z in [(1.5, 2.0), (-0.3, 0.7), (3.0, -4.0), (1e-8, 2e-8), (20.0, 1.0), (0.5, -15.0)]:
    arg = fmt(z)
    w = mp.mpc(F(z[0]), F(z[1]))
    for name, f in funcs.items():
        v = f(w)
        add("complex", "re:" + name, [arg], v.real)
        add("complex", "im:" + name, [arg], v.imag)
for a, b in [((1.0, 2.0), (3.0, -4.0)), ((1e200, 1e200), (3e200, 1e199)), ((1.0, 0.0), (0.0, 1e200)),
             ((1e-200, 3e-200), (2e-200, 1e-200))]:
    v = mp.mpc(F(a[0]), F(a[1])) / mp.mpc(F(b[0]), F(b[1]))
    add("complex", "re:IMDIV", [fmt(a), fmt(b)], v.real)
    add("complex", "im:IMDIV", [fmt(a), fmt(b)], v.imag)
for z, p in [((1.5, 2.0), 3), ((1.5, 2.0), -2), ((0.7, -0.2), 2.5), ((2.0, 1.0), 30)]:
    v = mp.mpc(F(z[0]), F(z[1])) ** F(p)
    add("complex", "re:IMPOWER", [fmt(z), p], v.real)
    add("complex", "im:IMPOWER", [fmt(z), p], v.imag)

# --- Bessel functions ----------------------------------------------------
for x, n in [(1.0, 0), (2.5, 3), (-2.5, 3), (1.0, 30), (10.0, 50), (100.0, 150), (1000.0, 10),
             (50.0, 49), (7.3, 2), (0.001, 1), (-12.0, 5), (300.0, 0)]:
    add("bessel", "BESSELJ", [x, n], mp.besselj(n, F(x)))
for x, n in [(1.0, 0), (1.0, 1), (25.0, 0), (25.01, 0), (5.0, 10), (100.0, 3), (0.1, 4), (30.0, 1)]:
    add("bessel", "BESSELY", [x, n], mp.bessely(n, F(x)))
for x, n in [(1.5, 1), (-1.5, 1), (10.0, 5), (0.1, 20), (50.0, 2), (0.5, 0)]:
    add("bessel", "BESSELI", [x, n], mp.besseli(n, F(x)))
for x, n in [(1.0, 0), (1.0, 1), (5.0, 3), (0.1, 5), (30.0, 2), (0.01, 0)]:
    add("bessel", "BESSELK", [x, n], mp.besselk(n, F(x)))

with open(__file__.replace("make_engineering_reference.py", "financial_engineering_reference.tsv"), "w") as out:
    out.write("\n".join(rows) + "\n")
print(len(rows), "rows")

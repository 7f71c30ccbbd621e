#!/usr/bin/env python3
"""Writes bond_reference.tsv: the securities formulas (discounted paper,
bills, interest at maturity, accrued interest, bond price, yield and
duration, odd first and last periods, the French depreciation methods)
re-implemented at 40 digits with mpmath. Coupon dates are found by listing
them back from maturity, and yields are roots found by mpmath, so neither the
schedule search nor the bracketing of the code is repeated here. Each line:
family, name, comma-separated arguments (dates as 1900-system serials), value."""
import datetime as dt

import mpmath as mp

mp.mp.dps = 40
rows = []
EPOCH = dt.date(1899, 12, 30)


def serial(y, m, d):
    return (dt.date(y, m, d) - EPOCH).days


def day(s):
    return EPOCH + dt.timedelta(days=s)


def add(family, name, args, value):
    v = mp.mpf(value)
    if not mp.isfinite(v) or v == 0:
        return
    text = ",".join(repr(float(a)) for a in args)
    rows.append(f"{family}\t{name}\t{text}\t{mp.nstr(v, 25)}")


def leap(y):
    return y % 4 == 0 and (y % 100 != 0 or y % 400 == 0)


def last_day(y, m):
    return [31, 29 if leap(y) else 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][m - 1]


def days360(a, b, european=False):
    a, b = day(a), day(b)
    d1, d2 = a.day, b.day
    if european:
        d1, d2 = min(d1, 30), min(d2, 30)
    elif a.month == 2 and d1 == last_day(a.year, 2):
        d1 = 30
        if (b.month == 2 and d2 == last_day(b.year, 2)) or d2 == 31:
            d2 = 30
    else:
        if d2 == 31 and d1 >= 30:
            d2 = 30
        if d1 == 31:
            d1 = 30
    return d2 - d1 + 30 * (b.month - a.month) + 360 * (b.year - a.year)


def count(a, b, basis):
    if basis == 0:
        return mp.mpf(days360(a, b))
    if basis == 4:
        return mp.mpf(days360(a, b, True))
    return mp.mpf(b - a)


def year_frac(a, b, basis):
    a, b = min(a, b), max(a, b)
    D = mp.mpf(b - a)
    if basis in (0, 4):
        return count(a, b, basis) / 360
    if basis == 2:
        return D / 360
    if basis == 3:
        return D / 365
    x, y = day(a), day(b)
    if x.year == y.year:
        return D / (366 if leap(x.year) else 365)
    if y.year == x.year + 1 and (y.month, y.day) <= (x.month, x.day):
        long = (leap(x.year) and x.month <= 2) or (leap(y.year) and (y.month, y.day) >= (2, 29))
        return D / (366 if long else 365)
    total = serial(y.year + 1, 1, 1) - serial(x.year, 1, 1)
    return D / (mp.mpf(total) / (y.year - x.year + 1))


def shift(s, months, eom):
    d = day(s)
    i = d.year * 12 + d.month - 1 + months
    y, m = i // 12, i % 12 + 1
    dd = last_day(y, m) if eom or d.day > last_day(y, m) else d.day
    return serial(y, m, dd)


def is_eom(s):
    d = day(s)
    return d.day == last_day(d.year, d.month)


def schedule(settle, mat, f):
    """Coupon dates listed back from maturity: PCD, NCD and the count N."""
    step, eom, k = 12 // f, is_eom(mat), 0
    while shift(mat, -k * step, eom) > settle:
        k += 1
    return shift(mat, -k * step, eom), shift(mat, -(k - 1) * step, eom), k


def measures(settle, mat, f, basis):
    pcd, ncd, n = schedule(settle, mat, f)
    E = mp.mpf(ncd - pcd) if basis == 1 else mp.mpf(365) / f if basis == 3 else mp.mpf(360) / f
    A = count(pcd, settle, basis)
    DSC = mp.mpf(360) / f - A if basis in (0, 4) else mp.mpf(ncd - settle)
    return n, E, A, DSC


def price(settle, mat, rate, yld, red, f, basis):
    n, E, A, DSC = measures(settle, mat, f, basis)
    rate, yld, red = mp.mpf(rate), mp.mpf(yld), mp.mpf(red)
    cp = 100 * rate / f
    if n == 1:
        p = (red + cp) / (1 + DSC / E * yld / f)
    else:
        b = 1 + yld / f
        p = red / b ** (n - 1 + DSC / E) + sum(cp / b ** (k - 1 + DSC / E) for k in range(1, n + 1))
    return p - cp * A / E


def duration(settle, mat, cpn, yld, f, basis):
    n, E, A, DSC = measures(settle, mat, f, basis)
    b = 1 + mp.mpf(yld) / f
    num = den = mp.mpf(0)
    for k in range(1, n + 1):
        t = k - 1 + DSC / E
        v = (100 * mp.mpf(cpn) / f + (100 if k == n else 0)) / b ** t
        num += t * v
        den += v
    return num / den / f


def root(f, x0):
    return mp.findroot(f, mp.mpf(x0), tol=mp.mpf(10) ** -35)


# --- discounted paper and bills ------------------------------------------
def year_days(s, basis):
    return 365 if basis == 3 else (366 if leap(day(s).year) else 365) if basis == 1 else 360


for s, m, basis in [((2008, 2, 16), (2008, 3, 1), 2), ((2024, 1, 31), (2024, 12, 31), 1),
                    ((2023, 5, 31), (2031, 2, 28), 0), ((2023, 5, 30), (2025, 8, 31), 4),
                    ((2020, 2, 29), (2020, 11, 30), 3)]:
    S, M = serial(*s), serial(*m)
    dsm, B = count(S, M, basis), year_days(S, basis)
    add("discount", "DISC", [S, M, 97.25, 100, basis], (1 - mp.mpf(97.25) / 100) / (dsm / B))
    add("discount", "PRICEDISC", [S, M, 0.0525, 100, basis], 100 - mp.mpf(0.0525) * 100 * dsm / B)
    add("discount", "YIELDDISC", [S, M, 97.25, 100, basis], (100 / mp.mpf(97.25) - 1) / (dsm / B))
    add("discount", "INTRATE", [S, M, 1e6, 1014420, basis], (mp.mpf(1014420) - 1e6) / 1e6 / (dsm / B))
    add("discount", "RECEIVED", [S, M, 1e6, 0.0575, basis], mp.mpf(1e6) / (1 - mp.mpf(0.0575) * dsm / B))

for s, days, disc in [((2008, 3, 31), 62, 0.0914), ((2023, 1, 1), 182, 0.05), ((2023, 1, 1), 183, 0.05),
                      ((2023, 6, 15), 365, 0.071)]:
    S = serial(*s)
    M, d, dsm = S + days, mp.mpf(disc), mp.mpf(days)
    add("bills", "TBILLPRICE", [S, M, disc], 100 * (1 - d * dsm / 360))
    add("bills", "TBILLYIELD", [S, M, 98.45], (100 - mp.mpf(98.45)) / mp.mpf(98.45) * 360 / dsm)
    if days <= 182:
        eq = 365 * d / (360 - d * dsm)
    else:
        P = 100 * (1 - d * dsm / 360)
        b = dsm / 365
        eq = (mp.sqrt(b * b - (2 * b - 1) * (1 - 100 / P)) - b) / (b - mp.mpf(0.5))
    add("bills", "TBILLEQ", [S, M, disc], eq)

# --- interest at maturity and accrued interest ---------------------------
for s, m, i, basis in [((2008, 2, 15), (2008, 4, 13), (2007, 11, 11), 0), ((2008, 3, 15), (2008, 11, 3), (2007, 11, 8), 1),
                       ((2021, 7, 31), (2029, 2, 28), (2020, 1, 31), 4), ((2019, 3, 1), (2022, 3, 1), (2016, 2, 29), 1)]:
    S, M, I = serial(*s), serial(*m), serial(*i)
    yim, ysm, yis = year_frac(I, M, basis), year_frac(S, M, basis), year_frac(I, S, basis)
    rate = mp.mpf(0.0625)
    add("maturity", "PRICEMAT", [S, M, I, 0.0625, 0.061, basis],
        (100 + yim * rate * 100) / (1 + ysm * mp.mpf(0.061)) - yis * rate * 100)
    K = yis * rate + mp.mpf(100.0123) / 100
    add("maturity", "YIELDMAT", [S, M, I, 0.0625, 100.0123, basis], (1 + yim * rate - K) / K / ysm)
    add("maturity", "ACCRINTM", [I, S, 0.0625, 1000, basis], rate * 1000 * year_frac(I, S, basis))


def accrint(issue, first, settle, rate, par, f, basis, from_issue):
    step, eom = 12 // f, is_eom(first)
    date = lambda k: shift(first, k * step, eom)
    k = 0
    while date(k) > issue:
        k -= 1
    while date(k + 1) <= issue:
        k += 1
    start = issue
    if not from_issue and first < settle:
        j = k
        while date(j + 1) <= settle:
            j += 1
        start = date(j)
        k = j
    total = mp.mpf(0)
    while date(k) < settle:
        ps, pe = date(k), date(k + 1)
        u, v = min(pe, settle), max(ps, start)
        L = mp.mpf(pe - ps) if basis == 1 else mp.mpf(365) / f if basis == 3 else mp.mpf(360) / f
        if u > v:
            total += count(v, u, basis) / L
        k += 1
    return mp.mpf(par) * mp.mpf(rate) / f * total


for i, fi, s, f, basis, method in [((2008, 3, 1), (2008, 8, 31), (2008, 5, 1), 2, 0, True),
                                   ((2008, 3, 5), (2008, 8, 31), (2008, 5, 1), 2, 0, False),
                                   ((2020, 1, 15), (2020, 6, 30), (2023, 2, 15), 2, 1, True),
                                   ((2020, 1, 15), (2020, 6, 30), (2023, 2, 15), 4, 1, False),
                                   ((2015, 2, 28), (2015, 8, 31), (2024, 2, 29), 1, 3, True),
                                   ((2015, 2, 28), (2015, 11, 30), (2024, 2, 29), 4, 4, True)]:
    I, FI, S = serial(*i), serial(*fi), serial(*s)
    add("accrued", "ACCRINT", [I, FI, S, 0.061, 1000, f, basis, 1 if method else 0],
        accrint(I, FI, S, 0.061, 1000, f, basis, method))

# --- bonds ---------------------------------------------------------------
bonds = [((2008, 2, 15), (2017, 11, 15), 0.0575, 0.065, 100, 2, 0), ((2010, 3, 7), (2031, 8, 31), 0.045, 0.0525, 105, 4, 1),
         ((2024, 2, 29), (2054, 2, 28), 0.03, 0.041, 100, 1, 3), ((2019, 1, 31), (2020, 7, 31), 0.08, 0.02, 100, 2, 4),
         ((2008, 9, 1), (2008, 11, 15), 0.06, 0.05, 100, 2, 2), ((2001, 6, 30), (2099, 12, 31), 0.07, 0.069, 100, 4, 0),
         ((2022, 5, 17), (2027, 5, 17), 0.0, 0.03, 100, 2, 1), ((2022, 5, 17), (2032, 5, 17), 0.12, 0.001, 100, 2, 0)]
for s, m, rate, yld, red, f, basis in bonds:
    S, M = serial(*s), serial(*m)
    p = price(S, M, rate, yld, red, f, basis)
    add("bonds", "PRICE", [S, M, rate, yld, red, f, basis], p)
    pr = float(p)
    n = measures(S, M, f, basis)[0]
    y = root(lambda x: price(S, M, rate, x, red, f, basis) - mp.mpf(pr), yld)
    add("bonds", "YIELD", [S, M, rate, pr, red, f, basis], y)
    add("bonds", "DURATION", [S, M, rate, yld, f, basis], duration(S, M, rate, yld, f, basis))
    add("bonds", "MDURATION", [S, M, rate, yld, f, basis], duration(S, M, rate, yld, f, basis) / (1 + mp.mpf(yld) / f))


# --- odd periods ----------------------------------------------------------
def normal(a, b, basis, f):
    return mp.mpf(b - a) if basis == 1 else mp.mpf(365) / f if basis == 3 else mp.mpf(360) / f


def odd_first(settle, mat, issue, first, f, basis):
    step, eom = 12 // f, is_eom(first)
    dfc = a = dsc = mp.mpf(0)
    q, i = 0, 0
    while True:
        s, e = shift(first, -(i + 1) * step, eom), shift(first, -i * step, eom)
        L = normal(s, e, basis, f)
        v = max(s, issue)
        if e > v:
            dfc += count(v, e, basis) / L
        if min(settle, e) > v:
            a += count(v, min(settle, e), basis) / L
        if s <= settle < e:
            dsc, q = count(settle, e, basis) / L, i
        if s <= issue:
            break
        i += 1
    return schedule(first, mat, f)[2], q, dsc, dfc, a


def oddfprice(settle, mat, issue, first, rate, yld, red, f, basis):
    n, q, dsc, dfc, a = odd_first(settle, mat, issue, first, f, basis)
    cp, b = 100 * mp.mpf(rate) / f, 1 + mp.mpf(yld) / f
    return (cp * dfc / b ** (q + dsc) + mp.mpf(red) / b ** (n + q + dsc)
            + sum(cp / b ** (q + dsc + k) for k in range(1, n + 1)) - cp * a)


def odd_last(settle, mat, last, f, basis):
    step, eom = 12 // f, is_eom(last)
    dc = a = dsc = mp.mpf(0)
    s, i = last, 0
    while True:
        e = shift(last, (i + 1) * step, eom)
        L = normal(s, e, basis, f)
        u = min(e, mat)
        if u > s:
            dc += count(s, u, basis) / L
        if min(settle, u) > s:
            a += count(s, min(settle, u), basis) / L
        if u > max(settle, s):
            dsc += count(max(settle, s), u, basis) / L
        if e >= mat:
            break
        s, i = e, i + 1
    return dc, a, dsc


for s, m, i, fc, rate, yld, f, basis in [((2008, 11, 11), (2021, 3, 1), (2008, 10, 15), (2009, 3, 1), 0.0785, 0.0625, 2, 1),
                                         ((2008, 11, 11), (2021, 3, 1), (2008, 10, 15), (2009, 3, 1), 0.0575, 0.0772, 2, 0),
                                         ((2009, 1, 10), (2020, 6, 30), (2008, 2, 1), (2009, 6, 30), 0.05, 0.06, 2, 1),
                                         ((2009, 1, 10), (2020, 6, 30), (2007, 2, 1), (2009, 6, 30), 0.05, 0.06, 4, 4),
                                         ((2012, 2, 29), (2030, 8, 31), (2011, 12, 31), (2012, 8, 31), 0.04, 0.03, 1, 3)]:
    S, M, I, FC = serial(*s), serial(*m), serial(*i), serial(*fc)
    p = oddfprice(S, M, I, FC, rate, yld, 100, f, basis)
    add("odd", "ODDFPRICE", [S, M, I, FC, rate, yld, 100, f, basis], p)
    pr = float(p)
    y = root(lambda x: oddfprice(S, M, I, FC, rate, x, 100, f, basis) - mp.mpf(pr), yld)
    add("odd", "ODDFYIELD", [S, M, I, FC, rate, pr, 100, f, basis], y)

for s, m, li, rate, yld, f, basis in [((2008, 2, 7), (2008, 6, 15), (2007, 10, 15), 0.0375, 0.0405, 2, 0),
                                      ((2008, 4, 20), (2008, 6, 15), (2007, 12, 24), 0.0375, 0.0452, 2, 0),
                                      ((2019, 3, 3), (2021, 5, 17), (2018, 11, 30), 0.06, 0.045, 4, 1),
                                      ((2019, 3, 3), (2021, 5, 17), (2018, 11, 30), 0.06, 0.045, 1, 3)]:
    S, M, LI = serial(*s), serial(*m), serial(*li)
    dc, a, dsc = odd_last(S, M, LI, f, basis)
    cp = 100 * mp.mpf(rate) / f
    p = (cp * dc + 100) / (1 + dsc * mp.mpf(yld) / f) - cp * a
    add("odd", "ODDLPRICE", [S, M, LI, rate, yld, 100, f, basis], p)
    K = mp.mpf(float(p)) + a * cp
    add("odd", "ODDLYIELD", [S, M, LI, rate, float(p), 100, f, basis], f * (cp * dc + 100 - K) / K / dsc)

# --- French depreciation ---------------------------------------------------
for cost, dp, fp, salv, rate, basis in [(2400, (2008, 8, 19), (2008, 12, 31), 300, 0.15, 1),
                                        (10000, (2023, 3, 1), (2023, 12, 31), 500, 0.1, 0),
                                        (777.7, (2020, 2, 29), (2021, 2, 28), 0, 0.33, 3)]:
    DP, FP = serial(*dp), serial(*fp)
    A = mp.mpf(rate) * cost
    F = min(year_frac(DP, FP, basis) * A, mp.mpf(cost) - salv)
    for p in [0, 1, 2, 5]:
        v = F if p == 0 else min(A, max(0, mp.mpf(cost) - salv - F - (p - 1) * A))
        add("french", "AMORLINC", [cost, DP, FP, salv, p, rate, basis], v)

with open(__file__.replace("make_bond_reference.py", "bond_reference.tsv"), "w") as out:
    out.write("\n".join(rows) + "\n")
print(len(rows), "rows")

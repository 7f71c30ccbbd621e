#!/usr/bin/env python3
"""Writes reference.tsv: high-precision values of the numeric kernels and the
distribution functions at ordinary and extreme arguments, computed with mpmath
at 60 digits. Each line: family, name, comma-separated arguments, value.
Kernel names start with "k:"; other names are worksheet functions called with
the listed arguments (truth values as TRUE/FALSE)."""
import mpmath as mp

mp.mp.dps = 60
rows = []


def add(family, name, args, value):
    v = mp.mpf(value)
    if not mp.isfinite(v):
        return
    text = ",".join(a if isinstance(a, str) else repr(float(a)) for a in args)
    rows.append(f"{family}\t{name}\t{text}\t{mp.nstr(v, 25)}")


def F(x):
    return mp.mpf(float(x))  # the exact double the test passes


# --- kernels -------------------------------------------------------------
for x in [0.1, 0.5, 1.5, 2.5, 3.7, 7.25, 10.5, 20.3, 50.5, 100.25, 150.75, 171.5,
          -0.5, -1.5, -2.25, -10.3, 1e-5, 0.999, 5.0, 12.0, 170.0]:
    add("gamma", "k:gamma", [x], mp.gamma(F(x)))
for x in [0.1, 0.5, 1.5, 2.5, 3.7, 7.25, 10.5, 20.3, 50.5, 100.25, 171.5, 1000.5, 1e5 + 0.5,
          1e10, 1e100, -0.5, -2.25, 1e-5, 25.0]:
    add("ln_gamma", "k:ln_gamma", [x], mp.log(abs(mp.gamma(F(x)))) if abs(x) < 1e4 else mp.loggamma(F(x)).real)
for a, x in [(0.5, 0.1), (0.5, 2.0), (1.0, 1.0), (2.5, 1.0), (2.5, 5.0), (10, 3), (10, 10),
             (10, 25), (50, 40), (50, 70), (100, 90), (100, 130), (3, 0.01), (0.1, 5),
             (500, 480), (5, 40), (1e4, 1e4 + 50), (0.5, 50.0)]:
    add("inc_gamma", "k:reg_gamma_p", [a, x], mp.gammainc(F(a), 0, F(x), regularized=True))
    add("inc_gamma", "k:reg_gamma_q", [a, x], mp.gammainc(F(a), F(x), mp.inf, regularized=True))
for x, a, b in [(0.1, 1, 1), (0.3, 2, 3), (0.5, 0.5, 0.5), (0.7, 5, 2), (0.2, 10, 10),
                (0.9, 10, 10), (0.01, 0.5, 20), (0.99, 20, 0.5), (0.45, 100, 120),
                (0.5, 2.5, 0.5), (0.999, 3, 4), (0.001, 3, 4), (0.6, 1000, 700)]:
    add("inc_beta", "k:reg_inc_beta", [x, a, b], mp.betainc(F(a), F(b), 0, F(x), regularized=True))
for x in [0.1, 0.3, 0.49, 0.5, 0.7, 1.0, 1.5, 2.0, 3.0, 4.5, 6.0, -0.2, -0.8, -2.5]:
    add("erf", "k:erf", [x], mp.erf(F(x)))
    add("erf", "k:erfc", [x], mp.erfc(F(x)))
for x in [10.0, 20.0, 26.0]:
    add("erf", "k:erfc", [x], mp.erfc(F(x)))
for x in [-37.0, -20.0, -8.0, -3.0, -1.0, -0.7, -0.1, 0.3, 0.7, 1.5, 3.0, 6.0]:
    add("normal", "k:norm_cdf", [x], mp.ncdf(F(x)))


def ninv(p):
    return mp.findroot(lambda z: mp.ncdf(z) - p, mp.mpf(0) if abs(p - 0.5) < 0.4 else
                       (-5 if p < 0.5 else 5))


for p in [1e-300, 1e-100, 1e-20, 1e-8, 1e-3, 0.02, 0.02425, 0.0243, 0.1, 0.3, 0.5001, 0.7,
          0.9, 0.97, 0.98, 0.999, 0.999999]:
    pp = F(p)
    z = mp.sqrt(2) * mp.erfinv(2 * pp - 1) if p > 1e-15 else -mp.sqrt(2) * mp.erfinv(1 - 2 * pp)
    add("normal_inverse", "k:norm_inv", [p], z)


# --- distributions ------------------------------------------------------
def tcdf(x, n):
    x, n = F(x), mp.mpf(n)
    ib = mp.betainc(n / 2, mp.mpf(1) / 2, 0, n / (n + x * x), regularized=True)
    return ib / 2 if x < 0 else 1 - ib / 2


def tail_t(x, n):
    x, n = F(x), mp.mpf(n)
    return mp.betainc(n / 2, mp.mpf(1) / 2, 0, n / (n + x * x), regularized=True) / 2


for x, n in [(0.5, 3), (-1.2, 7), (2.0, 10), (3.5, 30), (-0.3, 1), (1.0, 100), (5, 2)]:
    add("t", "T.DIST", [x, n, "TRUE"], tcdf(x, n))
for x, n in [(0.5, 3), (2.0, 10), (2000, 5), (50, 3), (10, 30)]:
    add("t", "T.DIST.RT", [x, n], tail_t(x, n))
    add("t", "T.DIST.2T", [x, n], 2 * tail_t(x, n))
for x, n in [(0.5, 3), (-1.2, 7), (2.0, 10)]:
    xx, nn = F(x), mp.mpf(n)
    add("t", "T.DIST", [x, n, "FALSE"],
        mp.gamma((nn + 1) / 2) / (mp.sqrt(nn * mp.pi) * mp.gamma(nn / 2)) * (1 + xx * xx / nn) ** (-(nn + 1) / 2))
for x, k in [(0.5, 1), (2.0, 3), (10.0, 4), (30.0, 10), (100.0, 80), (300.0, 100), (0.01, 5)]:
    add("chisq", "CHISQ.DIST", [x, k, "TRUE"], mp.gammainc(mp.mpf(k) / 2, 0, F(x) / 2, regularized=True))
    add("chisq", "CHISQ.DIST.RT", [x, k], mp.gammainc(mp.mpf(k) / 2, F(x) / 2, mp.inf, regularized=True))
    xx, kk = F(x), mp.mpf(k)
    add("chisq", "CHISQ.DIST", [x, k, "FALSE"],
        xx ** (kk / 2 - 1) * mp.exp(-xx / 2) / (2 ** (kk / 2) * mp.gamma(kk / 2)))
for x, a, b in [(0.5, 2, 3), (1.5, 5, 10), (3.0, 10, 20), (0.1, 1, 1), (20.0, 4, 6)]:
    xx, aa, bb = F(x), mp.mpf(a), mp.mpf(b)
    cdf = mp.betainc(aa / 2, bb / 2, 0, aa * xx / (aa * xx + bb), regularized=True)
    add("f", "F.DIST", [x, a, b, "TRUE"], cdf)
    add("f", "F.DIST.RT", [x, a, b], mp.betainc(bb / 2, aa / 2, 0, bb / (aa * xx + bb), regularized=True))
    add("f", "F.DIST", [x, a, b, "FALSE"],
        mp.sqrt((aa * xx) ** aa * bb ** bb / (aa * xx + bb) ** (aa + bb)) / (xx * mp.beta(aa / 2, bb / 2)))
for x, a, b in [(0.3, 2, 5), (0.7, 0.5, 0.5), (0.5, 10, 10), (0.05, 3, 30)]:
    add("beta", "BETA.DIST", [x, a, b, "TRUE"], mp.betainc(mp.mpf(a), mp.mpf(b), 0, F(x), regularized=True))
    xx = F(x)
    add("beta", "BETA.DIST", [x, a, b, "FALSE"],
        xx ** (a - 1) * (1 - xx) ** (b - 1) / mp.beta(a, b))
for x, a, b in [(2.0, 3, 1.5), (10.0, 2.5, 4), (0.5, 0.7, 1), (50.0, 30, 2)]:
    add("gamma_dist", "GAMMA.DIST", [x, a, b, "TRUE"], mp.gammainc(mp.mpf(a), 0, F(x) / b, regularized=True))
    xx = F(x)
    add("gamma_dist", "GAMMA.DIST", [x, a, b, "FALSE"],
        xx ** (a - 1) * mp.exp(-xx / b) / (mp.mpf(b) ** a * mp.gamma(a)))
for x, m, s in [(1.0, 0, 1), (2.5, 1, 2), (-3.0, 0.5, 0.7), (50.0, 1, 3)]:
    z = (F(x) - m) / s
    add("normal", "NORM.DIST", [x, m, s, "TRUE"], mp.ncdf(z))
    add("normal", "NORM.DIST", [x, m, s, "FALSE"], mp.npdf(z) / s)
for x, m, s in [(1.5, 0, 1), (20.0, 2, 0.5)]:
    z = (mp.log(F(x)) - m) / s
    add("lognormal", "LOGNORM.DIST", [x, m, s, "TRUE"], mp.ncdf(z))
for k, n, p in [(3, 10, 0.3), (0, 5, 0.1), (50, 100, 0.5), (7, 20, 0.9), (400, 1000, 0.42)]:
    kk, nn, pp = mp.mpf(k), mp.mpf(n), F(p)
    add("binomial", "BINOM.DIST", [k, n, p, "FALSE"], mp.binomial(nn, kk) * pp ** kk * (1 - pp) ** (nn - kk))
    add("binomial", "BINOM.DIST", [k, n, p, "TRUE"],
        mp.fsum(mp.binomial(nn, j) * pp ** j * (1 - pp) ** (nn - j) for j in range(k + 1)))
for k, lam in [(0, 0.5), (3, 2.5), (10, 10), (30, 20), (200, 180)]:
    lam_ = F(lam)
    add("poisson", "POISSON.DIST", [k, lam, "FALSE"], lam_ ** k * mp.exp(-lam_) / mp.factorial(k))
    add("poisson", "POISSON.DIST", [k, lam, "TRUE"],
        mp.fsum(lam_ ** j * mp.exp(-lam_) / mp.factorial(j) for j in range(k + 1)))
for s, ns, ps, N in [(1, 4, 8, 20), (3, 10, 12, 40), (5, 50, 60, 200)]:
    def h(j):
        return mp.binomial(ps, j) * mp.binomial(N - ps, ns - j) / mp.binomial(N, ns)
    add("hypergeometric", "HYPGEOM.DIST", [s, ns, ps, N, "FALSE"], h(s))
    add("hypergeometric", "HYPGEOM.DIST", [s, ns, ps, N, "TRUE"], mp.fsum(h(j) for j in range(s + 1)))
for f, s, p in [(2, 3, 0.4), (10, 5, 0.3)]:
    pp = F(p)
    add("negbinomial", "NEGBINOM.DIST", [f, s, p, "FALSE"], mp.binomial(f + s - 1, s - 1) * pp ** s * (1 - pp) ** f)
for x in [0.5, 1.5, 3.0]:
    add("exponential", "EXPON.DIST", [x, 2, "TRUE"], -mp.expm1(-2 * F(x)))
    add("weibull", "WEIBULL.DIST", [x, 1.5, 2, "TRUE"], -mp.expm1(-(F(x) / 2) ** mp.mpf(1.5)))

# --- inverses ------------------------------------------------------------
for p, m, s in [(0.3, 1, 2), (0.999, 0, 1), (1e-10, 5, 3)]:
    add("normal_inverse", "NORM.INV", [p, m, s], m + s * ninv(F(p)))
for p, n in [(0.05, 3), (0.3, 10), (0.8, 5), (0.999, 30), (1e-6, 2)]:
    pp = F(p)
    target = lambda t, n=n, pp=pp: tcdf(t, n) - pp
    lo, hi = mp.mpf(-1e6), mp.mpf(1e6)
    for _ in range(400):
        mid = (lo + hi) / 2
        if target(mid) < 0:
            lo = mid
        else:
            hi = mid
    add("t_inverse", "T.INV", [p, n], (lo + hi) / 2)


def solve(fn, p, lo, hi, increasing=True):
    lo, hi = mp.mpf(lo), mp.mpf(hi)
    for _ in range(500):
        mid = (lo + hi) / 2
        v = fn(mid) - p
        if (v < 0) == increasing:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


for p, k in [(0.05, 2), (0.5, 10), (0.95, 4), (0.999, 50), (1e-5, 3)]:
    pp = F(p)
    add("chisq_inverse", "CHISQ.INV", [p, k],
        solve(lambda x: mp.gammainc(mp.mpf(k) / 2, 0, x / 2, regularized=True), pp, 0, 1e4))
    add("chisq_inverse", "CHISQ.INV.RT", [p, k],
        solve(lambda x: mp.gammainc(mp.mpf(k) / 2, x / 2, mp.inf, regularized=True), pp, 0, 1e4, False))
for p, a, b in [(0.05, 3, 10), (0.5, 5, 5), (0.95, 2, 30)]:
    pp, aa, bb = F(p), mp.mpf(a), mp.mpf(b)
    add("f_inverse", "F.INV", [p, a, b],
        solve(lambda x: mp.betainc(aa / 2, bb / 2, 0, aa * x / (aa * x + bb), regularized=True), pp, 0, 1e4))
for p, a, b in [(0.1, 2, 3), (0.5, 0.5, 0.5), (0.99, 10, 2)]:
    pp = F(p)
    add("beta_inverse", "BETA.INV", [p, a, b],
        solve(lambda x: mp.betainc(mp.mpf(a), mp.mpf(b), 0, x, regularized=True), pp, 0, 1))
for p, a, b in [(0.1, 2, 3), (0.5, 0.5, 1), (0.99, 10, 2)]:
    pp = F(p)
    add("gamma_inverse", "GAMMA.INV", [p, a, b],
        solve(lambda x: mp.gammainc(mp.mpf(a), 0, x / b, regularized=True), pp, 0, 1e4))
for p, m, s in [(0.3, 1, 0.5)]:
    add("lognormal_inverse", "LOGNORM.INV", [p, m, s], mp.exp(m + s * ninv(F(p))))

with open(__file__.replace("make_reference.py", "reference.tsv"), "w") as out:
    out.write("\n".join(rows) + "\n")
print(len(rows), "rows")

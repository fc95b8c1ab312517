#!/usr/bin/env python3
"""Independent reference for soft.jsonl and numbers.jsonl.

Models the x87 arithmetic exactly with rational numbers: every operation is
rounded to a 64-bit mantissa (extended), stored values to 53 bits (double),
decimal literals in arithmetic are their nearest extended value, constants in
comparisons their nearest double. Texts: 18 significant digits (nearest), then
half away from zero to the decimals, at most 4 significant digits.
Run it to print the case lines; it does not read anything of ours.
"""
import json
import sys
from decimal import Decimal, localcontext, ROUND_HALF_EVEN, ROUND_HALF_UP
from fractions import Fraction as F
import math


def rnd(x, bits):
    x = F(x)
    if x == 0:
        return F(0)
    sign = -1 if x < 0 else 1
    a = abs(x)
    e = math.floor(math.log2(a.numerator) - math.log2(a.denominator))
    while F(2) ** e > a:
        e -= 1
    while F(2) ** (e + 1) <= a:
        e += 1
    scale = F(2) ** (bits - 1 - e)
    m = a * scale
    n = math.floor(m)
    rest = m - n
    if rest > F(1, 2) or (rest == F(1, 2) and n % 2 == 1):
        n += 1
    return sign * F(n) / scale


def X(v):  # extended: an operation result or a literal with the L suffix
    return rnd(v, 64)


def D(v):  # stored double, or a compared constant
    return rnd(v, 53)


def trunc(v):
    return F(math.trunc(v))


def floor(v):
    return F(math.floor(v))


def round_even(v):
    n = math.floor(v)
    r = v - n
    if r > F(1, 2) or (r == F(1, 2) and n % 2 == 1):
        n += 1
    return F(n)


def text(v, decimals, precision=4, sep=","):
    v = F(v)
    if v == 0:
        return "0" + (sep + "0" * decimals if decimals else "")
    with localcontext() as ctx:
        ctx.prec = 18
        ctx.rounding = ROUND_HALF_EVEN
        d18 = Decimal(v.numerator) / Decimal(v.denominator)
    with localcontext() as ctx:
        ctx.prec = 60
        int_digits = d18.adjusted() + 1
        keep = min(precision, int_digits + decimals)
        q = Decimal(1).scaleb(int_digits - keep)
        r = d18.quantize(q, rounding=ROUND_HALF_UP) if keep > 0 else Decimal(0)
        s = f"{abs(r):.{decimals}f}"
    if r < 0 and F(str(r)) != 0:
        s = "-" + s
    return s.replace(".", sep)


def weighted_radius(a, b):
    s, l = (a, b) if a < b else (b, a)
    return D(X(X(s + X(2 * l)) / 3))


def ext_sqrt(x):
    import mpmath
    mpmath.mp.prec = 300
    r = mpmath.sqrt(mpmath.mpf(x.numerator) / x.denominator)
    man, exp = r.man_exp
    return X(F(int(man)) * F(2) ** int(exp))


def ecc_from_radii(rc, rp):
    x = D(X(1 - X(X(F(rc) / F(rp)) ** 2)))  # a named local: stored
    if x > 0:
        return D(X(2 * ext_sqrt(x)))
    return D(X(-2 * ext_sqrt(-x)))


def mean_ecc(c):
    pairs = [(0, 2), (1, 3), (0, 4), (1, 5)]
    vals = []
    for k in range(4):
        v = F(c[11 + k])
        vals.append(D(v) if v > -10 else ecc_from_radii(F(c[pairs[k][0]]), F(c[pairs[k][1]])))
    if sum(1 for v in vals if v < 0) <= 2:
        vals = [max(v, F(0)) for v in vals]
    return D(X(X(X(X(vals[0] + vals[1]) + vals[2]) + vals[3]) / 4))


def limit(d):
    return D(12.5) if d < D(12.5) else (D(15.5) if d > D(15.5) else d)


def parse(t):
    return D(F(t.replace(",", ".")))


def soft(c, tarlo_selected):
    c = [D(F(str(v))) for v in c]
    h = c[6]
    flat = max(c[0], c[1])
    rw = weighted_radius(c[0], c[1])
    e = mean_ecc(c)
    w = {}
    lum = limit(D(X(trunc(X(X(X(h * X(F("1.15"))) * 10) + X(F("0.5")))) / 10)))
    tar = limit(D(X(h * X(F("1.19")))))
    sor = limit(D(X(X(h * X(F("1.16"))) + X(F("0.1")))))
    fer = D(F("14.5"))
    if h < D(F("12.2001")):
        fer = D(F("13.9"))
    if h < D(F("11.19999")):
        fer = D(F("13.3"))
    sol = D(F("13.6")) if h < D(F("11.7999")) else D(F("14.2"))
    d0 = D(X(h + X(F("0.4"))))
    w["lumiraDm"], w["tarloDm"], w["sorelleDm"] = text(lum, 1), text(tar, 1), text(sor, 1)
    w["feritDm"], w["solvaneDm"], w["sorelleD0"] = text(fer, 1), text(sol, 1), text(d0, 1)

    d = parse(w["lumiraDm"])
    add = next((D(F(a)) for lim, a in [("13.49", "0.4"), ("13.99", "0.5"), ("14.49", "0.65"), ("14.99", "0.7")]
                if d < D(F(lim))), D(F("0.75")))
    base = D(X(trunc(X(X(X(rw + add) * 10) + X(F("0.5")))) / 10))
    base = min(max(base, D(F("7.4"))), D(F("9.6")))
    w["lumiraRad"] = text(base, 1)

    d = parse(w["feritDm"])
    if d >= D(F("13.5")) or rw <= D(F("7.6")):
        idx = 1
    elif rw <= D(F("8.19")):
        idx = 2
    else:
        idx = 3
    if D(F("13.5")) < d < D(F("14.0")):
        if D(F("7.4")) < rw <= D(F("7.99")):
            idx = 2
        elif rw > D(F("7.99")):
            idx = 3
    if d > D(F("14.1")):
        if D(F("7.29")) < rw <= D(F("7.9")):
            idx = 2
        elif rw > D(F("7.9")):
            idx = 3
    w["feritRad"] = ["ES", "S", "N", "F", "EF"][idx]

    base = D(X(X(round_even(X(rw * 10)) / 10) + X(F("0.5"))))
    w["sorelleRad"] = text(max(base, D(F("7.4"))), 1)
    w["solvaneRad"] = text(D(F("8.3")) if h < D(F("11.7999")) else D(F("8.6")), 1)

    w["tarloEps"] = "F" if e > D(F("0.75")) else "N" if e > D(F("0.5")) else "S" if e > D(F("0.3")) else "XS"
    b = trunc(X(flat * 100)) % 5
    cc = D(X(floor(X(X(X(flat + X(F("0.025"))) * 20) + X(F("0.5")))) / 20))
    base = D(X(cc + X(F("0.1")))) if b == 0 else D(X(cc + X(F("0.05"))))
    msgs = []
    if base < D(F("7.2")):
        base = D(F("7.2"))
        if tarlo_selected:
            msgs = ["_TEXT_Tarlo"]
    w["tarloRad"] = text(base, 2)
    return w, msgs


# name, cornea (15 values), tarloSelected
AS_NONE = [-11, -11, -11, -11]
SOFT_CASES = [
    ("iris 12.1, flat 7.80 not a multiple of 0.05", [7.8, 7.7, 7.95, 7.85, 7.96, 7.84, 12.1, -1, 175, -2, -1] + AS_NONE, True),
    ("iris 10.0, all limited diameters at 12.5", [7.5, 7.4, 0, 0, 0, 0, 10.0, -1, 0, -2, -1, 0.2, 0.2, 0.2, 0.2], False),
    ("iris 11.8, e exactly 0.5", [7.9, 7.9, 0, 0, 0, 0, 11.8, -1, 0, -2, -1, 0.5, 0.5, 0.5, 0.5], False),
    ("iris 13.5, upper diameter limit, flat 8.00", [8.0, 7.8, 0, 0, 0, 0, 13.5, -1, 0, -2, -1, 0.8, 0.7, 0.8, 0.7], True),
    ("flat 7.85 is not a multiple", [7.85, 7.6, 0, 0, 0, 0, 11.5, -1, 0, -2, -1, 0.6, 0.6, 0.6, 0.6], False),
    ("flat 7.75 and 7.90 are", [7.75, 7.9, 0, 0, 0, 0, 12.3, -1, 0, -2, -1, 0.3, 0.3, 0.3, 0.3], False),
    ("flat 7.0: TARLO raised to 7.2, message when selected", [7.0, 6.9, 0, 0, 0, 0, 11.0, -1, 0, -2, -1, 0.31, 0.31, 0.31, 0.31], True),
    ("flat 7.0, TARLO not selected: no message", [7.0, 6.9, 0, 0, 0, 0, 11.0, -1, 0, -2, -1, 0.31, 0.31, 0.31, 0.31], False),
    ("flat 7.06: base lands a hair below 7.2", [7.06, 7.0, 0, 0, 0, 0, 12.0, -1, 0, -2, -1, 0.9, 0.9, 0.9, 0.9], True),
    ("flat 7.11: base 7.2, in range", [7.11, 7.0, 0, 0, 0, 0, 12.0, -1, 0, -2, -1, 0.9, 0.9, 0.9, 0.9], True),
    ("steep cornea, Ferit 13.9 with rw above 7.99", [8.4, 8.3, 0, 0, 0, 0, 11.9, -1, 0, -2, -1, 0.4, 0.4, 0.4, 0.4], False),
    ("oblate halves zeroed (two negative)", [8.4, 8.3, 0, 0, 0, 0, 11.1, -1, 0, -2, -1, -0.4, -0.2, 0.9, 0.9], False),
    ("three negative halves kept", [8.4, 8.3, 0, 0, 0, 0, 11.1, -1, 0, -2, -1, -0.4, -0.2, -0.1, 0.9], False),
    ("large cornea: nLumira base curve limited to 9.6, diameter 15.0 on its boundary", [9.4, 9.3, 0, 0, 0, 0, 13.0, -1, 0, -2, -1, 0.5, 0.5, 0.5, 0.5], False),
    ("Ferit 13.3 with rw between 7.6 and 8.19", [7.9, 7.8, 0, 0, 0, 0, 11.0, -1, 0, -2, -1, 0.5, 0.5, 0.5, 0.5], False),
    ("Ferit 14.5 with rw at most 7.29", [7.2, 7.1, 0, 0, 0, 0, 12.5, -1, 0, -2, -1, 0.76, 0.76, 0.76, 0.76], False),
    ("Ferit 13.9 with rw at most 7.4", [7.4, 7.3, 0, 0, 0, 0, 11.19999, -1, 0, -2, -1, 0.5, 0.5, 0.5, 0.5], False),
    ("eccentricities from peripheral radii", [7.8, 7.7, 7.95, 7.85, 7.96, 7.84, 11.8, -1, 175, -2, -1] + AS_NONE, False),
]


def round_to_step(step, x):
    step, x = D(F(step)), D(F(x))
    ax = abs(x)
    n = trunc(X(ax / step))
    r = D(X(ax - X(n * step)))
    sign = 1 if x > 0 else (-1 if x < 0 else 0)
    if r >= X(step / 2):
        return D(X(sign * X(X(n * step) + step)))
    return D(X(sign * X(n * step)))


def format_stepped(value, decimals, factor, step, plus, sep):
    v = D(X(D(F(value)) * D(F(factor))))
    if D(F(step)) < 1:
        v = round_to_step(step, v)
    t = text(v, decimals, precision=15, sep=sep)
    if plus and v > 0 and t != text(0, decimals, sep=sep):
        t = "+" + t
    return t


def number_cases():
    out = []
    for x in ["7.825", "7.82", "0.25", "-0.25", "9.975", "0.0005", "1.0005", "-7.825"]:
        v = D(F(x))
        req = lambda op: {"op": op, "x": float(x)}
        out.append((req("roundTo005"), {"value": float(D(X(trunc(X(X(v * 20) + X(F("0.5")))) / 20)))}))
        out.append((req("roundTo01"), {"value": float(D(X(trunc(X(X(v * 10) + X(F("0.5")))) / 10)))}))
        out.append((req("roundTo0001"), {"value": float(D(X(trunc(X(X(v * 1000) + X(F("0.5")))) / 1000)))}))
        out.append((req("roundBankers01"), {"value": float(D(X(round_even(X(v * 10)) / 10)))}))
        out.append((req("roundBankers001"), {"value": float(D(X(round_even(X(v * 100)) / 100)))}))
    for step, x in [("0.25", "1.125"), ("0.25", "-1.125"), ("0.5", "0.74"), ("0.1", "0.35"), ("0.25", "0"),
                    ("0.05", "7.825"), ("0.25", "-2.874")]:
        out.append(({"op": "roundToStep", "step": float(step), "x": float(x)}, {"value": float(round_to_step(step, x))}))
    # By hand: "." first, then the first comma as the point.
    for t, v, err in [("7.85", 7.85, False), ("7,85", 7.85, False), ("1,2,3", 0, True), ("abc", 0, True),
                      ("-0,5", -0.5, False), ("1e2", 100, False), ("", 0, True)]:
        out.append(({"op": "numberFromText", "text": t}, {"value": v, "error": err}))
    for value, dec, factor, step, plus, sep in [(1.125, 2, 1, 0.25, True, ","), (-1.125, 2, 1, 0.25, True, "."),
                                                (0.125, 2, 1, 1, False, "."), (2.5, 0, 1, 1, False, ","),
                                                (0.0725, 1, 100, 1, False, ","), (-0.001, 2, 1, 1, True, ","),
                                                (0.1, 3, 1, 1, True, ".")]:
        req = {"op": "formatStepped", "value": value, "decimals": dec, "factor": factor, "step": step,
               "plus": plus, "separator": sep}
        out.append((req, {"text": format_stepped(str(value), dec, str(factor), str(step), plus, sep)}))
    out.append(({"op": "formatStepped", "text": "7,5x", "decimals": 2, "factor": 1, "step": 0.25, "plus": False,
                 "separator": ","}, {"text": "ERROR"}))
    out.append(({"op": "formatStepped", "text": "-0,875", "decimals": 2, "factor": 1, "step": 0.25, "plus": True,
                 "separator": ","}, {"text": format_stepped("-0.875", 2, "1", "0.25", True, ",")}))
    return out


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "numbers":
        for req, exp in number_cases():
            print(json.dumps({"request": req, "expect": exp}, ensure_ascii=False))
        return
    for name, cornea, sel in SOFT_CASES:
        w, msgs = soft(cornea, sel)
        req = {"op": "proposeSoft", "cornea": cornea, "tarloSelected": sel, "separator": ","}
        print(json.dumps({"name": name, "request": req, "expect": {"ok": True, "weidat": w, "messages": msgs}},
                         ensure_ascii=False))


if __name__ == "__main__":
    main()

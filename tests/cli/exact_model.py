"""An independent model of one calculation run, in exact rational arithmetic.

Every value is a Fraction (or a float infinity); each extended-precision
operation is computed exactly and rounded to a 64-bit significand, each store
to a 53-bit significand with the double's subnormals and range. The exponential
is evaluated to 80 decimal digits and rounded to extended. Written separately
from the C++ code so that the two can check each other line by line.
"""
import math
import re
from decimal import Decimal, ROUND_HALF_EVEN, ROUND_HALF_UP, getcontext
from fractions import Fraction as F

getcontext().prec = 80
INF = float("inf")
DOUBLE_MAX = F((2**53 - 1) * 2 ** (1024 - 53))
EXTENDED_MAX = F((2**64 - 1) * 2 ** (16384 - 64))


class Fault(Exception):
    """Ends a run; the argument is the exception's class name."""


def round_bits(x, bits, lowest_exponent=None):
    """x rounded to `bits` significant bits, ties to even."""
    if x == 0:
        return F(0)
    sign = -1 if x < 0 else 1
    a = abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** e > a:
        e -= 1
    q = e - bits + 1
    if lowest_exponent is not None and q < lowest_exponent:
        q = lowest_exponent
    scaled = a / F(2) ** q
    whole = scaled.numerator // scaled.denominator
    rest = scaled - whole
    if rest > F(1, 2) or (rest == F(1, 2) and whole % 2 == 1):
        whole += 1
    return sign * whole * F(2) ** q


def is_inf(x):
    return isinstance(x, float)


def extended(x):
    r = round_bits(x, 64)
    if abs(r) > EXTENDED_MAX:
        raise Fault("EOverflow")
    return r


def store(x):
    if is_inf(x):
        return x
    r = round_bits(x, 53, -1074)
    if abs(r) > DOUBLE_MAX:
        raise Fault("EOverflow")
    return r


def op(a, b, kind):
    if kind == "/" and not is_inf(a) and a != 0 and b == 0:
        raise Fault("EZeroDivide")
    if kind == "/" and not is_inf(a) and a == 0 and b == 0:
        raise Fault("EInvalidOp")
    if is_inf(a) or is_inf(b):
        # Only signs and zeros matter next to an infinity.
        fa = a if is_inf(a) else (0.0 if a == 0 else math.copysign(1.0, a))
        fb = b if is_inf(b) else (0.0 if b == 0 else math.copysign(1.0, b))
        if kind == "/" and fb == 0:
            r = math.copysign(INF, fa)
        else:
            r = {"+": fa + fb, "-": fa - fb, "*": fa * fb, "/": fa / fb if fb else 0}[kind]
        if r != r:
            raise Fault("EInvalidOp")
        return r if math.isinf(r) else F(0) if r == 0 else F(r)
    return extended({"+": a + b, "-": a - b, "*": a * b, "/": a / b if b else 0}[kind])


def exponential(a, reports):
    if is_inf(a):
        if a > 0:
            reports.append(1)
            return INF
        return F(0)
    if a >= F(709.7822265625):
        reports.append(1)
        return INF
    if a <= F(-708.39599609375):
        return F(0)
    exact = (Decimal(a.numerator) / Decimal(a.denominator)).exp()
    return round_bits(F(exact), 64)


def text_to_number(text, sep):
    m = re.fullmatch(r" *([+-]?)([0-9]*)(?:" + re.escape(sep) + r"([0-9]*))?(?:[eE]([+-]?)([0-9]*))? *",
                     text, flags=re.ASCII)
    if not m or (m.group(2) == "" and m.group(3) is None):
        raise Fault("EConvertError")
    fraction = m.group(3) or ""
    taken = ""
    for digit in m.group(5) or "":
        taken += digit
        if int(taken) >= 500:
            break
    if len(taken) != len(m.group(5) or ""):
        raise Fault("EConvertError")
    exponent = int(taken or "0") * (-1 if m.group(4) == "-" else 1)
    magnitude = round_bits(F(int(m.group(2) + fraction or "0")) * F(10) ** (exponent - len(fraction)), 64)
    if magnitude > EXTENDED_MAX:
        raise Fault("EConvertError")
    return store(-magnitude if m.group(1) == "-" else magnitude)


def number_to_text(x, sep):
    if is_inf(x):
        return "INF" if x > 0 else "-INF"
    if x == 0:
        return "0"
    getcontext().prec = 800
    d = abs(Decimal(x.numerator) / Decimal(x.denominator))
    d18 = d.quantize(Decimal(1).scaleb(d.adjusted() - 17), rounding=ROUND_HALF_EVEN)
    d15 = d18.quantize(Decimal(1).scaleb(d18.adjusted() - 14), rounding=ROUND_HALF_UP)
    getcontext().prec = 80
    digits = "".join(map(str, d15.as_tuple().digits)).rstrip("0")
    e = d15.adjusted() + 1
    text = "-" if x < 0 else ""
    if e > 15 or e < -3:
        return text + digits[0] + (sep + digits[1:] if len(digits) > 1 else "") + "E" + str(e - 1)
    if e >= 1:
        return text + (digits.ljust(e, "0") if len(digits) <= e else digits[:e] + sep + digits[e:])
    return text + "0" + sep + "0" * -e + digits


def run(texts, sep="."):
    """Returns (listing lines, overflow reports, fault name or None)."""
    lines, reports = [], []
    try:
        S, E, V, B, n, N, To, Tend = (text_to_number(t, sep) for t in texts)
        k, q, e_factor = F(1.3807e-23), F(1.607e-19), F(1.6e-19)
        S_m2 = store(op(extended(F(1, 10**6)), S, "*"))
        E_J = store(op(E, e_factor, "*"))
        B_Ks = store(op(extended(F(1, 60)), B, "*"))
        N_m2 = store(op(N, F(10000), "*"))

        def boltzmann(x):
            e = store(op(E, e_factor, "*"))
            return exponential(store(op(-e, op(k, x, "*"), "/")), reports)

        T = To
        while T <= Tend:
            h = store(op(op(T, To, "-"), n, "/"))
            total, i = F(0), F(1)
            while op(n, F(1), "-") >= i:
                x = store(op(op(i, h, "*"), To, "+"))
                total = store(op(boltzmann(x), total, "+"))
                i = store(op(F(1), i, "+"))
            start = boltzmann(To)
            p = store(op(start, op(F(2), total, "*"), "+"))
            end = boltzmann(T)
            integral = store(op(op(op(end, p, "+"), h, "*"), F(1, 2), "*"))
            activation = op(-E_J, op(k, T, "*"), "/")
            depletion = op(op(V, B_Ks, "/"), integral, "*")
            decay = exponential(store(op(activation, depletion, "-")), reports)
            prefactor = op(op(op(q, V, "*"), N_m2, "*"), S_m2, "*")
            I = store(op(decay, prefactor, "*"))
            lines.append(number_to_text(T, sep) + "  [k]       " + number_to_text(I, sep) + "  [A]")
            T = store(op(T, F(1), "+"))
        return lines, len(reports), None
    except Fault as fault:
        return lines, len(reports), str(fault)

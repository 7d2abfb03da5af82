#!/usr/bin/env python3
"""Derives the exact doubles that carrier_model_test.cpp and number_text_test.cpp pin, apart from the
C++ code: exact rationals emulate each rounding step the core documents, the x87 extended format as a
64-bit significand rounded to nearest, ties to even (no value here comes near its exponent limits)."""
import struct
from fractions import Fraction as F
from math import isqrt


def round_bits(x: F, p: int) -> F:
    """x >= 0 rounded to p significant bits, ties to even."""
    if x == 0:
        return x
    e = x.numerator.bit_length() - x.denominator.bit_length()
    while F(2) ** e > x:
        e -= 1
    while F(2) ** (e + 1) <= x:
        e += 1
    y = x * F(2) ** (p - 1 - e)
    q, r = divmod(y.numerator, y.denominator)
    if 2 * r > y.denominator or (2 * r == y.denominator and q & 1):
        q += 1
    return q / F(2) ** (p - 1 - e)


def ext(x: F) -> F:
    return round_bits(x, 64)


def dbl(x: F) -> F:
    return round_bits(x, 53)


def sqrt_ext(x: F) -> F:
    """Correctly rounded extended square root: an integer root of x*4^k with over 100 bits, plus a
    half when inexact, falls on the same side of every 64-bit rounding boundary as the true root."""
    k = 0
    while x * F(4) ** k < F(2) ** 200:
        k += 1
    y = x * F(4) ** k
    n = y.numerator // y.denominator
    s = isqrt(n)
    exact = y.denominator == 1 and s * s == n
    return ext(F(s) + (0 if exact else F(1, 2))) / F(2) ** k


def bits(x: F) -> str:
    v = float(x)
    assert F(v) == x
    return f"0x{struct.unpack('<Q', struct.pack('<d', v))[0]:016X}  // {v!r}"


def near(n: int) -> F:
    """The power tables: the extended value nearest to 10^n."""
    return ext(F(10) ** n)


# Nc = coefficient(0.33) * T^(3/2), Nv likewise with 0.55. The coefficient: m^3 in extended, stored
# to double; its extended root times the double 4.83e15, rounded to extended, stored to double. The
# scaling: T^3 (exact), stored; its extended root times the coefficient, to extended, stored.
def coefficient(mass_ratio: float, store_cube=True, store_coefficient=True) -> F:
    m = F(mass_ratio)
    cube = ext(ext(m * m) * m)
    if store_cube:
        cube = dbl(cube)
    c = ext(sqrt_ext(cube) * F(4.83e15))
    return dbl(c) if store_coefficient else c


def density_of_states(c: F, temperature: int) -> F:
    return dbl(ext(sqrt_ext(dbl(F(temperature) ** 3)) * c))


print("Nc and Nv; which of them a skipped rounding moves")
for t in (10, 70, 300, 1000):
    model = [density_of_states(coefficient(m), t) for m in (0.33, 0.55)]
    moved = []
    for name, kw in (("cube", {"store_cube": False}), ("coefficient", {"store_coefficient": False})):
        skipped = [density_of_states(coefficient(m, **kw), t) for m in (0.33, 0.55)]
        moved.append(name + ":" + "".join(n for n, a, b in zip(("Nc", "Nv"), model, skipped) if a != b))
    print(t, "K", bits(model[0]), bits(model[1]), " ".join(moved))


# The results file: 10^k is exact 10^(k mod 8) times the binary powers 10^(8*2^j) for the set bits of
# k/8, lowest first, each product rounded to extended; the quotient or product then rounds to double.
def file_power(k: int) -> F:
    p, e, j = F(10) ** (k % 8), k // 8, 0
    while e:
        if e & 1:
            p = ext(p * near(8 << j))
        e, j = e >> 1, j + 1
    return p


print("results file")
print('"0." 4700 zeros "1e4932": 1 * 10^231 ->', bits(dbl(ext(file_power(231)))))
print('"1" 4700 zeros "e-4932": 10^18 / 10^250 ->', bits(dbl(ext(F(10**18) / file_power(250)))))

# The cell parse: v = v*10 + digit per digit in extended, then v / 10^a through the three tables
# (10^(a mod 32), 10^(32*((a/32) mod 16)), 10^(512*(a/512))), each quotient in extended, then double.
v = F(0)
for digit in "1" + "0" * 4900:
    v = ext(ext(v * 10) + int(digit))
a = 5119
for power in (a % 32, 32 * ((a // 32) % 16), 512 * (a // 512)):
    v = ext(v / near(power))
print('cell "0." 218 zeros "1" 4900 zeros: scale 10^-5119 ->', bits(dbl(v)))

"""A host that changed the floating-point state still gets the same bits, and gets its state back."""
import contextlib
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import pytest

import pnjunction
from conftest import assert_same_doubles

FIELDS = ("T", "inv_T", "Ef", "n", "p", "Nd_plus", "Na_minus", "Ec", "sigma", "rho", "R_H", "mu_hall", "mu_n", "mu_p")

# x87 control word: precision bits 8-9 (00: 24-bit, 10: 53-bit significand), rounding bits 10-11.
# MXCSR: flush-to-zero (bit 15), denormals-are-zero (bit 6), rounding bits 13-14.
LOWERED_STATES = [
    pytest.param(0x027F, None, id="x87-53-bit-significand"),
    pytest.param(0x0C7F, None, id="x87-24-bit-toward-zero"),
    pytest.param(0x0B7F, None, id="x87-round-up"),
    pytest.param(None, 0x1F80 | 0x8000 | 0x0040, id="sse-flush-to-zero"),
    pytest.param(None, 0x1F80 | 0x4000, id="sse-round-up"),
]

# Subnormal inputs, exact decimal steps, the fixed model and the Fermi-Dirac solver.
CALLS = [
    lambda: [pnjunction.calculate()],
    lambda: [pnjunction.calculate(nd="4.9e-324", na="1e-300", ed="1e-300", ea="5e-324")],
    lambda: list(pnjunction.family(ed="0:1:0.1")),
    lambda: [pnjunction.calculate(nd="1e19", model=pnjunction.Model("si", "fermi-dirac"))],
    lambda: [pnjunction.calculate(ed="5000")],
    # Conwell-Weisskopf mobilities and a Hall sign reversal (bisected with the neutrality solved again).
    lambda: [pnjunction.calculate(nd=0, ea=10.8, na=2e15, model=pnjunction.Model("ge"))],
]


@contextlib.contextmanager
def host_state(control_word, mxcsr):
    saved = pnjunction._x87_control_word(), pnjunction._mxcsr()
    try:
        if control_word is not None:
            pnjunction._set_x87_control_word(control_word)
        if mxcsr is not None:
            pnjunction._set_mxcsr(mxcsr)
        yield
    finally:
        pnjunction._set_x87_control_word(saved[0])
        pnjunction._set_mxcsr(saved[1])


def assert_same_bits_in_host_state(control_word, mxcsr, numbers, what):
    """numbers() gives the same bits in the host's state as in the default one, and leaves the host's."""
    expected = numbers()
    with host_state(control_word, mxcsr):
        state = pnjunction._x87_control_word(), pnjunction._mxcsr() & ~0x3F
        actual = numbers()
        after = pnjunction._x87_control_word(), pnjunction._mxcsr() & ~0x3F
    assert after == state
    assert_same_doubles(actual, expected, what)


@pytest.mark.parametrize("control_word, mxcsr", LOWERED_STATES)
def test_a_changed_host_state_changes_no_bit_and_is_given_back(control_word, mxcsr):
    for call in CALLS:
        expected = call()
        with host_state(control_word, mxcsr):
            state = pnjunction._x87_control_word(), pnjunction._mxcsr() & ~0x3F  # without the flags
            actual = call()
            # Found on first asking: asked here, under the host's state.
            reversals = [c.hall_sign_reversal for c in actual]
            after = pnjunction._x87_control_word(), pnjunction._mxcsr() & ~0x3F
        assert after == state
        assert reversals == [c.hall_sign_reversal for c in expected]
        for got, wanted in zip(actual, expected, strict=True):
            for field in FIELDS:
                assert_same_doubles(getattr(got, field), getattr(wanted, field), f"{wanted.caption} {field}")
            assert got.report.range_errors == wanted.report.range_errors
            assert got.regimes.caption == wanted.regimes.caption


@pytest.mark.parametrize("control_word, mxcsr", LOWERED_STATES)
def test_the_host_state_comes_back_when_an_error_leaves(control_word, mxcsr):
    raising = [
        (pnjunction.InputError, lambda: pnjunction.calculate(nd="1e400")),
        (pnjunction.SolverError, lambda: pnjunction.calculate(ea="1.6e308")),
        (pnjunction.ModelError, lambda: pnjunction.Model(gd=0)),
        (pnjunction.ModelError, lambda: pnjunction.Model("ge", mobility_scattering="arora")),
        (pnjunction.FamilyError, lambda: pnjunction.family(ed="5:1:1")),
        (pnjunction.DataError, lambda: pnjunction.fit([10, 20, 30], [1, -1, 1], free="ed")),
        (pnjunction.FitError, lambda: pnjunction.fit([10, 20, 30], [1, 2, 3], free="xx")),
        (pnjunction.DataError, lambda: pnjunction.fit_transport([10, 20, 30], [1, 0, 1], free="na")),
        (pnjunction.FitError, lambda: pnjunction.slope_transport([10, 20, 30], [1, 2, 3], between=(5, 5))),
    ]
    for error, call in raising:
        with host_state(control_word, mxcsr):
            state = pnjunction._x87_control_word(), pnjunction._mxcsr() & ~0x3F
            with pytest.raises(error):
                call()
            after = pnjunction._x87_control_word(), pnjunction._mxcsr() & ~0x3F
        assert after == state, error.__name__


@pytest.mark.parametrize("control_word, mxcsr", LOWERED_STATES)
def test_a_changed_host_state_changes_no_bit_of_a_fit_or_slope(control_word, mxcsr):
    c = pnjunction.calculate(ed=45, nd=1e16, na=1e14)
    points = c.T[1:40:2], c.n[1:40:2] * np.exp(np.random.default_rng(3).normal(0, 0.03, 20))

    def numbers():
        fit = pnjunction.fit(*points, free="ed,nd,na", na="1e13")
        slope = pnjunction.slope(*points, between=(20, 60), **fit.fitted)
        return [*fit.values.values(), *fit.uncertainties.values(), *fit.correlations.ravel(), fit.chi2,
                *fit.residuals, slope.activation_energy, slope.uncertainty]

    assert_same_bits_in_host_state(control_word, mxcsr, numbers, "fit and slope")


@pytest.mark.parametrize("control_word, mxcsr", LOWERED_STATES)
def test_a_changed_host_state_changes_no_bit_of_a_transport_fit_or_slope(control_word, mxcsr):
    plate = pnjunction.calculate(nd=0, na=2e15, ea=10.8, model=pnjunction.Model("ge"))
    rng = np.random.default_rng(5)
    points = dict(T=plate.T[27:45], rho=plate.rho[27:45] * np.exp(rng.normal(0, 0.02, 18)),
                  rh=plate.R_H[27:45] + rng.normal(0, 30, 18), model=pnjunction.Model("ge"), nd=0, ea=10.8)

    def numbers():
        fit = pnjunction.fit_transport(**points, free="na,eg,mup", na=1.5e15)
        slope = pnjunction.slope_transport(**points, between=(400, 450), na=fit.fitted["na"])
        return [*fit.values.values(), *fit.uncertainties.values(), *fit.correlations.ravel(), fit.chi2,
                *fit.rho_residuals, *fit.R_H_residuals, fit.sign_reversal, slope.activation_energy,
                slope.mobility_exponent]

    assert_same_bits_in_host_state(control_word, mxcsr, numbers, "transport fit and slope")


def test_a_lowered_control_word_takes_effect_in_the_process():
    # Else the tests above would prove nothing: numpy's longdouble (x87 on x86-64) rounds to 53 bits then.
    with host_state(0x027F, None):
        lowered = np.longdouble(1) / np.longdouble(3)
    assert lowered != np.longdouble(1) / np.longdouble(3)


def test_calculations_in_threads_give_the_same_bits():
    # The GIL is let go while the core calculates: calculations run side by side.
    texts = [f"{k}e15" for k in range(1, 9)]
    expected = [pnjunction.calculate(nd=text) for text in texts]
    with ThreadPoolExecutor(max_workers=4) as pool:
        actual = list(pool.map(lambda text: pnjunction.calculate(nd=text), texts * 3))
    for k, got in enumerate(actual):
        for field in FIELDS:
            assert_same_doubles(getattr(got, field), getattr(expected[k % len(texts)], field), f"{k} {field}")

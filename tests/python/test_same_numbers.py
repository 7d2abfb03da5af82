"""The module's arrays, reports and errors against pnjunction-sweep's --format csv, bit for bit."""
import json

import numpy as np
import pytest

import pnjunction
from conftest import (assert_same_doubles, assert_same_rows, golden_cases, python_call, read_csv, run_sweep,
                      without_format)

# Beyond the golden cases: models other than the fixed one (their own solver), a family by range and one
# that a solver error ends at its second value.
EXTRA_CASES = [
    ("silicon_fermi_dirac", ["--material", "si", "--statistics", "fermi-dirac", "--nd", "1e19"]),
    ("germanium_overridden", ["--material", "ge", "--eg0", "0.7", "--me", "0.5", "--gd", "2.5"]),
    ("gaas_p_type", ["--material=gaas", "--nd", "1e11", "--na", "1e17"]),
    ("family_range_depths", ["--ed", "0:100:12.5"]),
    ("family_ended_by_overflow", ["--na", "1e11;1.5e308", "--nd", "-1.5e308", "--ea", "660"]),
    # The mobility's numbers: R_H of a p-Ge plate changes sign, and of a silicon family by doping.
    ("germanium_mobility", ["--material", "ge", "--nd", "0", "--na", "2e15", "--ea", "10.8", "--mu-n", "3800",
                            "--mu-p-exp", "2.2", "--mobility-hall-factor", "1.18"]),
    ("silicon_mobility_family", ["--material", "si", "--na", "1e14:1e17:decade", "--ea", "45", "--nd", "1e11",
                                 "--mu-n-exp", "2.4", "--mu-p", "480"]),
    ("mobility_refused", ["--material", "si", "--mu-p", "50"]),  # below Arora's lowest mobility
]
# The impurity-scattering numbers, once the command line has their options: until then their keywords are
# checked against the published formulas (test_mobility.py).
SCATTERING_CASES = [
    ("silicon_arora_numbers", ["--material", "si", "--na", "1e17", "--nd", "1e11", "--mu-n-min", "70",
                               "--mu-n-nref", "2e17", "--mu-p-steepness", "0.75"]),
    ("silicon_conwell_weisskopf", ["--material", "si", "--mobility-scattering", "conwell-weisskopf",
                                   "--mu-n-mass", "0.3", "--permittivity", "12.5", "--nd", "3e16"]),
]
CASES = golden_cases() + EXTRA_CASES + SCATTERING_CASES
# A family's CSV leads with the varied input.
VARIED_COLUMNS = {"Ed1_meV": "ed", "Nd1_cm-3": "nd", "Ea1_meV": "ea", "Na1_cm-3": "na"}


def reports_on_stderr(stderr):
    """The reports the command line printed: [caption or None, range errors, unconverged temperatures]."""
    reports, current = [], None
    for line in stderr.splitlines():
        if line.startswith("# ") or current is None:
            current = [line[2:] if line.startswith("# ") else None, 0, []]
            reports.append(current)
        if line.startswith("exp: OVERFLOW error ("):
            current[1] = int(line[len("exp: OVERFLOW error ("):-1])
        elif line.startswith("T = "):
            current[2].append(float(line[4:line.index(" K:")]))
    return reports


def assert_same_report(calculation, report, what):
    assert calculation.report.range_errors == report[1], what
    assert_same_doubles(calculation.report.unconverged_temperatures, report[2], f"{what} unconverged")
    np.testing.assert_array_equal(calculation.converged, ~np.isin(calculation.T, report[2]), err_msg=what)


@pytest.mark.parametrize("args", [args for _, args in CASES], ids=[name for name, _ in CASES])
def test_arrays_report_and_errors_are_the_command_lines(args):
    inputs, model_options = python_call(args)
    # Every case with the transport columns, whether or not it asks for them.
    csv = run_sweep(without_format(args) + ["--format", "csv", "--transport"])
    if csv.returncode == 2 and csv.stderr.startswith("pnjunction-sweep: unknown option"):
        pytest.skip(csv.stderr.splitlines()[0])
    try:
        model = pnjunction.Model(**model_options) if model_options else None
    except pnjunction.Error:
        # A model the command line refuses too; its texts name options, the module's keywords.
        assert csv.returncode == 2, csv.stderr
        return
    family = csv.returncode != 2 and not csv.stdout.startswith("T_K,")
    call = pnjunction.family if family else pnjunction.calculate

    if csv.returncode == 2:
        with pytest.raises(pnjunction.InputError) as raised:
            call(**inputs, model=model)
        assert raised.value.message == str(raised.value) == csv.stderr.strip()
        return
    if csv.returncode == 3:
        with pytest.raises(pnjunction.SolverError) as raised:
            call(**inputs, model=model)
        error = raised.value
        ended_by = json.loads(run_sweep(without_format(args) + ["--format", "json"]).stdout)
        ended_by = ended_by["calculations"][-1]["report"]["ended_by"]
        assert (error.code, error.message) == (ended_by["code"], ended_by["message"])
        assert csv.stderr.splitlines()[-1] == error.message
        assert error.result is error.calculations[-1]
        assert error.temperature == 10 * (len(error.result) + 1)
        calculations = error.calculations
    else:
        assert csv.returncode == 0, csv.stderr
        result = call(**inputs, model=model)
        calculations = list(result) if family else [result]

    columns = read_csv(csv.stdout)
    first = 0
    for k, calculation in enumerate(calculations):
        rows = slice(first, first + len(calculation))
        first += len(calculation)
        assert_same_rows(calculation, {name: values[rows] for name, values in columns.items()}, f"#{k}")
        if family:
            varied, values = next(iter(columns.items()))
            value = calculation.inputs[VARIED_COLUMNS[varied]]
            assert_same_doubles(np.full(len(calculation), value), values[rows], varied)
    assert first == len(next(iter(columns.values())))
    json_calculations = json.loads(run_sweep(without_format(args) + ["--format", "json", "--transport"]).stdout)
    reversals = [c["report"]["hall_sign_reversal_K"] for c in json_calculations["calculations"]]
    assert [c.hall_sign_reversal for c in calculations] == reversals
    if family and csv.returncode == 0:
        assert result.hall_sign_reversal == reversals

    reports = reports_on_stderr(csv.stderr)
    if not family:
        assert_same_report(calculations[0], reports[0] if reports else [None, 0, []], "report")
        return
    # A family member's report follows its caption; a member without one reported nothing.
    by_caption = {report[0]: report for report in reports if report[0] is not None}
    for calculation in calculations:
        assert_same_report(calculation, by_caption.pop(calculation.caption, [None, 0, []]), calculation.caption)
    assert not by_caption, f"reports of no member: {list(by_caption)}"


def test_family_arrays_stack_their_calculations_one_row_each():
    family = pnjunction.family(nd="1e14:1e16:decade")
    columns = read_csv(run_sweep(["--nd", "1e14:1e16:decade", "--format", "csv", "--transport"]).stdout)
    assert (family.input, family.texts, family.captions) == ("nd", ["1e14", "1e15", "1e16"],
                                                             ["Nd1=1e14", "Nd1=1e15", "Nd1=1e16"])
    assert_same_doubles(family.values, [1e14, 1e15, 1e16], "values")
    for name in ("T", "Ef", "n", "Nd_plus", "sigma", "R_H"):
        assert getattr(family, name).shape == (3, 100)
    assert_same_doubles(family.n.ravel(), columns["n_cm-3"], "n")
    assert_same_doubles(family.R_H.ravel(), columns["R_H_cm3_per_C"], "R_H")
    assert_same_doubles(family.mu_p[1], family[1].mu_p, "mu_p of the second")
    assert_same_doubles(family.Ef[2], pnjunction.calculate(nd="1e16").Ef, "Ef of the last")


# The conduction edge: Eg(T) = Eg(0) - alpha T^2 / (T + beta) (Varshni, Physica 34, 149 (1967)) in the
# x87 extended format (numpy's longdouble on x86-64), rounded once to double; 1.12 eV in the fixed model.
@pytest.mark.parametrize("material", ["default", "si", "ge", "gaas"])
def test_conduction_edge_is_the_varshni_gap_of_the_model(material):
    model = pnjunction.Model(material)
    calculation = pnjunction.calculate(model=model)
    t = calculation.T.astype(np.longdouble)
    gap = np.longdouble(model.eg0) - np.longdouble(model.alpha) * t * t / (t + np.longdouble(model.beta))
    assert_same_doubles(calculation.Ec, gap.astype(np.float64), material)


# Numbers of every kind and texts as the input boxes read them give the same calculation.
@pytest.mark.parametrize("name, forms", [
    ("nd", ["1e16", "+1.0E+16", 1e16, 10**16, np.float64(1e16), np.int64(10**16)]),
    ("ed", ["39", "39.000", 39, 39.0, np.float32(39), np.uint8(39)]),
    ("na", ["0", "-0", 0, 0.0]),
])
def test_an_input_is_a_number_or_a_text_alike(name, forms):
    expected = pnjunction.calculate(**{name: forms[0]})
    for form in forms[1:]:
        calculation = pnjunction.calculate(**{name: form})
        for attribute in ("Ef", "n", "p"):
            assert_same_doubles(getattr(calculation, attribute), getattr(expected, attribute), f"{form!r}")


@pytest.mark.parametrize("args", [["--nd", "0", "--na", "0"], []], ids=["undoped", "default"])
def test_early_stops_of_the_fixed_model_are_the_command_lines(args):
    report = json.loads(run_sweep(args + ["--format", "json"]).stdout)["calculations"][0]["report"]
    inputs, _ = python_call(args)
    calculation = pnjunction.calculate(**inputs)
    assert_same_doubles(calculation.report.early_stop_temperatures, report["early_stop_temperatures_K"], "early stops")
    told = any(message.startswith("Temperatures where the fixed model's tolerance") for message in calculation.report.messages)
    assert told == bool(report["early_stop_temperatures_K"])

"""fit() and slope() against pnjunction-sweep --data --fit/--slope --format json bit for bit; their errors."""
import json
import os
import pathlib
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import pytest

import pnjunction
from conftest import EXAMPLES, assert_same_doubles, assert_same_rows, read_csv, run_sweep, run_sweep_english

HALL_FILE = EXAMPLES / "hall_measurement.csv"
# The JSON's regime texts, as the module names them.
REGIME = {"uncompensated freeze-out": "uncompensated_freeze_out",
          "compensated freeze-out": "compensated_freeze_out", "intrinsic": "intrinsic",
          "saturation": "saturation", "mixed": "mixed"}


def write_synthetic(directory):
    """Seeded data written as a lab would: n of silicon without uncertainties (header, commas), p of a
    Fermi-Dirac p-type sample with them (tabs, no header), six points of the first, and a table with one
    point in 10..1000 K."""
    rng = np.random.default_rng(7)
    files = {}
    c = pnjunction.calculate(ed=45, nd=1e16, na=1e14, model=pnjunction.Model("si"))
    t, n = c.T[1:40:2], c.n[1:40:2] * np.exp(rng.normal(0, 0.03, 20))
    files["n"] = "T,n\n" + "".join(f"{a!r},{b!r}\n" for a, b in zip(t, n))
    c = pnjunction.calculate(ea=45, na=1e16, nd=1e14, model=pnjunction.Model(statistics="fermi-dirac"))
    t, p = c.T[1:40:2], c.p[1:40:2] * np.exp(rng.normal(0, 0.03, 20))
    files["p"] = "".join(f"{a!r}\t{b!r}\t{0.03 * b!r}\n" for a, b in zip(t, p))
    files["six"] = "".join(files["n"].splitlines(keepends=True)[1:12:2])
    files["one"] = "5,1e3\n2000,1e17\n3000,1e18\n50,1e15\n"
    paths = {}
    for name, text in files.items():
        paths[name] = directory / f"{name}.csv"
        paths[name].write_text(text, encoding="utf-8")
    return paths


# (data file, command line after --data FILE, the same as fit() and slope() arguments)
CASES = [
    pytest.param("hall", ["--column", "rh", "--fit", "ed,nd,na", "--ed", "40", "--nd", "2e16", "--na", "1e13",
                          "--slope", "20:60"],
                 dict(quantity="rh", free="ed,nd,na", ed="40", nd="2e16", na="1e13"), (20, 60),
                 id="rh-weighted"),
    pytest.param("n", ["--fit", "ed,nd", "--na", "1e14", "--material", "si", "--slope", "200:400"],
                 dict(free=["nd", "ed"], na=1e14, model=pnjunction.Model("si")), (400, 200),
                 id="n-unweighted"),
    pytest.param("p", ["--column", "p", "--fit", "ea,na,nd", "--statistics", "fermi-dirac", "--nd", "1e13",
                       "--na", "3e16", "--ea", "40"],
                 dict(quantity="p", free="ea,na,nd", nd=1e13, na="3e16", ea=40,
                      model=pnjunction.Model(statistics="fermi-dirac")), None, id="p-fermi-dirac"),
    pytest.param("six", ["--fit", "ed,nd,ea,na"], dict(free="ed,nd,ea,na"), None,
                 id="all-four-on-six-points"),
    pytest.param("one", ["--fit", "ed,nd", "--slope", "40:60"], dict(free="ed,nd"), (40, 60),
                 id="one-point-used"),
]


@pytest.fixture(scope="module")
def files(tmp_path_factory):
    paths = write_synthetic(tmp_path_factory.mktemp("data"))
    paths["hall"] = HALL_FILE
    return paths


def assert_fit_is(fit, expected, data):
    """Every number of the fit against the JSON's "fit" object, bit for bit."""
    # The command line's JSON and the module name the outcome by the same key.
    assert fit.status == expected["status"]
    assert fit.parameters == [p["name"] for p in expected["parameters"]]
    assert fit.points_used == expected["points_used"]
    assert fit.undetermined == expected["undetermined"] and fit.hint == expected["hint"]
    if fit.status != "fitted":
        # Nothing the data leave open is given as a number.
        assert fit.values == {} and fit.uncertainties == {} and fit.correlations is None
        assert fit.fitted is None and fit.chi2 is None and len(fit.residuals) == 0
        with pytest.raises(pnjunction.FitError, match="no fitted doping") as raised:
            fit.calculate()
        assert raised.value.code == "NotFitted"
        return
    for key, attribute in (("value", "values"), ("uncertainty", "uncertainties")):
        assert_same_doubles(list(getattr(fit, attribute).values()), [p[key] for p in expected["parameters"]],
                            attribute)
    assert_same_doubles(fit.correlations, expected["correlations"], "correlations")
    for name in ("chi2", "chi2_per_dof", "hall_factor"):
        assert_same_doubles(getattr(fit, name), expected[name], name)
    assert (fit.dof, fit.weighted) == (expected["dof"], expected["weighted"])
    assert_same_doubles(fit.residuals, [r["ln_residual"] for r in expected["residuals"]], "residuals")
    assert_same_doubles(data.T[fit.used], [r["T_K"] for r in expected["residuals"]], "residuals' T")


@pytest.mark.parametrize("name, options, arguments, between", CASES)
def test_fit_and_slope_are_the_command_lines(files, name, options, arguments, between):
    path = files[name]
    run = run_sweep(["--data", str(path), *options, "--format", "json"])
    expected = json.loads(run.stdout)
    fit = pnjunction.fit(data=path, **arguments)

    points = expected["data"]["points"]
    for attribute, key in (("T", "T_K"), ("density", "density_cm-3"), ("uncertainty", "uncertainty_cm-3")):
        assert_same_doubles(getattr(fit.data, attribute), [p[key] for p in points], attribute)
    assert (fit.data.carrier, fit.data.quantity) == (expected["data"]["carrier"], expected["data"]["column"])
    assert fit.data.source == str(path)
    assert_fit_is(fit, expected["fit"], fit.data)
    assert run.returncode == (0 if fit.status == "fitted" else 3)

    if fit.status == "fitted":
        # The fitted calculation: the command line's CSV of it, and calculate() of the fitted doping.
        csv = run_sweep(["--data", str(path), *options, "--format", "csv"]).stdout
        columns = read_csv("\n".join(line for line in csv.splitlines() if not line.startswith("#")))
        assert_same_rows(fit.calculate(), columns, "fitted")
        assert_same_rows(pnjunction.calculate(**fit.fitted, model=fit.model), columns, "calculate(**fitted)")

    # The same points as arrays give the same fit.
    raw = [line.split("," if "," in line else "\t") for line in path.read_text(encoding="utf-8").splitlines()
           if line and line[0].isdigit()]
    columns = np.array(raw, dtype=np.float64).T
    again = pnjunction.fit(*columns[:3], **arguments)
    assert again.data.source == ""
    assert_fit_is(again, expected["fit"], again.data)

    if between is not None:
        # The regime is judged against the fitted doping where there is one, as on the command line.
        start = {key: value for key, value in arguments.items() if key != "free"} | (fit.fitted or {})
        slope = pnjunction.slope(data=path, between=between, **start)
        s = expected["slope"]
        assert slope.T_range == (s["T1_K"], s["T2_K"]) and slope.points == s["points"]
        assert (slope.status == "fitted") == s["fitted"] and slope.regime == REGIME[s["regime"]]
        assert slope.meaning == s["meaning"]
        if slope.status != "fitted":
            assert slope.activation_energy is None and slope.uncertainty is None and slope.estimate is None
        assert_same_doubles([slope.exponent, slope.activation_energy or 0.0, slope.uncertainty or 0.0,
                             slope.estimate or 0.0],
                            [s["exponent"], s["activation_energy_eV"], s["uncertainty_eV"], s["estimate_eV"]],
                            "slope")


def test_undetermined_parameters_are_named_with_a_hint_and_no_numbers():
    # All four free on five points: the case the lab's fit is known to leave open.
    c = pnjunction.calculate(ed=45, nd=1e16, na=1e14)
    fit = pnjunction.fit(c.T[4:50:10], c.n[4:50:10], free="ed,nd,ea,na")
    assert fit.status == "undetermined" and fit.undetermined
    assert set(fit.undetermined) <= set(fit.parameters)
    # The reason first (here ΔEd1 and Na1 move together), then what to do.
    assert "correlated" in fit.hint and "fix " in fit.hint and "を固定する" in fit.hint_ja
    assert fit.values == {} and fit.correlations is None and fit.fitted is None
    assert "undetermined (" in repr(fit) and "fix " in repr(fit)


def test_fits_in_threads_give_the_same_bits():
    # The GIL is let go while the fit runs: fits run side by side.
    arguments = [dict(data=HALL_FILE, quantity="rh", free="ed,nd,na", na=na) for na in ("1e13", "1e14", "1e12")]
    expected = [pnjunction.fit(**a) for a in arguments]
    with ThreadPoolExecutor(max_workers=3) as pool:
        actual = list(pool.map(lambda a: pnjunction.fit(**a), arguments * 2))
    for k, got in enumerate(actual):
        wanted = expected[k % len(arguments)]
        assert_same_doubles([*got.values.values(), *got.uncertainties.values(), got.chi2],
                            [*wanted.values.values(), *wanted.uncertainties.values(), wanted.chi2], f"fit {k}")


# A bad file: the command line's message (after its path), code, line, column and cell; the same points as
# arrays where arrays can hold them.
BAD_FILES = [
    ("T,n\n10,1e10\nabc,1e11\n30,1e12\n", "n", "NotANumber", 3, 1, "abc", None),
    ("10,1e10\n20,-5\n30,1e12\n", "n", "DensityNotPositive", 2, 2, "-5",
     ([10, 20, 30], [1e10, -5, 1e12], None)),
    ("10,1e10\n0,1e11\n30,1e12\n", "p", "TemperatureNotPositive", 2, 1, "0",
     ([10, 0, 30], [1e10, 1e11, 1e12], None)),
    ("10,-1e5\n20,2e16\n30,-1\n", "rh", "HallSignsMixed", 2, 2, "2e16",
     ([10, 20, 30], [-1e5, 2e16, -1], None)),
    ("10,-1e5\n20,0\n30,-1\n", "rh", "HallCoefficientZero", 2, 2, "0", ([10, 20, 30], [-1e5, 0, -1], None)),
    ("10,1e10,1\n20,1e11,-2\n30,1e12,3\n", "n", "UncertaintyNegative", 2, 3, "-2",
     ([10, 20, 30], [1e10, 1e11, 1e12], [1, -2, 3])),
    # The row without a value is left out ("line 2: n empty, point skipped"), leaving two points.
    ("10,1e10\n20\n30,1e12\n", "n", "TooFewPoints", 0, 0, "2", None),
    ("10,1e10\n20,1e11\n", "n", "TooFewPoints", 0, 0, "2", ([10, 20], [1e10, 1e11], None)),
]


@pytest.mark.parametrize("text, quantity, code, line, column, cell, arrays", BAD_FILES)
def test_bad_points_raise_data_error_with_the_readers_message(tmp_path, text, quantity, code, line, column,
                                                              cell, arrays):
    path = tmp_path / "bad.csv"
    path.write_text(text, encoding="utf-8")
    with pytest.raises(pnjunction.DataError) as raised:
        pnjunction.fit(data=str(path), quantity=quantity, free="nd")
    error = raised.value
    assert isinstance(error, ValueError)
    assert (error.code, error.line, error.column, error.text) == (code, line, column, cell)
    run = run_sweep_english(["--data", str(path), "--column", quantity, "--fit", "nd"])
    assert run.returncode == 1 and error.message == str(error) == run.stderr.strip()
    if arrays:
        with pytest.raises(pnjunction.DataError) as raised:
            pnjunction.slope(*arrays, quantity=quantity, between=(10, 30))
        assert (raised.value.code, raised.value.line, raised.value.column, raised.value.text) == (
            code, line, column, cell)
        assert str(path) + ": " + raised.value.message == error.message


def test_a_missing_file_is_the_command_lines_open_error(tmp_path):
    path = tmp_path / "missing.csv"
    with pytest.raises(pnjunction.DataError) as raised:
        pnjunction.fit(data=path, free="ed")
    assert raised.value.code == "FileOpenFailed"
    assert raised.value.message == run_sweep(["--data", str(path), "--fit", "ed"]).stderr.strip()


T3, N3 = [50, 100, 200], [1e14, 1e15, 1e16]


# What cannot be asked: the error's class and code, and its message where the command line has the same one.
@pytest.mark.parametrize("call, error, code, sweep", [
    (lambda: pnjunction.fit(T3, N3, free="ed,xx"), pnjunction.FitError, "UnknownParameter",
     ["--fit", "ed,xx"]),
    (lambda: pnjunction.fit(T3, N3, free="ed,"), pnjunction.FitError, "UnknownParameter", ["--fit", "ed,"]),
    (lambda: pnjunction.fit(T3, N3, free=[]), pnjunction.FitError, "NothingFree", None),
    (lambda: pnjunction.fit(T3, N3, free="rh"), pnjunction.FitError, "HallFactorNeedsRH", None),
    (lambda: pnjunction.fit(T3, N3, quantity="q", free="ed"), pnjunction.DataError, "UnknownQuantity", None),
    (lambda: pnjunction.fit(T3, N3, quantity="rh", hall_factor=0, free="ed"), pnjunction.DataError,
     "HallFactorNotPositive", None),
    (lambda: pnjunction.fit(T3, [1e14, np.nan, 1], free="ed"), pnjunction.DataError, "NotANumber", None),
    (lambda: pnjunction.fit(T3, N3[:2], free="ed"), pnjunction.DataError, "LengthsDiffer", None),
    (lambda: pnjunction.fit(T3, N3, free="ed", nd="1e1x"), pnjunction.InputError, "NotANumber", None),
    (lambda: pnjunction.slope(T3, N3, between=(50, 50)), pnjunction.FitError, "SlopeRange", None),
    (lambda: pnjunction.slope(T3, N3, between=(0, 50)), pnjunction.FitError, "SlopeRange", None),
])
def test_a_fit_that_cannot_be_asked_raises_with_code(call, error, code, sweep):
    with pytest.raises(error) as raised:
        call()
    assert isinstance(raised.value, pnjunction.Error) and raised.value.code == code
    if sweep:
        run = run_sweep_english(["--data", str(HALL_FILE), *sweep])
        assert run.returncode == 2
        # The module fits one measured density; the command line also names its transport keys.
        told = run.stderr.splitlines()[0].replace("; with transport columns also eg, mun, an, mup, ap", "")
        assert told == "pnjunction-sweep: " + raised.value.message


@pytest.mark.parametrize("call", [
    lambda: pnjunction.fit(free="ed"),
    lambda: pnjunction.fit(T3, free="ed"),
    lambda: pnjunction.fit(T3, N3, data=str(HALL_FILE), free="ed"),
    lambda: pnjunction.fit(data=str(HALL_FILE), uncertainties=N3, free="ed"),
    lambda: pnjunction.fit([T3], [N3], free="ed"),
    lambda: pnjunction.fit(T3, ["a", "b", "c"], free="ed"),
    lambda: pnjunction.fit(T3, N3, free=3),
])
def test_arguments_of_the_wrong_kind_are_type_errors(call):
    with pytest.raises(TypeError):
        call()


def test_hall_data_with_the_hall_factor_free():
    # r_H rescales every density read from R_H: given as a text, then fitted with ed, as on the command line.
    run = run_sweep(["--data", str(HALL_FILE), "--column", "rh", "--hall-factor", "1.1", "--fit", "ed,rh",
                     "--format", "json"])
    fit = pnjunction.fit(data=pathlib.Path(HALL_FILE), quantity="rh", hall_factor="1.1", free=["ed", "rh"])
    assert fit.data.hall_factor == 1.1 and fit.hall_factor == fit.values["rh"]
    assert_fit_is(fit, json.loads(run.stdout)["fit"], fit.data)


def test_a_mistyped_point_is_named_by_its_line_and_can_be_left_out():
    c = pnjunction.calculate(ed=45, nd=1e16, na=1e14)
    t, n = list(c.T[4:100:4]), list(c.n[4:100:4])
    n[10] *= 1e10  # a mistyped exponent, at position 11
    named = pnjunction.fit(t, n, free="ed,nd,na", nd=5e15, na=1e15, ed=40)
    assert named.outliers == [(11, "line 11: n 10.0 decades off its neighbours")]
    left_out = pnjunction.fit(t, n, free="ed,nd,na", nd=5e15, na=1e15, ed=40, exclude=[11])
    assert left_out.status == "fitted" and left_out.outliers == [] and left_out.excluded == [11]
    assert abs(left_out.values["ed"] - 45) < 0.1


# Files that are not read at all: each a DataError (a ValueError) with the command line's message, fast and
# without reading a device or a pipe to its end; a name holding a NUL is refused as Python's open refuses it.
def test_files_that_are_no_regular_file_or_too_large_are_refused_unread(tmp_path):
    os.mkfifo(tmp_path / "fifo")
    (tmp_path / "large.csv").write_bytes(b"1" * (4 * 1024 * 1024 + 1))
    cases = [("/dev/zero", "FileNotRegular", "/dev/zero is not a regular file"),
             (str(tmp_path / "fifo"), "FileNotRegular", f"{tmp_path / 'fifo'} is not a regular file"),
             (str(tmp_path), "FileNotRegular", f"{tmp_path} is not a regular file"),
             (str(tmp_path / "large.csv"), "FileTooLarge", f"{tmp_path / 'large.csv'} is larger than 4 MiB")]
    for path, code, message in cases:
        for call in (lambda: pnjunction.fit(data=path, free="ed"),
                     lambda: pnjunction.fit_transport(data=path, columns="rho,rh", free="na")):
            with pytest.raises(pnjunction.DataError) as raised:
                call()
            assert (raised.value.code, raised.value.message) == (code, message)
        assert run_sweep_english(["--data", path, "--fit", "ed"]).stderr.strip() == message
    plain = tmp_path / "plain.csv"
    plain.write_text("T,n\n100,1e16\n200,1e16\n300,1e16\n")
    with pytest.raises(ValueError):
        open(str(plain) + "\0../x")
    with pytest.raises(pnjunction.DataError) as raised:
        pnjunction.fit(data=str(plain) + "\0../x", free="nd")
    assert raised.value.code == "FileNameHasNul"

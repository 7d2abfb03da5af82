"""fit_transport() and slope_transport() against pnjunction-sweep --data with transport columns, bit for bit
(its --format json and the fitted calculation's csv); their errors against its messages."""
import json

import numpy as np
import pytest

import pnjunction
from conftest import (GOLDEN, assert_same_doubles, assert_same_rows, golden_transport_data_cases, options_of,
                      python_call, read_csv, run_sweep, run_sweep_english)

GEOMETRY = ("--thickness", "--width", "--length", "--current", "--field")
PLATE = GOLDEN.parent / "transport" / "ge_plate_rho_rh.txt"
VOLTAGES = GOLDEN.parent / "transport" / "ge_plate_voltages.csv"
GE_PLATE = dict(model=pnjunction.Model("ge"), nd=0, na=2e15, ea=11)


def transport_call(args):
    """The keyword arguments of fit_transport() for the command line's --data arguments, and --slope's range."""
    inputs, model = python_call(args)
    call = dict(inputs, model=pnjunction.Model(**model) if model else None)
    between = None
    for name, value in options_of(args):
        if name == "--data":
            call["data"] = value
        elif name == "--column":
            call["columns"] = value
        elif name == "--celsius":
            call["celsius"] = True
        elif name in GEOMETRY:
            call[name[2:]] = value
        elif name == "--fit":
            call["free"] = value
        elif name == "--slope":
            between = tuple(float(t) for t in value.split(":"))
    return call, between


def nan_for_none(values):
    return [np.nan if value is None else value for value in values]


def assert_data_is(data, expected):
    points = expected["points"]
    assert (data.resistive_column, data.hall_column, data.celsius) == (
        expected["resistive_column"], expected["hall_column"], expected["celsius"])
    for attribute, key in (("T", "T_K"), ("rho", "rho_ohm_cm"), ("rho_uncertainty", "rho_uncertainty_ohm_cm"),
                           ("R_H", "R_H_cm3_per_C"), ("R_H_uncertainty", "R_H_uncertainty_cm3_per_C")):
        assert_same_doubles(getattr(data, attribute), nan_for_none(p[key] for p in points), attribute)


def assert_transport_fit_is(fit, expected):
    """Every number of the fit against the JSON's "fit" object, bit for bit."""
    # The command line's JSON and the module name the outcome by the same key.
    assert fit.status == expected["status"]
    assert fit.parameters == [p["name"] for p in expected["parameters"]]
    assert fit.units == {p["name"]: p["unit"] for p in expected["parameters"]}
    assert (fit.rho_points, fit.R_H_points) == (expected["rho_values_used"], expected["R_H_values_used"])
    assert fit.undetermined == expected["undetermined"] and fit.hint == expected["hint"]
    if fit.status != "fitted":
        assert fit.values == {} and fit.correlations is None and fit.fitted is None and fit.chi2 is None
        assert fit.sign_reversal is None
        return
    for key, attribute in (("value", "values"), ("uncertainty", "uncertainties")):
        assert_same_doubles(list(getattr(fit, attribute).values()), [p[key] for p in expected["parameters"]],
                            attribute)
    assert_same_doubles(fit.correlations, expected["correlations"], "correlations")
    assert_same_doubles([fit.chi2, fit.chi2_per_dof], [expected["chi2"], expected["chi2_per_dof"]], "chi2")
    assert (fit.dof, fit.rho_weighted, fit.R_H_weighted) == (
        expected["dof"], expected["rho_weighted"], expected["R_H_weighted"])
    assert_same_doubles(nan_for_none([fit.ln_rho_sigma, fit.R_H_sigma, fit.sign_reversal]),
                        nan_for_none([expected["ln_rho_sigma"], expected["R_H_sigma_cm3_per_C"],
                                      expected["sign_reversal_K"]]), "sigmas and reversal")
    residuals = expected["residuals"]
    for quantity, key in (("rho", "ln_rho_residual"), ("R_H", "R_H_residual_cm3_per_C")):
        assert_same_doubles(getattr(fit, f"{quantity}_residuals"), [r[key] for r in residuals if key in r], key)
        assert_same_doubles(fit.data.T[getattr(fit, f"{quantity}_used")], [r["T_K"] for r in residuals if key in r],
                            f"{key} T")


def assert_slope_is(slope, expected):
    assert slope.T_range == (expected["T1_K"], expected["T2_K"]) and slope.points == expected["points"]
    assert (slope.status == "fitted") == expected["fitted"] and slope.intrinsic == expected["intrinsic"]
    assert slope.meaning == expected["meaning"]
    assert_same_doubles([slope.intrinsic_ratio, slope.activation_energy, slope.uncertainty, slope.mobility_exponent,
                         slope.mean_kT, slope.estimate or 0.0],
                        [expected[key] for key in ("intrinsic_ratio", "activation_energy_eV", "uncertainty_eV",
                                                   "mobility_exponent", "mean_kT_eV", "estimate_eV")], "slope")


def arrays_of(path, columns):
    """The file's numbers as arrays, by the column keys, to give the same points as arrays."""
    rows = [line.replace(",", " ").split() for line in path.read_text(encoding="utf-8").splitlines()
            if line and (line[0].isdigit() or line[0] == "-")]
    table = np.array(rows, dtype=np.float64).T
    arrays, last = {"T": table[0]}, None
    for k, key in enumerate(columns.split(","), start=1):
        if key == "u":
            arrays[f"{last}_uncertainty"] = table[k]
        elif key != "-":
            arrays[key], last = table[k], key
    return arrays


GOLDEN_CASES = golden_transport_data_cases()


@pytest.mark.parametrize("args", [args for _, args in GOLDEN_CASES], ids=[name for name, _ in GOLDEN_CASES])
def test_golden_transport_fits_are_the_command_lines(args):
    plain = [arg for name, value in options_of(args) if name != "--format"
             for arg in ([name] if name in ("--celsius",) else [name, value])]
    run = run_sweep(plain + ["--format", "json"])
    expected = json.loads(run.stdout)
    call, between = transport_call(args)
    fit = pnjunction.fit_transport(**call)
    assert fit.data.source == call["data"]
    assert_data_is(fit.data, expected["data"])
    assert_transport_fit_is(fit, expected["fit"])
    assert run.returncode == (0 if fit.status == "fitted" else 3)

    if fit.status == "fitted":
        # The fitted calculation: the command line's csv of it, from the fitted doping and model.
        csv = run_sweep(plain + ["--format", "csv"]).stdout
        columns = read_csv("\n".join(line for line in csv.splitlines() if not line.startswith("#")))
        calculation = fit.calculate()
        assert_same_rows(calculation, columns, "fitted")
        assert fit.sign_reversal == float(f"{calculation.hall_sign_reversal:.7g}")
    if between:
        start = {key: value for key, value in call.items() if key not in ("free", "model")}
        start |= (fit.fitted or {}) | {"model": fit.model}
        assert_slope_is(pnjunction.slope_transport(between=between, **start), expected["slope"])

    # The same points as arrays give the same fit.
    arrays = arrays_of(GOLDEN.parent / call["data"], call.pop("columns"))
    call.pop("data")
    again = pnjunction.fit_transport(**arrays, **call)
    assert again.data.source == ""
    assert_transport_fit_is(again, expected["fit"])


@pytest.mark.parametrize("lacking, every", [("rh", 3), ("rho", 4)])
def test_each_quantitys_points_are_counted_where_it_has_values(lacking, every):
    # The plate's points with one quantity missing at every few, so that the two counts differ.
    arrays = arrays_of(PLATE, "rho,rh")
    arrays[lacking][::every] = np.nan
    fit = pnjunction.fit_transport(**arrays, free="na,eg,mup,ap", **GE_PLATE)
    assert fit.status == "fitted"
    counts = {key: int(np.count_nonzero(~np.isnan(arrays[key]))) for key in ("rho", "rh")}
    assert counts["rho"] != counts["rh"]
    assert (fit.rho_points, fit.R_H_points) == (counts["rho"], counts["rh"])
    assert (len(fit.rho_used), len(fit.R_H_used)) == (counts["rho"], counts["rh"])


@pytest.mark.parametrize("weighted", ["rho", "rh"])
def test_only_the_unweighted_quantity_gets_a_sigma_from_its_scatter(weighted):
    arrays = arrays_of(PLATE, "rho,rh")
    arrays[f"{weighted}_uncertainty"] = 0.01 * np.abs(arrays[weighted]) + (10 if weighted == "rh" else 0)
    fit = pnjunction.fit_transport(**arrays, free="na,eg,mup,ap", **GE_PLATE)
    assert fit.status == "fitted"
    assert (fit.rho_weighted, fit.R_H_weighted) == (weighted == "rho", weighted == "rh")
    assert (fit.ln_rho_sigma is None, fit.R_H_sigma is None) == (weighted == "rho", weighted == "rh")
    assert (fit.R_H_sigma if weighted == "rho" else fit.ln_rho_sigma) > 0


FIVE = [300, 310, 320], [2.5, 2, 2], [0.1, 0.1, 0.1], [6000, 5000, 4000], [50, 50, 50]


def five(**changed):
    """Three points in the columns rho,u,rh,u, some values changed; as a file's text and as arrays."""
    arrays = dict(zip(("T", "rho", "rho_uncertainty", "rh", "rh_uncertainty"), (list(c) for c in FIVE)))
    for key, (k, value) in changed.items():
        arrays[key][k] = value
    text = "".join(",".join("" if np.isnan(c) else np.format_float_positional(c, trim="-") for c in map(float, row))
                   + "\n"
                   for row in zip(*arrays.values()))
    return text, arrays


# A bad file: the command line's message (after its path), code, line, column and cell; the same points as
# arrays give the same, where arrays can hold them (the arrays' columns are a rho,u,rh,u file's).
BAD_FILES = [
    ("300,2.5,0.1,6000,50\n310,abc,0.1,5000,50\n320,2,0.1,4000,50\n", None, "NotANumber", 2, 2, "abc"),
    (*five(rho=(1, -2)), "ValueNotPositive", 2, 2, "-2"),
    # The point with neither value is left out, leaving two.
    (*five(rho=(1, np.nan), rho_uncertainty=(1, np.nan), rh=(1, np.nan)), "TooFewPoints", 0, 0, "2"),
    (*five(T=(0, 0)), "TemperatureNotPositive", 1, 1, "0"),
    (*five(rh_uncertainty=(2, -5)), "UncertaintyNegative", 3, 5, "-5"),
    ("300,2.5,0.1,6000,50\n310,2,0.1,5000,50\n", five()[1] | {k: v[:2] for k, v in five()[1].items()},
     "TooFewPoints", 0, 0, "2"),
    ("300,2.5\n310,2\n320,2\n", None, "NoColumn", 0, 3, ""),
    ("T/K,rho/(Ohm m),u,R_H/mV,u\n300,2.5,0.1,6000,50\n310,2,0.1,5000,50\n320,2,0.1,4000,50\n", None,
     "UnitMismatch", 1, 4, "mV"),
]


@pytest.mark.parametrize("text, arrays, code, line, column, cell", BAD_FILES)
def test_bad_transport_points_raise_data_error_with_the_readers_message(tmp_path, text, arrays, code, line, column,
                                                                        cell):
    path = tmp_path / "bad.csv"
    path.write_text(text, encoding="utf-8")
    with pytest.raises(pnjunction.DataError) as raised:
        pnjunction.fit_transport(data=str(path), columns="rho,u,rh,u", free="na")
    error = raised.value
    assert (error.code, error.line, error.column, error.text) == (code, line, column, cell)
    run = run_sweep_english(["--data", str(path), "--column", "rho,u,rh,u", "--fit", "na"])
    assert run.returncode == 1 and error.message == str(error) == run.stderr.strip()
    if arrays:
        with pytest.raises(pnjunction.DataError) as raised:
            pnjunction.slope_transport(**arrays, between=(300, 320))
        assert (raised.value.code, raised.value.line, raised.value.column, raised.value.text) == (
            code, line, column, cell)
        assert str(path) + ": " + raised.value.message == error.message


def test_celsius_below_absolute_zero_and_a_missing_file(tmp_path):
    text, arrays = five(T=(1, -300))
    path = tmp_path / "cold.csv"
    path.write_text(text, encoding="utf-8")
    run = run_sweep_english(["--data", str(path), "--column", "rho,u,rh,u", "--celsius", "--fit", "na"])
    for call in (lambda: pnjunction.fit_transport(data=path, columns="rho,u,rh,u", celsius=True, free="na"),
                 lambda: pnjunction.fit_transport(**arrays, celsius=True, free="na")):
        with pytest.raises(pnjunction.DataError) as raised:
            call()
        assert (raised.value.code, raised.value.line, raised.value.text) == ("BelowAbsoluteZero", 2, "-300")
        assert run.stderr.strip().endswith(raised.value.message)
    missing = tmp_path / "missing.csv"
    with pytest.raises(pnjunction.DataError) as raised:
        pnjunction.fit_transport(data=missing, columns="rho,rh", free="na")
    assert raised.value.code == "FileOpenFailed"
    run = run_sweep(["--data", str(missing), "--column", "rho,rh", "--fit", "na"])
    assert raised.value.message == run.stderr.strip()


# What cannot be asked: class and code, and the command line's message (after "pnjunction-sweep: ") where it
# refuses the same.
@pytest.mark.parametrize("arguments, error, code, sweep", [
    (dict(columns="rho,x", free="na"), pnjunction.DataError, "UnknownColumns", ["--column", "rho,x", "--fit", "na"]),
    (dict(columns="rho,sigma", free="na"), pnjunction.DataError, "UnknownColumns",
     ["--column", "rho,sigma", "--fit", "na"]),
    (dict(columns="u,rho", free="na"), pnjunction.DataError, "UnknownColumns", ["--column", "u,rho", "--fit", "na"]),
    (dict(columns="rho,rh", free="na,mu"), pnjunction.FitError, "UnknownParameter",
     ["--column", "rho,rh", "--fit", "na,mu"]),
    (dict(columns="rho,-,-", free="rh"), pnjunction.FitError, "HallFactorNeedsRH",
     ["--column", "rho,-,-", "--fit", "rh"]),
    (dict(columns="rho,rh", free=[]), pnjunction.FitError, "NothingFree", None),
    (dict(columns="rho,rh", free="na", thickness="1 mm"), pnjunction.InputError, "NotANumber", None),
    (dict(columns="v,rh", free="na", thickness=1e-3), pnjunction.DataError, "GeometryNotPositive", None),
])
def test_a_transport_fit_that_cannot_be_asked_raises_with_code(arguments, error, code, sweep):
    with pytest.raises(error) as raised:
        pnjunction.fit_transport(data=PLATE, **arguments)
    assert raised.value.code == code
    if sweep:
        run = run_sweep_english(["--data", str(PLATE), *sweep])
        assert run.returncode == 2
        assert run.stderr.splitlines()[0] == "pnjunction-sweep: " + raised.value.message.replace("free ", "--fit ")


@pytest.mark.parametrize("call", [
    lambda: pnjunction.fit_transport(free="na"),
    lambda: pnjunction.fit_transport(data=PLATE, free="na"),
    lambda: pnjunction.fit_transport([300, 310, 320], [1, 2, 3], columns="rho", free="na"),
    lambda: pnjunction.fit_transport(data=PLATE, columns="rho,rh", rho=[1, 2, 3], free="na"),
    lambda: pnjunction.fit_transport(data=PLATE, columns="rho,rh", rh_uncertainty=[1, 2, 3], free="na"),
    lambda: pnjunction.fit_transport([300, 310, 320], [1, 2, 3], sigma=[1, 2, 3], free="na"),
    lambda: pnjunction.fit_transport([300, 310, 320], rh_uncertainty=[1, 2, 3], free="na"),
    lambda: pnjunction.fit_transport([300, 310, 320], [[1, 2, 3]], free="na"),
])
def test_transport_arguments_of_the_wrong_kind_are_type_errors(call):
    with pytest.raises(TypeError):
        call()


def test_what_the_data_leave_open_is_named_and_given_no_numbers():
    # rho alone in the extrinsic range: p mu_p is all it sees, so Na1 and mu_p are one product.
    germanium = pnjunction.Model("ge")
    plate = pnjunction.calculate(nd=0, ea=10.8, na=2e15, model=germanium)
    extrinsic = (plate.T >= 250) & (plate.T <= 320)
    start = dict(nd=0, ea=10.8, na=1e15, model=germanium)
    fit = pnjunction.fit_transport(plate.T[extrinsic], plate.rho[extrinsic], free="na,mun,mup", **start)
    assert fit.status == "undetermined" and set(fit.undetermined) >= {"na", "mup"}
    assert "fix " in fit.hint and "intrinsic range" in fit.hint
    assert fit.values == {} and fit.correlations is None and fit.fitted is None and fit.sign_reversal is None
    assert fit.model == germanium and "undetermined (" in repr(fit) and "fix " in repr(fit)
    with pytest.raises(pnjunction.FitError, match="no fitted doping") as raised:
        fit.calculate()
    assert raised.value.code == "NotFitted"
    few = pnjunction.fit_transport(plate.T[extrinsic][:3], plate.rho[extrinsic][:3], free="na,mup,ap,eg", **start)
    assert few.status == "too_few_points" and few.values == {}


@pytest.mark.parametrize("between, status, points", [((500, 600), "range_empty", 0), ((295, 305), "too_few_points", 1)])
def test_a_slope_over_too_few_points_gives_no_numbers(between, status, points):
    slope = pnjunction.slope_transport(data=PLATE, columns="rho,rh", between=between, **GE_PLATE)
    run = run_sweep(["--data", str(PLATE), "--column", "rho,rh", "--slope", f"{between[0]}:{between[1]}",
                     "--material", "ge", "--nd", "0", "--na", "2e15", "--ea", "11", "--format", "json"])
    assert (slope.status, slope.points) == (status, points) == (status, json.loads(run.stdout)["slope"]["points"])
    assert slope.activation_energy is None and slope.estimate is None and slope.meaning == ""
    assert "fewer than 3" in repr(slope)


def test_a_value_far_off_is_named_by_its_line_and_left_out_with_exclude(tmp_path):
    # The plate's file with one rho a thousand times too large (kOhm cm read as Ohm cm).
    lines = open(PLATE, encoding="utf-8").read().splitlines()
    data = [i for i, line in enumerate(lines) if line and line[0].isdigit()]
    row = data[7]
    cells = lines[row].split()
    cells[1] = repr(float(cells[1]) * 1000)
    lines[row] = "\t".join(cells)
    path = tmp_path / "plate.txt"
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")
    call = dict(data=str(path), columns="rho,rh", free="na,eg", model=pnjunction.Model("ge"), nd=0, na=2e15, ea=11)
    named = pnjunction.fit_transport(**call)
    assert [line for line, _ in named.outliers] == [row + 1]
    assert "decades off its neighbours" in named.outliers[0][1]
    left_out = pnjunction.fit_transport(**call, exclude=[row + 1])
    assert left_out.status == "fitted" and left_out.outliers == [] and left_out.excluded == [row + 1]
    assert left_out.band_gap_note.startswith("Eg(T→0): ")
    with pytest.raises(TypeError):
        pnjunction.slope_transport(**{k: v for k, v in call.items() if k != "free"}, between=(400, 440),
                                   exclude=[row + 1])


LAB_FILE = GOLDEN.parent / "transport" / "ge_plate_hall_mv.txt"
LAB_PLATE = dict(thickness=1e-3, width=10e-3, length=20e-3, current=30e-3, field=0.25, nd=0, ea=11, na="1e15",
                 model=pnjunction.Model("ge"))


def test_the_lab_file_read_unchanged_gives_the_measured_sign_reversal(tmp_path):
    """The student's file, header and units row "Tp/°C  UH/mV" as it is: the fitted R_H changes sign within
    5 K of where the measured voltage does, as on the command line; units= reads the bare numbers alike."""
    celsius, millivolts = np.loadtxt(LAB_FILE, skiprows=3, unpack=True)
    k = np.flatnonzero((millivolts[:-1] > 0) & (millivolts[1:] <= 0))[0]
    measured = 273.15 + celsius[k] + (celsius[k + 1] - celsius[k]) * millivolts[k] / (millivolts[k] - millivolts[k + 1])
    fit = pnjunction.fit_transport(data=LAB_FILE, columns="vh", free="na,rh,mun", **LAB_PLATE)
    assert fit.status == "fitted"
    assert fit.data.units == {"T": "degC", "U_H": "mV"} and fit.data.celsius and len(fit.data) == 57
    assert abs(fit.sign_reversal - measured) < 5
    assert fit.values["rh"] == pytest.approx(1, abs=0.05)  # millivolts read as volts would make it 1000
    run = run_sweep_english(["--data", str(LAB_FILE), "--column", "vh", "--thickness", "1e-3", "--width", "10e-3",
                     "--length", "20e-3", "--current", "30e-3", "--field", "0.25", "--material", "ge", "--nd", "0",
                     "--ea", "11", "--na", "1e15", "--fit", "na,rh,mun", "--format", "json"])
    assert run.returncode == 0, run.stderr
    assert json.loads(run.stdout)["fit"]["sign_reversal_K"] == pytest.approx(fit.sign_reversal, rel=1e-6)

    bare = tmp_path / "bare.txt"
    np.savetxt(bare, np.column_stack([celsius, millivolts]), fmt="%.10g")
    chosen = pnjunction.fit_transport(data=bare, columns="vh", free="na,rh,mun", units={"T": "degC", "vh": "mV"},
                                      **LAB_PLATE)
    assert chosen.data.units == fit.data.units and chosen.sign_reversal == fit.sign_reversal
    with pytest.raises(pnjunction.DataError) as raised:
        pnjunction.fit_transport(data=bare, columns="vh", free="na", units="vh=nV", **LAB_PLATE)
    assert raised.value.code == "UnknownUnit" and "unknown unit 'nV'" in raised.value.message


def test_empty_cells_are_told_and_their_points_left_out(tmp_path):
    path = tmp_path / "gaps.csv"
    path.write_text("T;rho;R_H\n300;2,5;6000\n310;;5000\n320;2,3;\n330;2,2;4000\n", encoding="utf-16")
    data = pnjunction.fit_transport(data=path, columns="rho,rh", free="na", **GE_PLATE).data
    assert data.notes == ["line 3: rho empty, point skipped", "line 4: R_H empty, point skipped"]
    assert len(data) == 4 and np.isnan(data.rho[1]) and np.isnan(data.R_H[2]) and data.rho[3] == 2.2

"""What the tests of the Python module compare with: pnjunction-sweep, its golden cases and its CSV."""
import os
import pathlib
import subprocess

import numpy as np

SWEEP = os.environ["PNJ_SWEEP_PROGRAM"]
GOLDEN = pathlib.Path(os.environ["PNJ_GOLDEN_DIR"])
EXAMPLES = pathlib.Path(os.environ["PNJ_EXAMPLES_DIR"])

# Options that take no value.
FLAGS = {"--csv-caption"}

# The CSV's columns and the arrays that hold them.
CSV_COLUMNS = {
    "T_K": "T",
    "inv_T_1000_per_K": "inv_T",
    "Ef_eV": "Ef",
    "n_cm-3": "n",
    "p_cm-3": "p",
    "Nd1_plus_cm-3": "Nd_plus",
    "Na1_minus_cm-3": "Na_minus",
    "Ec_eV": "Ec",
    "Ev_eV": "Ev",
    "Ei_eV": "Ei",
    "Eg_eV": "Eg",
}
# With --transport.
TRANSPORT_COLUMNS = {
    "sigma_S_per_cm": "sigma",
    "rho_ohm_cm": "rho",
    "R_H_cm3_per_C": "R_H",
    "mu_Hall_cm2_per_Vs": "mu_hall",
    "mu_n_cm2_per_Vs": "mu_n",
    "mu_p_cm2_per_Vs": "mu_p",
}
CSV_COLUMNS |= TRANSPORT_COLUMNS
INPUT_OPTIONS = {"--ed": "ed", "--nd": "nd", "--ea": "ea", "--na": "na"}
# Model() takes each as a keyword: the name without "--", dashes as underscores.
MODEL_OPTIONS = {"--material", "--statistics", "--gd", "--ga", "--eg0", "--alpha", "--beta", "--me", "--mh",
                 "--mu-n", "--mu-n-exp", "--mu-p", "--mu-p-exp", "--mobility-hall-factor", "--mu-n-min",
                 "--mu-p-min", "--mu-n-nref", "--mu-p-nref", "--mu-n-steepness", "--mu-p-steepness", "--mu-n-mass",
                 "--mu-p-mass", "--mobility-scattering", "--permittivity"}


def run_sweep(args, locale="en_US.UTF-8"):
    """The command line, under an English locale unless told another: its messages are then the module's."""
    env = {**os.environ, "LC_ALL": locale}
    return subprocess.run([SWEEP, *args], capture_output=True, text=True, encoding="utf-8", check=False, env=env)


def run_sweep_english(args):
    """The command line under an English locale, where its messages are the module's English ones."""
    return run_sweep(args, locale="en_US.UTF-8")


def golden_cases():
    """(name, arguments) of every case in the golden manifest that the module can calculate: a
    workspace file's calculations are the window's and the command line's, not the module's; a fit to
    measured data (--data) is compared by the fit's own tests."""
    cases = []
    for line in (GOLDEN / "MANIFEST").read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            name, *args = line.split()
            if any(arg.startswith(("--workspace", "--data")) for arg in args):
                continue
            cases.append((name, args))
    return cases


def golden_transport_data_cases():
    """(name, arguments) of the golden manifest's fits to measured transport (--data with --column rho,rh
    and the like), "@name" given as the path of tests/cli/name. There are no golden Hall --data cases: those
    fits are compared with the command line in test_fit.py."""
    cases = []
    for line in (GOLDEN / "MANIFEST").read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            name, *args = line.split()
            if "--data" in args and "--column" in args:
                column = args[args.index("--column") + 1]
                if "," in column or column in ("rho", "sigma", "v", "vh"):
                    cases.append((name, [str(GOLDEN.parent / arg[1:]) if arg.startswith("@") else arg
                                         for arg in args]))
    return cases


# Options that take no value.
SWITCHES = {"--transport", "--celsius"}


def options_of(args):
    """The command line's options as (name, value) pairs, "--name VALUE" and "--name=VALUE" alike; a
    switch has the value ""."""
    pairs, k = [], 0
    while k < len(args):
        name, equals, value = args[k].partition("=")
        if not equals and name not in SWITCHES and name not in FLAGS:
            value, k = args[k + 1], k + 1
        pairs.append((name, value))
        k += 1
    return pairs


def python_call(args):
    """The keyword arguments of calculate() or family() and of Model() for the command line's options."""
    inputs, model = {}, {}
    for name, value in options_of(args):
        if name in INPUT_OPTIONS:
            inputs[INPUT_OPTIONS[name]] = value
        elif name in MODEL_OPTIONS:
            model[name[2:].replace("-", "_")] = value
    return inputs, model


def without_format(args):
    """The arguments without their output options: --format, --output, --transport and --csv-caption."""
    return [f"{name}={value}" for name, value in options_of(args)
            if name not in ("--format", "--output", "--transport", *FLAGS)]


def read_csv(text):
    """The CSV's columns as float64 arrays; float() reads the shortest texts back as the same doubles."""
    lines = text.splitlines()
    header = lines[0].split(",")
    rows = [[float(field) for field in line.split(",")] for line in lines[1:]]
    values = np.array(rows, dtype=np.float64).reshape(len(rows), len(header))
    return {name: values[:, k] for k, name in enumerate(header)}


def assert_same_doubles(actual, expected, what):
    actual = np.asarray(actual, dtype=np.float64)
    expected = np.asarray(expected, dtype=np.float64)
    assert actual.shape == expected.shape, f"{what}: shape {actual.shape} != {expected.shape}"
    same = (actual.view(np.uint64) == expected.view(np.uint64)) | (
        np.isnan(actual) & np.isnan(expected) & (np.signbit(actual) == np.signbit(expected)))
    if not same.all():
        k = int(np.argmin(same))
        raise AssertionError(f"{what}[{k}]: {actual[k]!r} != {expected[k]!r} (and {int((~same).sum()) - 1} more)")


def assert_same_rows(calculation, columns, what):
    """Every array of the calculation that the CSV holds, bit for bit; the transport ones where it has them
    (--transport)."""
    for csv_name, attribute in CSV_COLUMNS.items():
        if csv_name in columns or csv_name not in TRANSPORT_COLUMNS:
            assert_same_doubles(getattr(calculation, attribute), columns[csv_name], f"{what} {attribute}")

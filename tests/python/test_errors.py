"""Every error reaches Python as a ValueError with the program's message and code, never as a crash."""
import math

import numpy as np
import pytest

import pnjunction
from conftest import run_sweep


# Inputs the window would not read, in the order it reads them; the message is pnjunction-sweep's.
@pytest.mark.parametrize("arguments, code, input_name, text", [
    ({"ed": "abc"}, "NotANumber", "ed", "abc"),
    ({"na": "1e400"}, "Overflow", "na", ""),
    ({"nd": "1,5"}, "NotANumber", "nd", "1,5"),  # a decimal comma, as with "." in the window
    ({"ea": "x", "ed": "y"}, "NotANumber", "ed", "y"),  # the first in the window's order
    ({"nd": math.inf}, "NotANumber", "nd", "inf"),
    ({"nd": -math.inf}, "NotANumber", "nd", "-inf"),
    ({"ea": math.nan}, "NotANumber", "ea", "nan"),
    ({"nd": 10**400}, "Overflow", "nd", ""),
])
def test_an_input_that_is_not_a_number_raises_input_error(arguments, code, input_name, text):
    # In a family, the same input beside a varied one.
    varied = {next(name for name in ("na", "ea", "nd") if name not in arguments): [1, 2]}
    for call, more in ((pnjunction.calculate, {}), (pnjunction.family, varied)):
        with pytest.raises(pnjunction.InputError) as raised:
            call(**arguments, **more)
        error = raised.value
        assert isinstance(error, ValueError) and isinstance(error, pnjunction.Error)
        assert (error.code, error.input, error.text) == (code, input_name, text)
        options = [f"--{name}={value}" for name, value in arguments.items() if isinstance(value, str)]
        if options:
            assert error.message == str(error) == run_sweep(options).stderr.strip()


@pytest.mark.parametrize("value", [None, True, [1e16], "1e16".encode(), object()])
def test_a_value_that_is_neither_number_nor_text_is_a_type_error(value):
    with pytest.raises(TypeError, match="'nd' takes a number or a number text"):
        pnjunction.calculate(nd=value)


# Each model problem with the message pnjunction-sweep gives for the same options.
@pytest.mark.parametrize("model, options, code", [
    ({"gd": 0}, ["--gd", "0"], "DegeneracyNotPositive"),
    ({"ga": "-4"}, ["--ga", "-4"], "DegeneracyNotPositive"),
    ({"me": 0}, ["--me", "0"], "MassNotPositive"),
    ({"material": "si", "mh": -1}, ["--material", "si", "--mh", "-1"], "MassNotPositive"),
    ({"alpha": -1e-4}, ["--alpha", "-1e-4"], "VarshniOutOfRange"),
    ({"beta": 0}, ["--beta", "0"], "VarshniOutOfRange"),
    ({"material": "si", "eg0": 0.2}, ["--material", "si", "--eg0", "0.2"], "GapNotPositive"),
])
def test_a_model_that_cannot_be_calculated_raises_model_error(model, options, code):
    with pytest.raises(pnjunction.ModelError) as raised:
        pnjunction.Model(**model)
    assert raised.value.code == code
    assert raised.value.message == run_sweep(options).stderr.strip()


@pytest.mark.parametrize("model, code, message", [
    ({"material": "sic"}, "UnknownMaterial", "unknown material 'sic' (default, si, ge or gaas)"),
    ({"statistics": "fermi"}, "UnknownStatistics", "unknown statistics 'fermi' (boltzmann or fermi-dirac)"),
])
def test_an_unknown_name_raises_model_error(model, code, message):
    with pytest.raises(pnjunction.ModelError) as raised:
        pnjunction.Model(**model)
    assert (raised.value.code, raised.value.message) == (code, message)


def test_a_model_number_that_is_not_a_number_names_its_argument():
    with pytest.raises(pnjunction.InputError) as raised:
        pnjunction.Model("ge", gd="two")
    assert (raised.value.code, raised.value.input) == ("NotANumber", "gd")


# The family dialog's messages for values that give no family, in the module's English.
@pytest.mark.parametrize("arguments, code, message", [
    ({"nd": []}, "EmptyList", "The list of values is empty."),
    ({"nd": "1e14,,1e16"}, "EmptyItem", "The list of values has an empty item."),
    ({"nd": "1e14;abc"}, "NotANumber", '"abc" is not a number.'),
    ({"ed": "1:2"}, "RangeForm", 'Write the range as "start:end:step".'),
    ({"ed": "5:1:1"}, "Reversed", "The end of the range is below its start."),
    ({"ed": "0:1:0"}, "StepNotPositive", "The step must be greater than 0."),
    ({"nd": "0:1e16:decade"}, "DecadeStartNotPositive", "A range by decades must start above 0."),
    ({"ed": "0:200:1"}, "TooManyValues", "More than 100 values."),
    ({"ed": np.arange(101.0)}, "TooManyValues", "More than 100 values."),
    ({}, "NoVariedInput", "a family needs one input with several values: a list, or a text such as "
                          "'1e14,1e15' or '1e14:1e16:decade'"),
    ({"nd": [1e15, 1e16], "na": "1e11,1e12"}, "SeveralVariedInputs",
     "only one input may take several values, not both 'nd' and 'na'"),
])
def test_values_that_give_no_family_raise_family_error(arguments, code, message):
    with pytest.raises(pnjunction.FamilyError) as raised:
        pnjunction.family(**arguments)
    assert (raised.value.code, raised.value.message) == (code, message)


def test_a_family_checks_every_value_and_the_model_before_calculating():
    with pytest.raises(pnjunction.InputError) as raised:
        pnjunction.family(nd=[1e16, "1e16x"])
    assert (raised.value.input, raised.value.text) == ("nd", "1e16x")
    with pytest.raises(TypeError):
        pnjunction.calculate(model="si")


def test_arrays_are_read_only():
    calculation = pnjunction.calculate()
    with pytest.raises(ValueError):
        calculation.n[0] = 0
    assert pnjunction.calculate().n[0] == calculation.n[0]


def has_kana_or_kanji(text):
    return any("\u3040" <= c <= "\u9fff" or c in "（）、。「」" for c in text)


def test_the_module_speaks_english_whatever_the_locale():
    """Names, captions, report messages and errors in English; the *_ja texts are the Japanese ones."""
    dense = pnjunction.calculate(nd="1e20")
    undoped = pnjunction.calculate(nd=0, na=0)
    texts = [pnjunction.Model().name, pnjunction.Model("ge", eg0=0.7).name, dense.regimes.caption,
             *undoped.report.messages]
    for call in (lambda: pnjunction.calculate(nd="abc"), lambda: pnjunction.family(nd="1e14,,1e16"),
                 lambda: pnjunction.Model(gd=0), lambda: pnjunction.calculate(nd="-1.5e308", ea="660", na="1.5e308")):
        with pytest.raises(pnjunction.Error) as raised:
            call()
        texts.append(raised.value.message)
    assert undoped.report.messages and all(texts)
    assert not [text for text in texts if has_kana_or_kanji(text)]
    fit = pnjunction.fit([20, 30, 40, 50, 60], [1e10, 1e11, 1e12, 1e13, 1e14], free="ed,nd,ea,na")
    assert fit.hint and not has_kana_or_kanji(fit.hint) and has_kana_or_kanji(fit.hint_ja)

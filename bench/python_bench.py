"""The default calculation from Python, its numpy arrays made (the transport ones among them), a three-parameter
fit of the example Hall measurement's 40 points, and a five-parameter fit of a germanium plate's 30 rho and 30
R_H values from its voltages (each file read each time): the median over repetitions, as lines of Google
Benchmark's CSV output (name,iterations,real_time,cpu_time,time_unit) for bench/run's table.
    python3 bench/python_bench.py [REPETITIONS]   (with the module on PYTHONPATH)"""
import pathlib
import statistics
import sys
import time

import pnjunction

MIN_TIME = 0.2  # seconds per repetition, as many calls as fill it
ROOT = pathlib.Path(__file__).resolve().parent.parent
HALL_FILE = ROOT / "examples" / "hall_measurement.csv"
PLATE_FILE = ROOT / "tests" / "cli" / "transport" / "ge_plate_voltages.csv"
GERMANIUM = pnjunction.Model("ge")


def fit_three_of_forty():
    fit = pnjunction.fit(data=HALL_FILE, quantity="rh", free="ed,nd,na", ed=40, nd="2e16", na="1e13")
    assert fit.status == "fitted"


def transport_fit_five_of_sixty():
    fit = pnjunction.fit_transport(data=PLATE_FILE, columns="v,u,vh,u", celsius=True, thickness=1e-3, width=10e-3,
                                   length=20e-3, current=30e-3, field=0.25, free="na,eg,mun,mup,ap", nd=0,
                                   na=2e15, ea=11, model=GERMANIUM)
    assert fit.status == "fitted"


def repetition(call):
    calls, wall, cpu = 0, time.perf_counter(), time.process_time()
    while True:
        call()
        calls += 1
        elapsed = time.perf_counter() - wall
        if elapsed >= MIN_TIME:
            return calls, elapsed / calls, (time.process_time() - cpu) / calls


def main():
    repetitions = int(sys.argv[1]) if len(sys.argv) > 1 else 9
    for name, call in (("BM_PythonCalculateDefault", pnjunction.calculate),
                       ("BM_PythonFitThreeOfForty", fit_three_of_forty),
                       ("BM_PythonTransportFitFiveOfSixty", transport_fit_five_of_sixty)):
        call()  # the first call pays for loading the module's types
        runs = [repetition(call) for _ in range(repetitions)]
        real = statistics.median(run[1] for run in runs) * 1e6
        cpu = statistics.median(run[2] for run in runs) * 1e6
        print(f'"{name}_median",{runs[0][0]},{real},{cpu},us,,,,')


if __name__ == "__main__":
    main()

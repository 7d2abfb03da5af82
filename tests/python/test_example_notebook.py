"""The example notebooks run in Debian's python3 kernel and draw their figures."""
import json
import os
import pathlib
import sys

import nbformat
import pytest
from nbclient import NotebookClient

EXAMPLES = pathlib.Path(os.environ["PNJ_EXAMPLES_DIR"])


# (notebook, its figures, a line it prints and how often)
@pytest.mark.parametrize("name, figure_count, printed_line, times", [
    ("freeze_out_to_intrinsic.ipynb", 2, "n-type, freeze-out ends at", 3),
    ("fit_hall_measurement.ipynb", 1, "fitted: 39 points, chi2/dof = ", 1),
    ("transport_ge_plate.ipynb", 1, "R_H changes sign at 388.", 2),
])
def test_example_notebook_runs_and_draws_its_figures(tmp_path, monkeypatch, name, figure_count, printed_line,
                                                     times):
    # A kernel of this very interpreter, not whichever "python3" kernel the machine lists first.
    kernel = tmp_path / "jupyter" / "kernels" / "pnj-python3"
    kernel.mkdir(parents=True)
    (kernel / "kernel.json").write_text(json.dumps({
        "argv": [sys.executable, "-m", "ipykernel_launcher", "-f", "{connection_file}"],
        "display_name": "pnjunction test", "language": "python"}))
    monkeypatch.setenv("JUPYTER_PATH", str(tmp_path / "jupyter"))
    for variable, folder in (("JUPYTER_RUNTIME_DIR", "runtime"), ("IPYTHONDIR", "ipython"),
                             ("MPLCONFIGDIR", "matplotlib")):
        monkeypatch.setenv(variable, str(tmp_path / folder))
    monkeypatch.delenv("MPLBACKEND", raising=False)

    notebook = nbformat.read(EXAMPLES / name, as_version=4)
    NotebookClient(notebook, kernel_name="pnj-python3", timeout=300,
                   resources={"metadata": {"path": str(tmp_path)}}).execute()

    outputs = [output for cell in notebook.cells if cell.cell_type == "code" for output in cell.outputs]
    assert not [output for output in outputs if output.output_type == "error"]
    figures = [output for output in outputs if "image/png" in output.get("data", {})]
    assert len(figures) == figure_count
    printed = "".join(output.get("text", "") for output in outputs if output.output_type == "stream")
    assert printed.count(printed_line) == times, printed

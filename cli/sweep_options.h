#pragma once

#include <string>
#include <vector>

#include "core/calculation.h"

// The command line of pnjunction-sweep.
namespace pnj {

struct TSweepOptions {
  TInputTexts inputs{"39", "1e16", "45", "1e11"};  // the window's input boxes, in order
  bool calculationOptionGiven = false;  // an input or a model option
  TModel model = DefaultModel();        // --material, --statistics, --gd, --ga and the material's numbers
  std::string outputFile;
  bool output = false;
  std::string showFile;
  bool show = false;
  bool help = false;
};

struct TOptionsParse {
  TSweepOptions options;
  std::string error;  // empty when the command line is valid; otherwise what is wrong with it
};

// Reads the arguments after the program name. "--name VALUE" and "--name=VALUE" are alike.
TOptionsParse ParseSweepOptions(const std::vector<std::string>& arguments);

inline constexpr const char* kSweepUsage =
    "Usage: pnjunction-sweep [--ed TEXT] [--nd TEXT] [--ea TEXT] [--na TEXT] [--output FILE]\n"
    "                        [--material NAME] [--statistics NAME] [--gd G] [--ga G]\n"
    "                        [--eg0 EV] [--alpha EV_PER_K] [--beta K] [--me RATIO] [--mh RATIO]\n"
    "       pnjunction-sweep --show FILE\n";

inline constexpr const char* kSweepHelp =
    "Solves the Fermi level Ef and the electron and hole densities n and p of a semiconductor with one\n"
    "donor and one acceptor level at T = 10, 20, ..., 1000 K, and prints the result table: the header\n"
    "row and 100 rows of T, Ef, n and p, tab-separated.\n"
    "\n"
    "  --ed TEXT      donor ionisation depth in meV (default 39)\n"
    "  --nd TEXT      donor density in cm^-3 (default 1e16)\n"
    "  --ea TEXT      acceptor ionisation depth in meV (default 45)\n"
    "  --na TEXT      acceptor density in cm^-3 (default 1e11)\n"
    "  --output FILE  save the table as a results file instead of printing it\n"
    "  --show FILE    print the table held in a results file; calculates nothing\n"
    "\n"
    "The model (default: the fixed model, Eg = 1.12 eV, masses 0.33 and 0.55, Boltzmann, gd = ga = 1):\n"
    "  --material NAME     default, si, ge or gaas: Varshni gap, density-of-states masses, gd = 2, ga = 4\n"
    "  --statistics NAME   boltzmann or fermi-dirac\n"
    "  --gd G, --ga G      degeneracy factors of the donor and acceptor levels\n"
    "  --eg0 EV, --alpha EV_PER_K, --beta K\n"
    "                      Varshni gap Eg(T) = eg0 - alpha T^2 / (T + beta); after --material, they\n"
    "                      override its values (as do --me, --mh and --gd, --ga)\n"
    "  --me RATIO, --mh RATIO  density-of-states masses over m0\n"
    "A model other than the fixed one is named on a first line starting with \"# \" above the table.\n"
    "  -h, --help     show this help and exit\n"
    "\n"
    "Numbers are read as the input fields of the window read them, with \".\" as the decimal point.\n"
    "Exponential range errors and temperatures where the bisection did not converge are reported on\n"
    "standard error; the table is printed all the same.\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be opened, written or read, 2 for an invalid\n"
    "number or option, 3 when the solver fails (the rows calculated before are printed).\n";

}  // namespace pnj

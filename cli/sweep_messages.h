#pragma once

#include <string>
#include <string_view>

#include "core/family.h"

// The command line's own texts, in English: its usage, its help and what it says of a wrong command
// line. The Japanese messages it shares with the window are in core/messages.h.
namespace pnj {

inline constexpr const char* kSweepUsage =
    "Usage: pnjunction-sweep [--ed TEXT] [--nd TEXT] [--ea TEXT] [--na TEXT]\n"
    "                        [--format table|csv|json] [--csv-caption] [--output FILE]\n"
    "                        [--material NAME] [--statistics NAME] [--gd G] [--ga G]\n"
    "                        [--eg0 EV] [--alpha EV_PER_K] [--beta K] [--me RATIO] [--mh RATIO]\n"
    "                        [--doping-dependent-depths on|off]\n"
    "                        one TEXT may be a family: LIST, START:END:STEP or START:END:decade\n"
    "       pnjunction-sweep --data FILE [--column n|p|rh] [--hall-factor R]\n"
    "                        [--fit ed,nd,ea,na,rh] [--slope T1:T2] [inputs, model and --format]\n"
    "       pnjunction-sweep --show FILE\n"
    "       pnjunction-sweep --workspace FILE [--format table|csv|json] [--csv-caption] [--output FILE]\n";

inline constexpr const char* kSweepHelp =
    "Solves the Fermi level Ef and the electron and hole densities n and p of a semiconductor with one\n"
    "donor and one acceptor level at T = 10, 20, ..., 1000 K, and prints the result table: the header\n"
    "row and 100 rows of T, Ef, n and p, tab-separated. --format csv or json prints every value of\n"
    "the calculation in full instead.\n"
    "\n"
    "  --ed TEXT        donor ionisation depth in meV (default 39)\n"
    "  --nd TEXT        donor density in cm^-3 (default 1e16)\n"
    "  --ea TEXT        acceptor ionisation depth in meV (default 45)\n"
    "  --na TEXT        acceptor density in cm^-3 (default 1e11)\n"
    "                   one of the four may take several values, a family (below)\n"
    "  --format FORMAT  table (the default), csv or json, as below\n"
    "  --csv-caption    csv starts with a line naming the inputs as given and the model (below)\n"
    "  --output FILE    write FILE instead of printing: the table as a results file, csv and json as\n"
    "                   they would be printed; an existing FILE is replaced only once the new one is\n"
    "                   written in full\n"
    "  --show FILE      print the table held in a results file; calculates nothing (table only)\n"
    "  --workspace FILE calculate every calculation of a workspace file the window saved, each with\n"
    "                   its own inputs and model (below); no input or model option with it\n"
    "  -h, --help       show this help and exit\n"
    "\n"
    "Formats:\n"
    "  table  the result table as the window shows it\n"
    "  csv    a header line, then one line per temperature, lines ending in LF:\n"
    "           "
    "T_K,inv_T_1000_per_K,Ef_eV,n_cm-3,p_cm-3,Nd1_plus_cm-3,Na1_minus_cm-3,Ec_eV,Ev_eV,Ei_eV,Eg_eV\n"
    "         T in K, 1000/T in 1/K, Ef in eV above Ev, n, p and the ionised donors Nd1+ and\n"
    "         acceptors Na1- in cm^-3, then the band edges Ec and Ev, the intrinsic level Ei and the\n"
    "         gap Eg = Ec - Ev at the row's T, in eV above Ev (Ef - Ec is Ef_eV - Ec_eV)\n"
    "  json   {\"calculations\": [...]} with one object: \"inputs\" (each value with the text given),\n"
    "         \"model\" (its constants; \"Eg0_eV\" is the gap at 0 K), \"report\" (\"range_errors\",\n"
    "         \"unconverged_temperatures_K\", \"early_stop_temperatures_K\", \"ended_by\": null or the\n"
    "         error's \"code\" and \"message\") and \"rows\" (the csv names plus \"row\" and \"converged\")\n"
    "         With --csv-caption a first line comes before the header, for a reader who finds the\n"
    "         file later: \"# ΔEd1=39 meV, Nd1=1e16 cm^-3, ΔEa1=45 meV, Na1=1e11 cm^-3; model: \"\n"
    "         and the model's constants as on the table's \"# model: \" line; a family names its varied\n"
    "         input by its column (\"Nd1 in column Nd1_cm-3\"); a workspace has one such line per\n"
    "         calculation, \"# calculation 1: ...\", all above the header. Readers skip them as comments\n"
    "         (pandas: comment=\"#\"). The window's CSV always has it.\n"
    "  In csv every number is the shortest text that reads back as the same double; in json every\n"
    "  number reads back as the same double too, now and then with one digit more. A value that is\n"
    "  not finite is written inf, -inf or nan (in json as a string).\n"
    "\n"
    "Families: one of --ed, --nd, --ea and --na takes several values, one calculation each:\n"
    "  list     1e14,1e15,1e16 or 1e14;1e15;1e16 (blanks around a value allowed); \"1,5\" alone is no\n"
    "           list but an invalid number (a decimal comma): write \"1, 5\" or \"1;5\"\n"
    "  range    START:END:STEP, worked out exactly in decimal: 0:1:0.1 gives 0, 0.1, ..., 1\n"
    "  decades  START:END:decade, START above 0: 2e14:1e17:decade gives 2e14, 2e15, 2e16\n"
    "  At most 100 values; only one input may vary. table prints one table per value, each under a\n"
    "  line \"# ΔEd1=39 meV, Nd1=1e14, ΔEa1=45 meV, Na1=1e11\" (above the model's line), with a blank\n"
    "  line between tables; a results file holds one table, so --output needs csv or json for a\n"
    "  family. csv gets the varied input as a first column (Ed1_meV, Nd1_cm-3, Ea1_meV or Na1_cm-3) on\n"
    "  every row; json holds one calculation per value. A solver error ends the family at that value.\n"
    "\n"
    "The model (default: the fixed model, Eg = 1.12 eV at every T, masses 0.33 and 0.55, Boltzmann,\n"
    "gd = ga = 1):\n"
    "  --material NAME     a preset; each has its dopants (below) and gd = 2, ga = 4 except default:\n"
    "           default  the fixed model itself: Eg = 1.12 eV (no Varshni term), me 0.33, mh 0.55,\n"
    "                    gd = ga = 1; ni(300 K) = 2.73e9 cm^-3\n"
    "           si       Eg(0) 1.170 eV, alpha 4.73e-4 eV/K, beta 636 K; me 1.076, mh 1.037 at 300 K\n"
    "                    (Nc 2.8e19, Nv 2.65e19), changing with T as Green's fit (1990);\n"
    "                    ni(300 K) = 9.76e9 cm^-3\n"
    "           ge       Eg(0) 0.7437 eV, alpha 4.774e-4 eV/K, beta 235 K; me 0.56, mh 0.39\n"
    "                    (Nc 1.05e19, Nv 6.11e18 at 300 K); ni(300 K) = 2.15e13 cm^-3\n"
    "           gaas     Eg(0) 1.519 eV, alpha 5.405e-4 eV/K, beta 204 K; me 0.0705, mh 0.505\n"
    "                    (Nc 4.70e17, Nv 9.01e18 at 300 K); ni(300 K) = 2.31e6 cm^-3\n"
    "  --statistics NAME   boltzmann or fermi-dirac\n"
    "  --gd G, --ga G      degeneracy factors of the donor and acceptor levels\n"
    "  --eg0 EV, --alpha EV_PER_K, --beta K\n"
    "                      Varshni gap Eg(T) = eg0 - alpha T^2 / (T + beta); after --material, they\n"
    "                      override its values (as do --me, --mh and --gd, --ga)\n"
    "  --me RATIO, --mh RATIO  density-of-states masses over m0 (for si: at 300 K)\n"
    "  --doping-dependent-depths on|off\n"
    "                      ドーパント準位の濃度依存 (off by default): each depth falls with its dopant's\n"
    "                      density, dE = dE0 - a N^(1/3), a dopant fully ionised once dE <= 0; a = 4.3e-8\n"
    "                      eV cm for default and si (Pearson and Bardeen 1949), Ge 2.1e-8 / 1.9e-8, GaAs\n"
    "                      2.3e-8 / 2.2e-8 (donors / acceptors: dE reaches 0 at the Mott density)\n"
    "Dopants (meV): si (and default) P 45, As 54, Sb 39, B 45, Al 67, Ga 72, In 160; ge P 12.0, As 12.7,\n"
    "Sb 9.6, B 10.4, Al 10.2, Ga 10.8, In 11.2; gaas Si, Se, Te, Sn 5.8, C 26.7, Be 28.0, Mg 28.4, Zn 30.7.\n"
    "A model other than the fixed one is named on a first line starting with \"# \" above the table.\n"
    "\n"
    "Measured data:\n"
    "  --data FILE         a text table of measured points: CSV, tab- or space-separated, '#' starting a\n"
    "                      comment, a header row or none; column 1 is T in K, column 2 the quantity and\n"
    "                      column 3, when there is one, its standard uncertainty\n"
    "  --column n|p|rh     the quantity: n or p in cm^-3 (default n), or the Hall coefficient R_H in\n"
    "                      cm^3/C, read as n = r_H/(q |R_H|) (R_H < 0: electrons, > 0: holes)\n"
    "  --hall-factor R     r_H for --column rh (default 1)\n"
    "  --fit LIST          fits the listed parameters to the data (weighted least squares on ln n or\n"
    "                      ln p, points of 10 to 1000 K); the others, and the start, come from --ed, --nd,\n"
    "                      --ea, --na and the model. Prints each value with its standard uncertainty, the\n"
    "                      correlations, chi2/dof and the points used on \"# \" lines, then the fitted\n"
    "                      calculation in the chosen format (json: a \"fit\" object beside\n"
    "                      \"calculations\"). Parameters the data cannot determine are named, with a hint,\n"
    "                      and no numbers (exit status 3). Without uncertainties in the file, they come\n"
    "                      from the scatter about the fit.\n"
    "  --slope T1:T2       the activation energy E_A of ln(n T^-a) against 1/kT over T1..T2 K, with a =\n"
    "                      3/4 in uncompensated freeze-out (E_A = dEd1/2), 3/2 in compensated freeze-out\n"
    "                      (E_A = dEd1) and intrinsic (E_A = Eg(0)/2), the regime judged from each point\n"
    "                      against Nd1, Na1 (fitted with --fit) and ni of the model; a range at\n"
    "                      freeze-out's end or across regimes is said to estimate nothing\n"
    "\n"
    "Where the model stops holding, standard error says so (and json's \"report\"): a donor or acceptor\n"
    "density above the material's Mott density (si and default 3.74e18 / 4.06e18, ge 1.8e17 / 1.86e17,\n"
    "gaas 1.66e16 / 2.2e18 cm^-3), where isolated levels merge into an impurity band; the temperatures\n"
    "where Ef lies within 3 kT of a band edge or past it (degenerate; Boltzmann statistics then need\n"
    "fermi-dirac); and, for the fixed model, the temperatures where its residual tolerance of 1e10 cm^-3\n"
    "leaves n or p more than 10 % from the neutral solution (the numbers stay those of the fixed model).\n"
    "\n"
    "Workspace files (--workspace): JSON with \"format\": \"pnjunction-workspace\", \"version\" 1, the\n"
    "\"decimal_symbol\" the inputs were typed with, and \"calculations\": each its \"inputs\" (texts) and\n"
    "\"model\". Printed as a family is: table gives one table per calculation under its inputs line\n"
    "(and its model's line), a blank line between; csv leads every row with the columns\n"
    "calculation,Ed1_meV,Nd1_cm-3,Ea1_meV,Na1_cm-3,material,statistics (calculation counts from 1 in\n"
    "the file's order); json holds one calculation per entry. A file that cannot be read as a\n"
    "workspace prints its message, naming what is wrong and where, and nothing else (exit 1).\n"
    "\n"
    "Numbers are read as the input fields of the window read them, with \".\" as the decimal point.\n"
    "Exponential range errors and temperatures where the bisection did not converge are reported on\n"
    "standard error; the results are written all the same.\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be opened, written or read, 2 for an invalid\n"
    "number or option, 3 when the solver fails (the rows calculated before are printed; csv and json\n"
    "write them with --output too, and json names the error).\n";

// Why a command line is wrong, as the first line after "pnjunction-sweep: ".
std::string UnknownOptionMessage(std::string_view argument);
std::string OptionNeedsValueMessage(std::string_view option);
std::string OptionNeedsNumberMessage(std::string_view option, const std::string& value);
std::string UnknownFormatMessage(const std::string& value);
std::string UnknownMaterialMessage(const std::string& value);
std::string UnknownStatisticsMessage(const std::string& value);
std::string TwoFamiliesMessage(std::string_view first, std::string_view second);
std::string FamilyProblemMessage(std::string_view option, const TFamilyValues& values);
inline constexpr const char* kShowAloneMessage = "--show takes no other option";
inline constexpr const char* kShowTableOnlyMessage = "--show prints only --format table";
inline constexpr const char* kWorkspaceAloneMessage =
    "--workspace takes no input or model option: the file holds them";
inline constexpr const char* kWorkspaceOutputMessage =
    "--output with --format table saves one table, not a workspace; use --format csv or json";
inline constexpr const char* kCsvCaptionFormatMessage = "--csv-caption needs --format csv";
inline constexpr const char* kFamilyOutputMessage =
    "--output with --format table saves one table, not a family; use --format csv or json";

// The line after the usage of a wrong command line.
std::string TryHelpLine(std::string_view program);

}  // namespace pnj

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/model.h"

// The "# " lines above a CSV header that say where its numbers come from: the inputs as typed and the
// model with all its constants, so a file read months later still names what made it. Readers skip
// them as comments (pandas comment="#", gnuplot, numpy.loadtxt); the header stays the first line
// that is not one.
namespace pnj {

// The model's constants on one line, as the command line's "# model: " line states them:
// "material si, eg0 1.17 eV, alpha 0.000473 eV/K, ..., statistics boltzmann, gd 2, ga 4".
std::string ModelDescription(const TModel& model);

// "ΔEd1=39 meV, Nd1=1e16 cm^-3, ΔEa1=45 meV, Na1=1e11 cm^-3": the texts trimmed, a line end in one
// (only a file can bring one) read as a blank so the caption stays one line.
std::string InputsDescription(const TInputTexts& texts);

// "# <inputs>; model: <model>\n", the first line of a calculation's CSV.
std::string CsvCaption(const TInputTexts& texts, const TModel& model);

// A family's first line: the varied input is named by its column ("Nd1 in column Nd1_cm-3").
std::string FamilyCsvCaption(const TInputTexts& texts, std::size_t variedInput, const TModel& model);

// A workspace's CSV: one line per calculation, "# calculation 1: <inputs>; model: <model>\n",
// numbered as the calculation column. All of them stand above the header, none between rows, so a
// spreadsheet sees one block of notes and then an unbroken table it can sort and filter.
std::string WorkspaceCsvCaption(const std::vector<TInputTexts>& texts, const std::vector<TModel>& models);

}  // namespace pnj

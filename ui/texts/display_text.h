#pragma once

#include <QtCore/QString>

#include <vector>

#include "core/error.h"
#include "core/family.h"
#include "core/model.h"
#include "core/regimes.h"

// core/messages builds every message in Japanese and in English, free of Qt; the window shows them
// through these, in the language UseWindowLanguage chose (ui/window/application.h).
namespace pnj {

// The message of an error value (no closing "." — the error display adds it).
QString DisplayText(const TError& error);
// A data file that could not be read (results/safe_file.h ReadWholeFile): cannotRead, with the system's
// reason after it, for an open failure; DisplayText for the rest.
QString DataFileErrorText(const TError& error, const QString& cannotRead);

// The one message for all exponential range errors of a calculation.
QString RangeErrorDisplayText(long count);

// The temperatures (K, increasing) at which the bisection missed its tolerance, 10 K steps joined.
QString UnconvergedDisplayText(const std::vector<double>& temperatures);

// The caption above the regime shading.
QString RegimeDisplayText(const TRegimes& regimes);

// Why a model cannot be calculated; empty for TModelProblem::None.
QString ModelProblemDisplayText(TModelProblem problem);

// Why a list or range of values gives no family; empty when it gives one.
QString FamilyProblemDisplayText(const TFamilyValues& values);

QString StatisticsDisplayName(TStatistics statistics);
QString MaterialDisplayName(const TMaterial& material);

// How the pages name a model beside their curves; empty for a model that computes what the fixed one does.
QString ModelDisplayLabel(const TModel& model);

}  // namespace pnj

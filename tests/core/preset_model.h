#pragma once

#include "core/model.h"

namespace pnj::test {

// A preset model with the statistics a test asks for.
inline TModel PresetModel(const char* key, TStatistics statistics = TStatistics::Boltzmann) {
  TModel model = *FindModelPreset(key);
  model.statistics = statistics;
  return model;
}

}  // namespace pnj::test

#pragma once

#include "core/error.h"
#include "core/model.h"
#include "workspace/json_fields.h"

// A model as the workspace file holds it: one flat object, every number of TModel by name.
namespace pnj {

TJson ModelJson(const TModel& model);

// Reads the model of calculation `entry`; false with the error naming the field when a field has the wrong
// type or value, or the mobility's numbers cannot be used (field "model.mobility").
bool ReadModelJson(const TJson& object, int entry, TModel& model, TError& error);

}  // namespace pnj

// object_model.cpp -- emptying an object's cell store.
#include "model/object_model.h"

#include <cstring>

void ClearAllCells(ObjectModel& object) { std::memset(object.cells, 0, sizeof object.cells); }

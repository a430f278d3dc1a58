// object_mesh.h -- an object's editable extent as a surface mesh in glTF's axes.
#pragma once

#include "formats/gltf_export.h"
#include "model/object_model.h"

// The greedy-meshed surface of the cells x < baseX, y < baseY, every floor:
// cell (x, y, floor) fills the unit cube from (x - baseX / 2, 27 - floor,
// y - baseY / 2) to one unit more on each axis. The palette is left to the
// caller.
GlbMesh ObjectSurface(const ObjectModel& object);

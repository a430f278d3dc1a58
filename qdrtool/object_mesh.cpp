// object_mesh.cpp -- meshing an object in glTF's axes.
#include "qdrtool/object_mesh.h"

GlbMesh ObjectSurface(const ObjectModel& object) {
    const int baseX = object.baseX > 0 ? object.baseX : 0;
    const int baseY = object.baseY > 0 ? object.baseY : 0;
    // Grid axis 0 is the cell's x, axis 1 the height 27 - floor, axis 2 the cell's y.
    const int size[3] = {baseX, FLOOR_COUNT, baseY};
    GlbMesh mesh;
    mesh.quads = MeshSurface(size, [&object](int x, int height, int y) {
        return static_cast<uint8_t>(object.cells[x][y][GROUND_FLOOR - height] & 0xFF);
    });
    mesh.offset[0] = -baseX / 2.0;
    mesh.offset[1] = 0;
    mesh.offset[2] = -baseY / 2.0;
    return mesh;
}

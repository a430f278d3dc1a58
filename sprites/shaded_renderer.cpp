// shaded_renderer.cpp -- packing an object's surface for the shaded frames.
#include "sprites/shaded_renderer.h"

namespace {

// Packs the filled cells of an object into a list of surface voxels, column by column, from which
// shaded frames can be drawn without going back to the object. Cells are read through one helper
// that keeps the low byte and turns height over, height 0 being index GROUND_FLOOR. Voxels with no
// empty neighbour among the five tested are left out.
int CellValue(const ObjectModel& object, int i, int j, int height) {
    return object.cells[i][j][GROUND_FLOOR - height] & 0xFF;
}

}  // namespace

ShadedScene PackShadedScene(const ObjectModel& object) {
    ShadedScene scene;
    scene.columnStart.assign(MAX_BASE * MAX_BASE + 1, 0);
    if (object.baseX < 1 || object.baseX > MAX_BASE || object.baseY < 1 || object.baseY > MAX_BASE) return scene;
    scene.baseX = object.baseX;
    scene.baseY = object.baseY;
    const auto filled = [&](int i, int j, int h) {
        return i >= 0 && i < scene.baseX && j >= 0 && j < scene.baseY && h < HEIGHT_COUNT &&
               CellValue(object, i, j, h) != 0;
    };
    bool shown[256] = {};
    for (int i = 0; i < MAX_BASE; ++i)
        for (int j = 0; j < MAX_BASE; ++j) {
            const int c = i * MAX_BASE + j;
            scene.columnStart[c] = static_cast<uint32_t>(scene.voxels.size());
            // The start is written before this skip, so columns outside the base still have one
            // and read as empty ranges.
            if (i >= scene.baseX || j >= scene.baseY) continue;
            for (int h = 0; h < HEIGHT_COUNT; ++h) {
                if (!filled(i, j, h)) continue;
                // The order fixes the bits: above is bit 0, then +i, -i, +j, -j. A voxel open
                // above and at -i gets 1 + 4 = 5.
                const bool empty[FACE_DIRECTIONS] = {!filled(i, j, h + 1), !filled(i + 1, j, h), !filled(i - 1, j, h),
                                                     !filled(i, j + 1, h), !filled(i, j - 1, h)};
                uint8_t faces = 0;
                for (int d = 0; d < FACE_DIRECTIONS; ++d) faces |= static_cast<uint8_t>(empty[d] << d);
                if (faces == 0) continue;
                const int entry = CellColourEntry(CellValue(object, i, j, h));
                scene.voxels.push_back({static_cast<uint8_t>(h), faces, static_cast<uint8_t>(entry)});
                shown[entry] = true;
            }
        }
    scene.columnStart[MAX_BASE * MAX_BASE] = static_cast<uint32_t>(scene.voxels.size());
    for (int e = 0; e < 256; ++e)
        if (shown[e]) scene.entries.push_back(static_cast<uint8_t>(e));
    return scene;
}

// reference_packing.h -- packs the object's cells into the reference
// renderer's byte layers and column flags.
#pragma once

#include <cstdint>

#include "model/object_model.h"

// Fills, for every cell of the editable extent (x < baseX, y < baseY):
//   layers[k*(baseX+1)*(baseY+1) + y*baseX + x] = low byte of cells[x][y][27-k]
//   for k = 0..27, so floor 27 becomes the ground layer and floor 0 the top;
//   flags[y*baseX + x] = the value of the highest drawable voxel of the column
//   (1..127 in its low byte), or 0 when the column has none.
// The extra column x = baseX and row y = baseY are never read. Bytes of the
// buffers that the renderer never reads are left as they were.
// The base must be 1..MAX_BASE in each direction (asserted); layers must hold
// 30,492 bytes and flags 1,024 (PreviewBuffers in reference_renderer.h do).
// Packed once per object; the reference then draws any number of frames.
void PackPreviewObject(const ObjectModel& object, uint8_t* layers, uint8_t* flags);

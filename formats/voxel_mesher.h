// voxel_mesher.h -- the visible surface of a grid of coloured cubes as few
// rectangles as possible (greedy meshing).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// A rectangle of the surface: on the plane axis = position, facing the
// positive or negative direction of that axis, covering [u0, u1) along the
// next axis and [v0, v1) along the one after (axes 0, 1, 2 cyclically).
struct SurfaceQuad {
    int axis = 0;  // 0, 1 or 2
    bool positive = true;
    int position = 0;    // the plane's coordinate on axis
    int u0 = 0, u1 = 0;  // along axis (axis + 1) % 3
    int v0 = 0, v1 = 0;  // along axis (axis + 2) % 3
    uint8_t colour = 0;  // the cubes' colour index, never 0
};

// The faces between a filled cube and an empty one (or the outside), merged
// into rectangles of one colour where they lie in one plane. cell(a, b, c)
// gives the colour index of the cube at (a, b, c), 0 for empty, for
// 0 <= a < size[0] and so on.
std::vector<SurfaceQuad> MeshSurface(const int (&size)[3], const std::function<uint8_t(int, int, int)>& cell);

// voxel_mesher.cpp -- greedy meshing: slice by slice, the largest rectangles of one colour.
#include "formats/voxel_mesher.h"

// Finds the exposed faces of a grid of coloured cells and covers them with rectangles. For each
// axis and each of its two directions it walks the slices, writes the exposed colours into a flat
// mask, then uses that mask up by growing rectangles and zeroing what they cover. The `at` helper
// answers 0 outside the grid, so border faces count as exposed and `cell` is called only with
// coordinates in range.
std::vector<SurfaceQuad> MeshSurface(const int (&size)[3], const std::function<uint8_t(int, int, int)>& cell) {
    // The colour at a point of the grid, 0 outside it.
    auto at = [&](int p[3]) -> uint8_t {
        for (int a = 0; a < 3; ++a)
            if (p[a] < 0 || p[a] >= size[a]) return 0;
        return cell(p[0], p[1], p[2]);
    };
    std::vector<SurfaceQuad> quads;
    for (int axis = 0; axis < 3; ++axis) {
        const int uAxis = (axis + 1) % 3, vAxis = (axis + 2) % 3;
        const int width = size[uAxis], height = size[vAxis];
        // One mask serves all slices of an axis: each fill writes every entry, so no clearing is
        // needed between them.
        std::vector<uint8_t> mask(static_cast<size_t>(width) * height);
        for (const bool positive : {false, true}) {
            for (int slice = 0; slice < size[axis]; ++slice) {
                // The faces of this slice's cubes that look into an empty neighbour.
                for (int v = 0; v < height; ++v)
                    for (int u = 0; u < width; ++u) {
                        int p[3];
                        p[axis] = slice;
                        p[uAxis] = u;
                        p[vAxis] = v;
                        const uint8_t colour = at(p);
                        // The own colour is already read, so the next test sees the neighbour;
                        // slice 0 facing negative asks for -1 and gets 0.
                        p[axis] += positive ? 1 : -1;
                        mask[v * width + u] = colour != 0 && at(p) == 0 ? colour : 0;
                    }
                // Grow each face along u, then along v while the whole run matches.
                for (int v = 0; v < height; ++v)
                    for (int u = 0; u < width;) {
                        const uint8_t colour = mask[v * width + u];
                        if (colour == 0) {
                            ++u;
                            continue;
                        }
                        int runU = 1;
                        while (u + runU < width && mask[v * width + u + runU] == colour) ++runU;
                        int runV = 1;
                        // The width stays fixed here: one differing cell in the next row ends the
                        // growth.
                        for (bool grows = true; grows && v + runV < height;) {
                            for (int k = 0; k < runU; ++k)
                                if (mask[(v + runV) * width + u + k] != colour) grows = false;
                            if (grows) ++runV;
                        }
                        // Zeroed faces cannot start or join a later rectangle.
                        for (int dv = 0; dv < runV; ++dv)
                            for (int k = 0; k < runU; ++k) mask[(v + dv) * width + u + k] = 0;
                        // Slice 4 spans 4 to 5, so its positive face lies at 5 and its negative
                        // one at 4.
                        quads.push_back(
                            {axis, positive, positive ? slice + 1 : slice, u, u + runU, v, v + runV, colour});
                        u += runU;
                    }
            }
        }
    }
    return quads;
}

// fuzz_vox_reader.cpp -- libFuzzer target for the .vox reader: any bytes are
// either a model whose every voxel lies inside its size, or a refusal with a
// message; never a crash, a hang or a read outside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/vox_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VoxModel model;
    std::string message;
    if (DecodeVox(data, size, model, message)) {
        if (model.sizeX < 1 || model.sizeY < 1 || model.sizeZ < 1) std::abort();
        for (const VoxVoxel& v : model.voxels) {
            if (v.x < 0 || v.y < 0 || v.z < 0 || v.x >= model.sizeX || v.y >= model.sizeY || v.z >= model.sizeZ)
                std::abort();
            if (v.index == 0) std::abort();
        }
    } else if (message.empty()) {
        std::abort();
    }
    return 0;
}

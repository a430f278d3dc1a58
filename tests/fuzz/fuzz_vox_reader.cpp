// fuzz_vox_reader.cpp -- libFuzzer target for the .vox reader: any bytes are
// either a scene whose every placed voxel lies inside its merged box, or a
// refusal with a message; never a crash, a hang or a read outside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/vox_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VoxScene scene;
    std::string message;
    if (DecodeVox(data, size, scene, message)) {
        if (scene.sizeX < 1 || scene.sizeY < 1 || scene.sizeZ < 1) std::abort();
        ForEachPlacedVoxel(scene, [&](int x, int y, int z, uint8_t index) {
            if (x < 0 || y < 0 || z < 0 || x >= scene.sizeX || y >= scene.sizeY || z >= scene.sizeZ || index == 0)
                std::abort();
        });
    } else if (message.empty()) {
        std::abort();
    }
    return 0;
}

// write_vox_seeds.cpp -- writes the seed corpus of fuzz_vox_import into a
// folder: files that once got past the .vox reader, and a few whole scenes,
// an animated one among them.
//
//   write_vox_seeds FOLDER
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/vox_bytes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_vox_seeds FOLDER\n");
        return 2;
    }
    using namespace vox_bytes;
    const std::string twoModels = Model(4, 4, 4, {{0, 0, 0, 1}, {3, 3, 3, 2}}) + Model(2, 2, 2, {{1, 1, 0, 3}});
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"lowest_translation.vox", LowestTranslation()},
        {"many_placements.vox", ManyPlacements()},
        {"one_model.vox", VoxFile(150, Model(8, 8, 28, {{0, 0, 0, 1}, {7, 7, 27, 25}}))},
        // An animation: keyframes on a shape (0, 2, 5) and on a transform
        // (4, none, 1).
        {"animated.vox",
         VoxFile(200,
                 twoModels + Model(2, 2, 2, {{0, 1, 0, 4}}) + Transform(0, 1, "0 0 0") + Group(1, {2, 4}) +
                     Transform(2, 3, "0 0 0") +
                     KeyedShape(3, {{1, {{"_f", "2"}}}, {0, {{"_f", "0"}}}, {2, {{"_f", "5"}}}}) +
                     KeyedTransform(
                         4, 5, {{{"_t", "4 0 2"}, {"_f", "4"}}, {{"_t", "-6 0 0"}}, {{"_f", "1"}, {"_t", "-4 0 0"}}}) +
                     Shape(5, 1))},
        {"scene.vox", VoxFile(200, twoModels + Transform(0, 1, "0 0 0") + Group(1, {2, 4}) + Transform(2, 3, "-5 2 1") +
                                       Shape(3, 0) + Transform(4, 5, "3 -1 0") + Shape(5, 1))},
    };
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(std::string(argv[1]) + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "write_vox_seeds: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}

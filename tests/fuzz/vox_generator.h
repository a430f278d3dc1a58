// vox_generator.h -- .vox files made and changed chunk by chunk for the
// fuzzer of qdrtool import: models, scene graphs (transforms, groups,
// shapes, with shared, missing and looping children), dictionaries and
// translations, keyframes on transforms and shapes (their numbers in order
// with gaps, out of order, repeated, missing, at the extremes), every integer
// often at one of its extremes.
//
// The generator knows the file's layout, never the reader's rules: what it
// makes is as often damaged as whole, so that the reader's checks, not the
// generator, decide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace vox_generator {

using Random = std::mt19937_64;

// A whole new file: a few models, maybe a palette, maybe a scene graph, and
// chunks of other kinds; at most about maxSize bytes.
std::string Generate(Random& random, size_t maxSize);

// The file in data, changed by one to three structural steps (a chunk
// inserted, removed, repeated, swapped, its words set to extremes, a
// translation or a dictionary replaced, a scene graph made anew, the sizes in
// a header falsified, the file cut short) or, when it is no .vox file at all,
// a new one. At most about maxSize bytes.
std::string Mutate(const uint8_t* data, size_t size, size_t maxSize, Random& random);

// The chunks of two files mixed, as a crossover of both.
std::string Cross(const uint8_t* a, size_t aSize, const uint8_t* b, size_t bSize, size_t maxSize, Random& random);

}  // namespace vox_generator

// trig_tables.h -- the preview's sine and cosine tables, whole degrees in fixed point.
#pragma once

#include <cstdint>

constexpr int TRIG_SCALE = 512;          // 9 fractional bits: 1.0 is 512
constexpr int TRIG_TABLE_ENTRIES = 360;  // indexed by whole degrees 0..359

// Entry i holds sin(i * pi / 180) * TRIG_SCALE (cosTable: cos), rounded to the
// nearest integer: sinTable[5] = 45, sinTable[45] = 362, cosTable[90] = 0.
// Filled once by BuildTrigTables during start-up and never changed afterwards;
// the preview renderer reads them through its parameter record.
extern int32_t sinTable[TRIG_TABLE_ENTRIES];
extern int32_t cosTable[TRIG_TABLE_ENTRIES];

// Fills both tables. The only floating point of the preview; called once at
// start-up (and by tests). Calling it again gives the same values.
void BuildTrigTables();

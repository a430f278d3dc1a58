// make_sample_objects.cpp -- writes the sample objects (house, tree, car, figure) into a directory.
//
// Run by the build: make_sample_objects DIRECTORY writes HOUSE.3MP, TREE.3MP,
// CAR.3MP and FIGURE.3MP there. Every object is built here from simple
// shapes, with 25 colours of its own (6-bit channels), inside its editable
// base (the extra stored column and row stay empty) and standing on the
// ground floor. Heights below count up from 0 at the ground (floor 27).
#include <cmath>
#include <cstdio>
#include <string>

#include "objfile/object_file.h"

namespace {

constexpr int GROUND = FLOOR_COUNT - 1;  // floor of height 0

Colour Rgb(int red, int green, int blue) {
    return Colour{static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red)};
}

void Begin(ObjectFile& object, int baseX, int baseY) {
    object = ObjectFile();
    object.baseX = baseX;
    object.baseY = baseY;
    // Unused colours default to a grey ramp, so every entry is a colour.
    for (int k = 0; k < COLOUR_COUNT; ++k) object.colours[k] = Rgb(k * 2 + 10, k * 2 + 10, k * 2 + 10);
}

// Sets one cube; anything outside the editable base or above the top floor
// is left out, so a shape may be drawn without clipping it first.
void Cube(ObjectFile& object, int x, int y, int height, int colour) {
    if (x < 0 || y < 0 || x >= object.baseX || y >= object.baseY || height < 0 || height > GROUND) return;
    object.cells[x][y][GROUND - height] = static_cast<uint8_t>(colour);
}

void Block(ObjectFile& object, int x1, int y1, int h1, int x2, int y2, int h2, int colour) {
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            for (int h = h1; h <= h2; ++h) Cube(object, x, y, h, colour);
}

// A small house: grass, hollow walls with a door and windows, a gable roof
// with overhang, and a chimney.
void House(ObjectFile& o) {
    Begin(o, 16, 14);
    o.colours[0] = Rgb(52, 46, 34);  // 1..4 wall plaster, light to dark
    o.colours[1] = Rgb(48, 42, 30);
    o.colours[2] = Rgb(44, 38, 27);
    o.colours[3] = Rgb(38, 32, 23);
    o.colours[4] = Rgb(50, 14, 10);  // 5..7 roof tiles
    o.colours[5] = Rgb(42, 11, 8);
    o.colours[6] = Rgb(34, 9, 7);
    o.colours[7] = Rgb(30, 18, 8);    // 8 door
    o.colours[8] = Rgb(22, 40, 58);   // 9 window glass
    o.colours[9] = Rgb(30, 30, 32);   // 10 chimney
    o.colours[10] = Rgb(14, 40, 12);  // 11, 12 grass
    o.colours[11] = Rgb(18, 46, 14);
    o.colours[12] = Rgb(40, 38, 34);  // 13 path stones
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 14; ++y) Cube(o, x, y, 0, 11 + (x * 3 + y * 5) % 2);
    Block(o, 7, 11, 0, 8, 13, 0, 13);  // the path to the door

    const int x1 = 2, x2 = 13, y1 = 2, y2 = 10;
    for (int h = 1; h <= 7; ++h) {
        const int wall = 1 + (h - 1) / 2;  // darker towards the top
        for (int x = x1; x <= x2; ++x) {
            Cube(o, x, y1, h, wall);
            Cube(o, x, y2, h, wall);
        }
        for (int y = y1; y <= y2; ++y) {
            Cube(o, x1, y, h, wall);
            Cube(o, x2, y, h, wall);
        }
    }
    Block(o, 7, y2, 1, 8, y2, 4, 8);  // door
    for (int x : {4, 11}) Block(o, x, y2, 3, x + 1, y2, 5, 9);
    for (int x : {4, 10}) Block(o, x, y1, 3, x + 1, y1, 5, 9);
    Block(o, x1, 5, 3, x1, 7, 5, 9);
    Block(o, x2, 5, 3, x2, 7, 5, 9);

    // Gable roof over y, one step in per floor, reaching one cube past the walls.
    for (int step = 0; y1 - 1 + step <= y2 + 1 - step; ++step) {
        const int h = 8 + step;
        const int low = y1 - 1 + step, high = y2 + 1 - step;
        Block(o, x1 - 1, low, h, x2 + 1, low, h, 5 + step % 3);
        Block(o, x1 - 1, high, h, x2 + 1, high, h, 5 + step % 3);
        // The gable ends close the triangle under the roof.
        Block(o, x1, low + 1, h, x1, high - 1, h, 4);
        Block(o, x2, low + 1, h, x2, high - 1, h, 4);
    }
    Block(o, 11, 4, 8, 11, 4, 15, 10);  // chimney through the roof
}

// A tree: roots, a trunk and a round crown shaded lighter towards the top.
void Tree(ObjectFile& o) {
    Begin(o, 12, 12);
    for (int k = 0; k < 4; ++k) o.colours[k] = Rgb(24 - 3 * k, 15 - 2 * k, 8 - k);     // 1..4 bark
    for (int k = 0; k < 8; ++k) o.colours[4 + k] = Rgb(8 + 2 * k, 22 + 4 * k, 6 + k);  // 5..12 leaves
    o.colours[12] = Rgb(56, 12, 12);                                                   // 13 apples
    o.colours[13] = Rgb(16, 36, 10);                                                   // 14 grass
    Block(o, 3, 3, 0, 8, 8, 0, 14);
    Block(o, 5, 5, 0, 6, 6, 8, 2);
    for (int h = 0; h <= 8; h += 2) Cube(o, 5 + (h / 2) % 2, 5, h, 3);  // bark texture
    Cube(o, 4, 5, 1, 4);
    Cube(o, 7, 6, 1, 4);
    Cube(o, 5, 4, 1, 4);
    Cube(o, 6, 7, 1, 4);

    const double cx = 5.5, cy = 5.5, ch = 13.0, radius = 5.2;
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 12; ++y)
            for (int h = 7; h <= 19; ++h) {
                const double dx = x - cx, dy = y - cy, dh = (h - ch) * 1.15;
                if (dx * dx + dy * dy + dh * dh > radius * radius) continue;
                int shade = 5 + (h - 7) * 7 / 12 + ((x + 2 * y + h) % 3 == 0 ? 1 : 0);
                if (shade > 12) shade = 12;
                Cube(o, x, y, h, shade);
            }
    const int apples[][3] = {{1, 5, 11}, {9, 3, 12}, {6, 10, 10}, {4, 1, 14}};
    for (const auto& apple : apples) Cube(o, apple[0], apple[1], apple[2], 13);
}

// A car, nose towards x: four wheels, a body with bumpers and lights, and a
// cabin with windows all round.
void Car(ObjectFile& o) {
    Begin(o, 20, 10);
    o.colours[0] = Rgb(54, 8, 6);  // 1..3 paint
    o.colours[1] = Rgb(46, 6, 5);
    o.colours[2] = Rgb(38, 5, 4);
    o.colours[3] = Rgb(8, 8, 9);     // 4 tyres
    o.colours[4] = Rgb(44, 44, 46);  // 5 hubs and bumpers
    o.colours[5] = Rgb(20, 36, 50);  // 6 glass
    o.colours[6] = Rgb(63, 60, 30);  // 7 headlights
    o.colours[7] = Rgb(63, 20, 10);  // 8 tail lights
    o.colours[8] = Rgb(16, 16, 18);  // 9 seats
    for (int wheelX : {3, 14})
        for (int y : {1, 8}) {
            Block(o, wheelX, y, 0, wheelX + 2, y, 2, 4);
            Cube(o, wheelX + 1, y, 1, 5);
        }
    Block(o, 2, 2, 1, 17, 7, 1, 3);   // floor pan
    Block(o, 2, 2, 2, 17, 7, 3, 1);   // body
    Block(o, 2, 2, 4, 5, 7, 4, 2);    // boot lid
    Block(o, 14, 2, 4, 17, 7, 4, 2);  // bonnet
    Block(o, 18, 2, 1, 18, 7, 1, 5);  // front bumper
    Block(o, 1, 2, 1, 1, 7, 1, 5);    // rear bumper
    Cube(o, 18, 2, 2, 7);
    Cube(o, 18, 7, 2, 7);
    Cube(o, 1, 2, 2, 8);
    Cube(o, 1, 7, 2, 8);
    // The cabin: pillars in paint, glass between them, seats inside.
    for (int h = 5; h <= 6; ++h) {
        for (int x = 6; x <= 13; ++x) {
            const int side = (x == 6 || x == 13 || x == 9) ? 1 : 6;
            Cube(o, x, 2, h, side);
            Cube(o, x, 7, h, side);
        }
        for (int y = 3; y <= 6; ++y) {
            Cube(o, 6, y, h, 6);
            Cube(o, 13, y, h, 6);
        }
    }
    Block(o, 6, 2, 7, 13, 7, 7, 1);   // roof
    Block(o, 8, 3, 4, 8, 6, 5, 9);    // front seats
    Block(o, 11, 3, 4, 11, 6, 5, 9);  // back seats
}

// A standing figure: shoes, legs, a torso with a belt, arms, a head with
// eyes and hair.
void Figure(ObjectFile& o) {
    Begin(o, 10, 8);
    o.colours[0] = Rgb(8, 6, 5);     // 1 shoes
    o.colours[1] = Rgb(10, 16, 36);  // 2, 3 trousers
    o.colours[2] = Rgb(8, 12, 30);
    o.colours[3] = Rgb(14, 40, 18);  // 4, 5 shirt
    o.colours[4] = Rgb(11, 33, 14);
    o.colours[5] = Rgb(24, 14, 6);   // 6 belt
    o.colours[6] = Rgb(58, 44, 34);  // 7, 8 skin
    o.colours[7] = Rgb(52, 38, 29);
    o.colours[8] = Rgb(30, 18, 8);    // 9 hair
    o.colours[9] = Rgb(4, 4, 12);     // 10 eyes
    o.colours[10] = Rgb(50, 18, 18);  // 11 mouth
    for (int legX : {3, 5}) {
        Block(o, legX, 3, 0, legX + 1, 5, 0, 1);  // shoes reach forward
        Block(o, legX, 3, 1, legX + 1, 4, 6, 2);
        Cube(o, legX, 3, 3, 3);  // knee crease
    }
    Block(o, 2, 3, 7, 7, 4, 7, 6);  // belt
    Block(o, 2, 3, 8, 7, 4, 12, 4);
    Block(o, 3, 4, 9, 6, 4, 11, 5);  // shirt shading at the back
    for (int armX : {1, 8}) {
        Block(o, armX, 3, 8, armX, 4, 12, 5);
        Block(o, armX, 3, 6, armX, 4, 7, 7);  // hands
    }
    Block(o, 4, 3, 13, 5, 4, 13, 8);  // neck
    Block(o, 3, 2, 14, 6, 5, 17, 7);  // head
    Cube(o, 4, 2, 16, 10);
    Cube(o, 5, 2, 16, 10);
    Block(o, 4, 2, 14, 5, 2, 14, 11);
    Block(o, 3, 2, 18, 6, 5, 18, 9);  // hair on top
    Block(o, 3, 5, 15, 6, 5, 17, 9);  // and at the back
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_objects DIRECTORY\n");
        return 2;
    }
    const std::string directory = argv[1];
    struct Sample {
        const char* name;
        void (*build)(ObjectFile&);
    };
    const Sample samples[] = {{"HOUSE.3MP", House}, {"TREE.3MP", Tree}, {"CAR.3MP", Car}, {"FIGURE.3MP", Figure}};
    static ObjectFile object;
    for (const Sample& sample : samples) {
        sample.build(object);
        const WriteOutcome outcome = SaveObjectFile(directory + "/" + sample.name, object);
        if (outcome.result != WriteResult::Written) {
            std::fprintf(stderr, "make_sample_objects: %s: %s\n", sample.name, outcome.message.c_str());
            return 1;
        }
    }
    return 0;
}

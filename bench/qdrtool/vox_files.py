#!/usr/bin/env python3
"""vox_files.py -- writes the .vox files that bench/qdrtool/import_memory.sh
imports: a small file that places one full 16 x 16 x 16 model 4,096 times
through two nested groups (many.vox, 24 KB), and one model of 30,015,488
voxels at one place (big.vox, 120 MB).

usage: vox_files.py FOLDER"""
import struct
import sys


def chunk(name, content, children=b""):
    return name + struct.pack("<II", len(content), len(children)) + content + children


def text(s):
    return struct.pack("<I", len(s)) + s


def transform(node, child, translation):
    frame = struct.pack("<I", 1) + text(b"_t") + text(translation)
    return chunk(b"nTRN", struct.pack("<I", node) + struct.pack("<I", 0) +
                 struct.pack("<iIiI", child, 0xFFFFFFFF, 0, 1) + frame)


def group(node, children):
    return chunk(b"nGRP", struct.pack("<II", node, 0) + struct.pack("<I", len(children)) +
                 b"".join(struct.pack("<I", c) for c in children))


def shape(node, model):
    return chunk(b"nSHP", struct.pack("<IIII", node, 0, 1, model) + struct.pack("<I", 0))


def vox_file(version, children):
    return b"VOX " + struct.pack("<I", version) + chunk(b"MAIN", b"", children)


def many_placements():
    voxels = bytes(b for x in range(16) for y in range(16) for z in range(16)
                   for b in (x, y, z, 1 + (x + y + z) % 20))
    model = chunk(b"SIZE", struct.pack("<III", 16, 16, 16)) + chunk(b"XYZI", struct.pack("<I", 4096) + voxels)
    graph = transform(0, 1, b"0 0 0") + group(1, [10 + k for k in range(64)])
    graph += b"".join(transform(10 + k, 2, b"0 0 0") for k in range(64))
    graph += group(2, [100 + k for k in range(64)])
    graph += b"".join(transform(100 + k, 3, b"0 0 0") for k in range(64))
    return vox_file(200, model + graph + shape(3, 0))


def one_big_model(count=458 * 65536):
    cell = bytearray(4 * count)
    index = bytes(1 + i % 200 for i in range(200))
    # x, y, z run through the 256 x 256 x 256 box; the index cycles 1..200.
    for i in range(0, count, 65536):
        n = 65536
        block = bytearray(4 * n)
        block[0::4] = bytes(range(256)) * (n // 256)
        block[1::4] = bytes(j for j in range(256) for _ in range(256))[:n]
        block[2::4] = bytes([(i >> 16) & 0xFF]) * n
        block[3::4] = (index * (n // 200 + 1))[:n]
        cell[4 * i:4 * (i + n)] = block
    xyzi = chunk(b"XYZI", struct.pack("<I", count) + bytes(cell))
    return vox_file(150, chunk(b"SIZE", struct.pack("<III", 256, 256, 256)) + xyzi)


if __name__ == "__main__":
    folder = sys.argv[1]
    with open(folder + "/many.vox", "wb") as out:
        out.write(many_placements())
    with open(folder + "/big.vox", "wb") as out:
        out.write(one_big_model())

"""pillow_palette.py read FILE | write FILE SPEC -- PNG images through Pillow,
a reader and writer of its own.

`read` prints FILE as one JSON object: {"mode": the mode Pillow opened it in,
"size": [width, height], "pixels": [[r, g, b, a], ...] row by row, converted
to RGBA}. `write` makes the image that SPEC (JSON) describes and saves it as a
PNG: {"mode": "RGB", "RGBA", "L", "LA", "I;16" or "P", "size": [w, h],
"pixels": one value or list a pixel as Pillow's putdata takes them, "palette":
[r, g, b, ...] for "P", "transparency": an index or value to pass on to the
PNG writer, "scale": N to blow every pixel up to N x N as Lospec does}.
"""
import json
import sys

from PIL import Image


def main():
    command, path = sys.argv[1], sys.argv[2]
    if command == "read":
        with Image.open(path) as image:
            mode, size = image.mode, image.size
            pixels = [list(p) for p in image.convert("RGBA").getdata()]
        print(json.dumps({"mode": mode, "size": list(size), "pixels": pixels}))
        return 0
    if command == "write":
        spec = json.loads(sys.argv[3])
        image = Image.new(spec["mode"], tuple(spec["size"]))
        image.putdata([tuple(p) if isinstance(p, list) else p for p in spec["pixels"]])
        if "palette" in spec:
            image.putpalette(spec["palette"])
        scale = spec.get("scale", 1)
        if scale > 1:
            image = image.resize((image.width * scale, image.height * scale), Image.NEAREST)
        options = {"transparency": spec["transparency"]} if "transparency" in spec else {}
        image.save(path, "PNG", **options)
        return 0
    print("usage: pillow_palette.py read FILE | write FILE SPEC", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())

// sprite_sheet.cpp -- the pipeline's steps in order, the size cap checked
// before each thing drawn.
#include "sprites/sprite_sheet.h"

#include "sprites/shaded_camera.h"
#include "sprites/sheet_images.h"

namespace {

// The one check of the size cap: an image of width x height pixels, named
// what ("sheet", "frame", "sheet's frames").
void CheckImageSize(uint64_t width, uint64_t height, const std::string& what) {
    if (width * height <= IMAGE_PIXEL_LIMIT) return;
    throw SheetError(SheetError::Cause::TooLarge, SheetError::Image::Colours,
                     "the " + what + " would be " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels (" + std::to_string((width * height + 999999) / 1000000) + " megapixels); a " + what +
                         " may have at most 64 megapixels");
}

void CheckSheetSize(const SheetRequest& request, const std::vector<GridCell>& cells, const FrameBox& box) {
    const SheetSize size = GridSize(cells, box.width * request.scale, box.height * request.scale, request.padding);
    CheckImageSize(size.width, size.height, request.what);
}

std::vector<uint8_t> Encoded(bool done, std::vector<uint8_t>& bytes, const std::string& message,
                             SheetError::Image image) {
    if (!done) throw SheetError(SheetError::Cause::Encoding, image, message);
    return std::move(bytes);
}

}  // namespace

SpriteSheet MakeSpriteSheet(const SheetRequest& request) {
    // Every frame is held at once before the crop is known: they are bounded
    // as a sheet of one row would be. Without a crop the sheet's own size is
    // known too, and both are checked before anything is drawn.
    const FrameSize size = SpriteFrameSize(request.views, request.look);
    const std::vector<GridCell> cells = SheetCells(request);
    const uint64_t frameCount = request.views.size();
    if (frameCount > 1) CheckImageSize(frameCount * size.width, size.height, request.what + "'s frames");
    if (!request.crop) CheckSheetSize(request, cells, FrameBox{0, 0, size.width, size.height});

    // An indexed sheet of shaded frames keeps what each pixel shows, for
    // its one palette.
    SpriteLook look = request.look;
    look.sources = request.indexed && look.Shaded();
    const SpriteFrames frames = DrawSpriteFrames(request.views, look, request.crop);
    CheckSheetSize(request, cells, frames.box);
    SpriteSheet sheet;
    sheet.size = frames.size;
    sheet.box = frames.box;
    sheet.layout = GridLayout(cells, frames.box, request.scale, request.padding);

    std::string message;
    std::vector<uint8_t> bytes;
    if (request.indexed) {
        IndexedImage image;
        size_t shades = 0;
        if (!DrawIndexedSheet(frames, sheet.layout, image, shades))
            throw SheetError(SheetError::Cause::TooManyColours, SheetError::Image::Colours,
                             "the " + request.what + " shows " + std::to_string(shades) +
                                 " shades, more than the 255 of an indexed PNG (" +
                                 (frameCount > 1 ? "fewer directions, " : "") + "--ao-levels 2 or --ao 0 make fewer)");
        sheet.colours = Encoded(EncodeIndexedPng(image, bytes, message), bytes, message, SheetError::Image::Colours);
    } else {
        sheet.colours =
            Encoded(EncodeRgbaPng(DrawColourSheet(frames, sheet.layout), bytes, message, request.compression), bytes,
                    message, SheetError::Image::Colours);
    }
    if (request.look.Shaded() && request.look.normals)
        sheet.normals =
            Encoded(EncodeRgbaPng(DrawNormalSheet(frames, sheet.layout), bytes, message, request.compression), bytes,
                    message, SheetError::Image::Normals);
    if (request.look.Shaded() && request.look.depths) {
        Grey16Image depths = DrawDepthSheet(frames, sheet.layout);
        const bool done = request.look.depthsRg8
                              ? EncodeDepthRg8Png(depths, bytes, message, request.compression)
                              : EncodeGrey16Png(std::move(depths), bytes, message, request.compression);
        sheet.depths = Encoded(done, bytes, message, SheetError::Image::Depths);
    }
    if (request.look.Shaded() && request.look.shadow)
        sheet.shadow =
            Encoded(EncodeRgbaPng(DrawShadowSheet(frames, sheet.layout), bytes, message, request.compression), bytes,
                    message, SheetError::Image::Shadow);
    return sheet;
}

uint64_t SpriteSheetMemory(const SheetRequest& request, const FrameSize& size) {
    const uint64_t frameCount = request.views.size();
    const uint64_t framePixels = frameCount * static_cast<uint64_t>(size.width) * static_cast<uint64_t>(size.height);
    if (frameCount > 1 && framePixels > IMAGE_PIXEL_LIMIT) return 0;
    const SheetSize whole =
        GridSize(SheetCells(request), size.width * request.scale, size.height * request.scale, request.padding);
    uint64_t pixels = whole.width * whole.height;
    if (pixels > IMAGE_PIXEL_LIMIT) {
        if (!request.crop) return 0;
        pixels = IMAGE_PIXEL_LIMIT;  // the most a crop lets through
    }
    const SpriteLook& look = request.look;
    const bool shaded = look.Shaded();
    const bool normals = shaded && look.normals, depths = shaded && look.depths, shadow = shaded && look.shadow;
    const bool sources = shaded && request.indexed;
    // A frame: its colours (RGBA), its normals (RGBA), depths (16 bits),
    // shadow (8 bits) and sources (16 bits) when asked for or needed, or in
    // the classic style its palette entries. While one is drawn, the depths
    // its lines are found from, its naming colours (RGBA) and the lines'
    // masks.
    const uint64_t frameBytes =
        4 + (normals ? 4 : 0) + (depths ? 2 : 0) + (shadow ? 1 : 0) + (sources ? 2 : 0) + (shaded ? 0 : 1);
    const uint64_t drawing = static_cast<uint64_t>(size.width) * static_cast<uint64_t>(size.height) *
                             ((shaded && look.DrawsDepths() ? 4 : 0) + (sources ? 4 : 0));
    // One image at a time: RGBA, or 16-bit depths and their bytes in PNG
    // order; an indexed sheet of shaded frames is drawn in RGBA first, with
    // its sources, and a shadow sheet from its alphas.
    const uint64_t image =
        4 * pixels + (request.indexed ? pixels : 0) + (sources ? 2 * pixels : 0) + (shadow ? pixels : 0);
    const uint64_t encoded = pixels * (4 + (normals ? 4 : 0) + (depths ? 2 : 0) + (shadow ? 4 : 0)) / 4;
    return framePixels * frameBytes + drawing + image + encoded;
}

std::vector<GridCell> SheetCells(const SheetRequest& request) {
    return request.cells.empty() ? RowByRow(request.views.size(), request.columns) : request.cells;
}

SheetDescription DescribeSheet(const SpriteSheet& sheet, const SheetRequest& request) {
    SheetDescription description;
    description.width = sheet.layout.width;
    description.height = sheet.layout.height;
    description.scale = request.scale;
    const int scale = request.scale;
    for (const PlacedFrame& placed : sheet.layout.placed) {
        SheetFrame frame;
        frame.filename = std::to_string(placed.frame);
        frame.frame = {placed.x, placed.y, placed.box.width * scale, placed.box.height * scale};
        frame.trimmed = request.crop;
        frame.spriteSourceSize = {placed.box.left * scale, placed.box.top * scale, placed.box.width * scale,
                                  placed.box.height * scale};
        frame.sourceWidth = sheet.size.width * scale;
        frame.sourceHeight = sheet.size.height * scale;
        const double angle = request.views[placed.frame].angle;
        frame.angle = angle;
        if (!request.look.Shaded() && ClassicAngle(angle) != angle) frame.drawnAngle = ClassicAngle(angle);
        frame.pivot = {(sheet.size.pivotX - placed.box.left) * scale, (sheet.size.pivotY - placed.box.top) * scale};
        if (request.look.Shaded()) {
            const ObjectModel* object = request.views[placed.frame].object;
            frame.pivotDepth = object != nullptr ? PivotDepth(object->baseX, object->baseY) : -1;
        }
        if (placed.frame < request.roles.size()) {
            const FrameRole& role = request.roles[placed.frame];
            frame.animation = role.animation;
            frame.direction = role.direction;
            frame.animationFrame = role.frame;
            frame.durationMs = role.durationMs;
            const int index = static_cast<int>(description.frames.size());
            if (description.tags.empty() || description.frames.back().animation != role.animation ||
                description.frames.back().direction != role.direction)
                description.tags.push_back({role.animation + "_" + std::to_string(role.direction), index, index});
            description.tags.back().to = index;
        }
        description.frames.push_back(frame);
    }
    return description;
}

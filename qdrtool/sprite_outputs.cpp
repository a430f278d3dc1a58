// sprite_outputs.cpp -- the files of render and sheet around the pipeline.
#include "qdrtool/sprite_outputs.h"

#include "common/ascii.h"
#include "objfile/host_path.h"
#include "qdrtool/command_line.h"
#include "qdrtool/standard_streams.h"

// Turns one input and its options into a sheet request, and the finished sheet into named files in
// memory. One ordering holds it together: the main files, then the normal map, the depths and the
// shadow, each only if asked for, then the engine files. SpriteOutputPaths lays the names out so,
// and MakeSheetOf and AddMapFiles count from firstMap in the same order to find a map's name. A
// change to that order has to be made in all of them and in StyleOptions.
std::vector<std::string> SpriteOutputPaths(const std::vector<std::string>& first, const StyleOptions& look,
                                           const std::string& verbName, const std::string& clash,
                                           const std::vector<std::string>& last) {
    std::vector<std::string> paths = first;
    // The maps take their default names from the first path, so `first` must not be empty.
    for (const std::string& map : look.MapPaths(first.front())) paths.push_back(map);
    paths.insert(paths.end(), last.begin(), last.end());
    // Each path is compared with all those before it, and the later one is blamed.
    for (size_t a = 1; a < paths.size(); ++a)
        for (size_t b = 0; b < a; ++b)
            // Two files to standard output are refused as such by the run.
            if (!IsStandardStream(paths[a]) &&
                SameIgnoringAsciiCase(HostPathForCreating(paths[a]), HostPathForCreating(paths[b])))
                throw InputError(paths[a], a == 1 && !clash.empty() ? clash
                                                                    : "two of the " + verbName +
                                                                          "'s files would have this name: give "
                                                                          "each its own");
    return paths;
}

SheetRequest SpriteRequest(const InputObject* input, const std::vector<double>& angles, const StyleOptions& look) {
    SheetRequest request;
    // The views point at the object and palette inside *input, so the input must outlive the
    // request.
    for (double angle : angles)
        request.views.push_back(input != nullptr ? SpriteView{input->object.get(), &input->palette, angle}
                                                 : SpriteView{nullptr, nullptr, angle});
    request.look = look.Look();
    request.scale = look.scale;
    request.crop = look.crop;
    return request;
}

uint64_t SpriteMemoryEstimate(const std::string& input, const SheetRequest& request) {
    int baseX = MAX_BASE, baseY = MAX_BASE;  // a classic frame's size does not depend on the base
    // Only the shaded look reads the file: the test stops early for classic, which goes on with
    // the largest base.
    if (request.look.Shaded() && !PeekObjectBase(input, baseX, baseY)) return SMALL_JOB_MEMORY;
    return SMALL_JOB_MEMORY + SpriteSheetMemory(request, SpriteFrameSizeOfBase(baseX, baseY, request.look));
}

SpriteSheet MakeSheetOf(const SheetRequest& request, const std::string& in, const std::vector<std::string>& outputs,
                        size_t firstMap) {
    try {
        return MakeSpriteSheet(request);
    } catch (const SheetError& error) {
        switch (error.cause) {
            case SheetError::Cause::TooManyColours:
                throw InputError(in, error.what());
            case SheetError::Cause::TooLarge:
                throw InputError(outputs[0], error.what());
            case SheetError::Cause::Encoding:
                break;
        }
        // The maps come in the order of StyleOptions::MapPaths.
        size_t file = 0;
        // With all three maps and firstMap 2, the normals are file 2, the depths 3 and the shadow
        // 2 + 1 + 1 = 4. With the shadow alone it is file 2. The colours stay at file 0.
        if (error.image != SheetError::Image::Colours) file = firstMap;
        if (error.image == SheetError::Image::Depths && request.look.normals) ++file;
        if (error.image == SheetError::Image::Shadow)
            file += (request.look.normals ? 1 : 0) + (request.look.depths ? 1 : 0);
        throw InputError(outputs[file], error.what());
    }
}

void AddMapFiles(SpriteSheet& sheet, const std::vector<std::string>& outputs, size_t firstMap,
                 const std::string& frames, VerbResult& result) {
    // The index moves on only past a map the sheet holds, so the names stay in step. The bytes are
    // moved out of the sheet.
    size_t next = firstMap;
    if (!sheet.normals.empty())
        result.files.push_back({{outputs[next++], std::move(sheet.normals)}, "the normal map of " + frames});
    if (!sheet.depths.empty())
        result.files.push_back({{outputs[next++], std::move(sheet.depths)}, "the 16-bit depths of " + frames});
    if (!sheet.shadow.empty())
        result.files.push_back({{outputs[next], std::move(sheet.shadow)}, "the shadow of " + frames});
}

std::vector<std::string> SpriteExtensions(const VerbJob& job, const StyleOptions& look) {
    // The qualified call skips virtual dispatch; an override of Extensions that calls this
    // function would otherwise call itself without end.
    std::vector<std::string> extensions = job.VerbJob::Extensions();
    for (const std::string& map : look.MapExtensions()) extensions.push_back(map);
    return extensions;
}

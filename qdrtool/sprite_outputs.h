// sprite_outputs.h -- what render and sheet share around the sprite
// pipeline: the files they write of one input, the request made of their
// options, and the pipeline's sheet turned into those files.
#pragma once

#include <string>
#include <vector>

#include "qdrtool/object_input.h"
#include "qdrtool/style_options.h"
#include "qdrtool/verbs.h"
#include "sprites/sprite_sheet.h"

// The files of one input outside a folder run: `first` (the PNG, and the
// sheet's JSON after it), then the maps (StyleOptions::MapPaths), then
// `last` (the engine files). Throws InputError when two of them would be one
// file: `clash` says so for the one at index 1, the others get "two of the
// VERB's files would have this name".
std::vector<std::string> SpriteOutputPaths(const std::vector<std::string>& first, const StyleOptions& look,
                                           const std::string& verbName, const std::string& clash,
                                           const std::vector<std::string>& last = {});

// A request for the views of the input in the look and at the scale and
// crop of the options, the other fields as SheetRequest's defaults. Without
// an input (nullptr), views of no object, for SpriteMemoryEstimate.
SheetRequest SpriteRequest(const InputObject* input, const std::vector<double>& angles, const StyleOptions& look);

// VerbJob::MemoryEstimate of render and sheet: what the request's sheet
// takes of the object in `input` (SpriteSheetMemory, its views only
// counted), from the base read off the object's file (PeekObjectBase), and
// SMALL_JOB_MEMORY for the object itself; that alone when the file cannot
// tell or the sheet is refused before anything is drawn.
uint64_t SpriteMemoryEstimate(const std::string& input, const SheetRequest& request);

// Runs the pipeline, turning its refusals into InputErrors: a size or
// encoding refusal names the file, too many colours for an indexed image
// the input.
SpriteSheet MakeSheetOf(const SheetRequest& request, const std::string& in, const std::vector<std::string>& outputs,
                        size_t firstMap);

// The maps' files of the sheet, from outputs[firstMap] on, with their result
// lines: "the normal map of " + frames, "the 16-bit depths of " + frames,
// "the shadow of " + frames.
void AddMapFiles(SpriteSheet& sheet, const std::vector<std::string>& outputs, size_t firstMap,
                 const std::string& frames, VerbResult& result);

// The extensions of render's and sheet's files in a folder run: the verb's
// own, then the maps' (StyleOptions::MapExtensions).
std::vector<std::string> SpriteExtensions(const VerbJob& job, const StyleOptions& look);

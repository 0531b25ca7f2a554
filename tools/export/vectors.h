// The window's pictures as vector files: SVG (written by the core, scene/svg.h) and the handout
// PDF (through cairo, native builds only). Both draw the scenes the sharp pictures are drawn from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/scene.h"
#include "tools/export/handout.h"

namespace ferrodyn {

class TForm1;

// How much finer than the window's the vector files trace the field lines: smooth when zoomed
// in four times, at some four times the size.
inline constexpr double kVectorResolution = 4;

// Writes PictureFiles(".svg") into Folder: the five pictures of png as SVG documents, each with
// its words where Words says and its caption as its title, all five complete on disk before the
// first is renamed into place. Throws EExportError.
void WriteSvgs(const TForm1& Form, const std::string& Folder, bool Words = true);

// Writes the handout (tools/export/handout.h) to File ("-": standard output). Throws
// EExportError.
void WritePdf(const TForm1& Form, const std::string& File, const THandout& Handout = {});

}  // namespace ferrodyn

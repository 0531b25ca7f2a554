// The program's icon, made from the window's own picture: the machine's disc in the
// cross-section, on a clear ground, scaled down to the size a desktop asks for.
#pragma once

#include <string>

#include "state/arguments.h"  // kMinIconSize, kMaxIconSize
#include "tools/export/pictures.h"

namespace ferrodyn {

class TForm1;

// The icon of Size x Size pixels (kMinIconSize to kMaxIconSize) of Form's cross-section: the
// square of 2R + 1 pixels about the section's centre, R the stator's outer radius, whose
// pixels within R of the centre are kept and the others made clear, scaled by area averaging.
// Each icon pixel covers Side / Size square pixels along each axis; its alpha is the covered
// share of kept pixels and its colour their mean, each weighted by the part covered. At
// kMaxIconSize the icon is the square itself.
[[nodiscard]] TRgbaPicture SectionIcon(TForm1& Form, int Size);

// Writes SectionIcon(Form, Size) to File as an RGBA PNG that appears only when complete.
// Throws EExportError.
void WriteIcon(TForm1& Form, int Size, const std::string& File);

}  // namespace ferrodyn

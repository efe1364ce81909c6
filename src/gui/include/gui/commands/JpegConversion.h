// Turns the report's diagram picture from the BMP it was saved as into the
// JPEG that the report document names.
#pragma once

#include <QString>

class QWidget;

namespace zelkor {

class FolderHandle;
class Interaction;

// Title of the conversion's message boxes, English whatever the interface
// language, as are their texts.
inline constexpr char kConversionErrorTitle[] = "Error encountered!";

// Converts the BMP `bitmapName` in `folder` into a JPEG `jpegName` there
// with `quality` (0 to 100). The BMP is read through the folder's handle and
// never through a link. A BMP that cannot be read ("Cannot find file"), that
// is too large to hold in memory ("Not enough memory") or whose pixels
// cannot be loaded ("Cannot load file") shows that message over `parent`,
// through `interaction`, and writes nothing. A 1-bit picture is widened to
// 8 bits and one of 16 bits or more becomes 24-bit colour before it is
// encoded. Whatever stands at `jpegName` is replaced by a new file, never
// written through. True when the JPEG was written.
bool ConvertBitmapToJpeg(Interaction& interaction, QWidget* parent, const FolderHandle& folder,
                         const QString& bitmapName, const QString& jpegName, int quality);

}  // namespace zelkor

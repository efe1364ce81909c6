// The colours of the windows' design that more than one window or picture
// uses. Change them here only.
#pragma once

#include <QColor>

namespace zelkor {

// Background of the input panel, of the table editor and of the pictures
// drawn on them.
inline const QColor kPanelColour(207, 232, 255);
// Captions of the picture buttons.
inline const QColor kButtonCaptionColour(64, 64, 128);

}  // namespace zelkor

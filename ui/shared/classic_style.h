#pragma once

class QStyle;

namespace polvenka::ui {

// Qt's "Windows" style, the flat faces and 2-pixel sunken edges the windows were designed with:
// faces in their palette colour, entry boxes with the same sunken edge as the result labels, and
// disabled text drawn like enabled text, so that a window disabled under its dialog keeps its look.
QStyle* createClassicStyle();

}  // namespace polvenka::ui

#pragma once

class QFont;
class QLabel;
class QLineEdit;

namespace polvenka::ui {

// A one-line field draws its whole text: it keeps the given font while the text fits, else takes
// the largest size, in quarter points, at which the text fits. Nothing is elided or scrolled away.
void fitFont(QLabel* label, const QFont& font);
void fitFont(QLineEdit* box, const QFont& font);

// Fits the box's font now and on every change of its text.
void keepFontFitted(QLineEdit* box, const QFont& font);

}  // namespace polvenka::ui

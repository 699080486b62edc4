#include "ui/main_window/fit_text.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <cmath>

namespace polvenka::ui {

namespace {

constexpr qreal kStep = 0.25;     // points
constexpr qreal kSmallest = 4.0;  // points: below it the field is left to its own clipping
constexpr qreal kInkSlack = 1.0;  // pixels that smoothing may add around a glyph's outline
// QLineEdit keeps this many pixels between its contents rectangle and its text, and one more
// beyond the text for the caret; text whose rounded width leaves no room for the caret scrolls.
constexpr int kLineEditMargin = 2;
constexpr int kCaretWidth = 1;

// Where a right-aligned text may lie: its advance ends at an edge that has `left` pixels of room
// before it and `right` after it, up to the inside of the field's border; `advance` more pixels
// would make the field scroll or cut the text.
struct Room {
    qreal left;
    qreal right;
    qreal advance;
};

bool fits(const QFontMetricsF& metrics, const QString& text, const Room& room) {
    const qreal advance = metrics.horizontalAdvance(text);
    const QRectF ink = metrics.boundingRect(text);
    return advance <= room.advance && advance - ink.left() + kInkSlack <= room.left &&
           ink.right() - advance + kInkSlack <= room.right;
}

QFont fitted(const QFont& base, const QString& text, const QPaintDevice* device, const Room& room) {
    if (text.isEmpty() || fits(QFontMetricsF(base, device), text, room)) return base;
    // Start from the size that the proportion suggests, a little above it, and step down:
    // hinting makes widths grow a little unevenly with the size.
    const qreal width = QFontMetricsF(base, device).horizontalAdvance(text);
    const qreal guess = base.pointSizeF() * room.advance / std::max(width, 1.0);
    qreal size = std::min(base.pointSizeF() - kStep, std::floor(guess / kStep) * kStep + kStep);
    QFont font = base;
    for (; size > kSmallest; size -= kStep) {
        font.setPointSizeF(size);
        if (fits(QFontMetricsF(font, device), text, room)) return font;
    }
    font.setPointSizeF(kSmallest);
    return font;
}

template <typename Field>
void apply(Field* field, const QFont& font) {
    if (field->font() != font) field->setFont(font);
}

}  // namespace

void fitFont(QLabel* label, const QFont& font) {
    // A framed label keeps an indent inside its frame on the aligned side.
    const QRect contents = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    const int indent = label->indent() >= 0  ? label->indent()
                       : label->frameWidth() ? QFontMetrics(font).horizontalAdvance(u'x') / 2
                                             : 0;
    const Room room{qreal(contents.width() - indent), qreal(indent),
                    qreal(contents.width() - indent)};
    apply(label, fitted(font, label->text(), label, room));
}

namespace {

Room lineEditRoom(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                               .marginsRemoved(box->textMargins());
    const int line = contents.width() - 2 * kLineEditMargin;
    return {qreal(line - kCaretWidth + kLineEditMargin), qreal(kCaretWidth + kLineEditMargin),
            line - kCaretWidth - 0.5};
}

}  // namespace

void fitFont(QLineEdit* box, const QFont& font) {
    apply(box, fitted(font, box->text(), box, lineEditRoom(box)));
}

void keepFontFitted(QLineEdit* box, const QFont& font) {
    // Worked out once for every keystroke to come: the box keeps its size, and nearly every
    // text fits at the full size.
    const Room room = lineEditRoom(box);
    const QFontMetricsF full(font, box);
    const auto fit = [box, font, room, full] {
        const QString text = box->text();
        apply(box, fits(full, text, room) ? font : fitted(font, text, box, room));
    };
    fit();
    QObject::connect(box, &QLineEdit::textChanged, box, fit);
}

}  // namespace polvenka::ui

#include "ui/shared/twips.h"

#include <QFrame>

namespace polvenka::ui {

void place(QWidget* child, const TwipRect& rect) {
    QRect r = rect.toPixels();
    if (const auto* frame = qobject_cast<const QFrame*>(child->parentWidget()))
        r.translate(frame->contentsRect().topLeft());
    child->setGeometry(r);
}

}  // namespace polvenka::ui

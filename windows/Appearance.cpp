#include "Appearance.h"

#include <QLabel>

namespace kvento {

QFont WindowFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    // A little narrow, so that each caption keeps within the place the window gives it.
    font.setStretch(QFont::SemiCondensed);
    return font;
}

QFont GridFont() {
    QFont font = WindowFont();
    font.setPixelSize(12);
    return font;
}

void SetUpLabel(QLabel& label, const QString& objectName, const QString& text, int left, int top) {
    label.setObjectName(objectName);
    label.setTextFormat(Qt::PlainText);
    label.setText(text);
    label.setAccessibleName(text);
    label.setAutoFillBackground(true);
    label.move(left, top);
    label.adjustSize();
}

}  // namespace kvento

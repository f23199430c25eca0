// SPDX-License-Identifier: GPL-3.0-or-later
#include "CGauge.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

TCGauge::TCGauge(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the ground before a paint, so paintEvent has to cover every pixel
    // itself, which the frame and the inner fill do.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

int TCGauge::PercentDone() const {
    const std::int64_t range = std::int64_t{maxValue_} - minValue_;
    if (range == 0) return 0;
    // In 64 bits, since a wide range times 100 would overflow an int. The division drops the
    // fraction: 2 of 3 gives 66.
    return static_cast<int>(std::int64_t{100} * (std::int64_t{progress_} - minValue_) / range);
}

void TCGauge::SetProgress(int value) {
    // Taken before progress_ changes, as the redraw depends on comparing the two percentages.
    const int oldPercent = PercentDone();
    progress_ = std::clamp(value, minValue_, maxValue_);
    RedrawIfPercentChanged(oldPercent);
}

void TCGauge::SetMaxValue(int value) {
    if (value == 0 || value == maxValue_) return;
    // Refused before anything is stored, so the gauge stays as it was. It also keeps the minimum
    // from exceeding the maximum, which std::clamp in SetProgress requires.
    if (value < minValue_)
        throw EInvalidOperation("Value must be between " + std::to_string(minValue_ + 1) + " and " +
                                std::to_string(std::numeric_limits<int>::max()));
    maxValue_ = value;
    progress_ = std::min(progress_, maxValue_);
    repaint();
}

void TCGauge::SetForeColor(const QColor& color) {
    foreColor_ = color;
    update();
}

// At once, not through the event loop: a solve holds the loop until it ends.
void TCGauge::RedrawIfPercentChanged(int oldPercent) {
    if (PercentDone() != oldPercent) repaint();
}

void TCGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect();
    painter.setPen(Qt::black);
    // A 1-pixel pen draws one pixel beyond the rectangle's width and height, hence the -1.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    const QRect inner = frame.adjusted(1, 1, -1, -1);
    painter.fillRect(inner, backColor_);

    const int percent = PercentDone();
    const QRect bar(inner.left(), inner.top(), percent * inner.width() / 100, inner.height());
    painter.fillRect(bar, foreColor_);

    // The text is drawn twice, each time clipped to one ground, in that ground's inverse.
    const QString text = QString::number(percent) + QLatin1Char('%');
    const auto inverse = [](const QColor& c) { return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue()); };
    painter.setFont(font());
    painter.setClipRect(bar);
    painter.setPen(inverse(foreColor_));
    painter.drawText(inner, Qt::AlignCenter, text);
    // Starts where the bar's clip ends. At 0 % the bar is empty and this covers the whole inside;
    // both texts are centred in the same rectangle, so their halves meet.
    painter.setClipRect(QRect(bar.right() + 1, inner.top(), inner.right() - bar.right(), inner.height()));
    painter.setPen(inverse(backColor_));
    painter.drawText(inner, Qt::AlignCenter, text);
}

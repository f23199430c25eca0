// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The progress gauge of a solve: a horizontal bar on a white ground in a 1-pixel frame,
// with its percentage centred over it in the inverse of the colours beneath.

#include <QColor>
#include <QWidget>

#include "Errors.h"

// A value the gauge refuses.
class EInvalidOperation : public kvento::Exception {
    using Exception::Exception;
};

class TCGauge : public QWidget {
    Q_OBJECT

public:
    explicit TCGauge(QWidget* parent = nullptr);

    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    int Progress() const { return progress_; }
    QColor ForeColor() const { return foreColor_; }
    QColor BackColor() const { return backColor_; }

    // Kept within MinValue..MaxValue; redrawn at once when the percentage changes.
    void SetProgress(int value);
    // 0 leaves the maximum as it is; a value below MinValue is refused with
    // EInvalidOperation; a larger Progress is lowered to the new maximum.
    void SetMaxValue(int value);
    void SetForeColor(const QColor& color);

    // The integer part of 100 (Progress - MinValue) / (MaxValue - MinValue); 0 when
    // the two ends are equal.
    int PercentDone() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void RedrawIfPercentChanged(int oldPercent);

    int minValue_ = 0;
    int maxValue_ = 100;
    int progress_ = 0;
    QColor foreColor_ = Qt::black;
    QColor backColor_ = Qt::white;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepsPages.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "Appearance.h"
#include "DocumentProgress.h"
#include "Errors.h"

namespace kvento {
namespace {

// Lays the document's sections out on pages and paints them, stopping where a page is full and
// going on from there at the next call. PaintStepsPages starts the pages and calls PaintPage for
// each; PaintPage takes a section through its matrix phase, then its lines phase, and loads the
// next. A matrix wider than the page is split into bands of columns, and a row or line too tall
// for the page is cut between text lines. The place reached is kept in members such as bandStart_,
// row_, rowLinesDone_, line_ and lineLinesDone_, so the painting methods must leave them exact
// when they return.
QFont DocumentFont(double points, QPaintDevice& device, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    // Laid out as printed, not as on the screen.
    font.setHintingPreference(QFont::PreferNoHinting);
    return QFont(font, &device);
}

// A layout without lines counts as one, so that an empty text still takes up height.
int LineCount(const QTextLayout& layout) { return std::max(1, layout.lineCount()); }

}  // namespace

// Sizes are worked out in the device's units, with scale_ as the number of units in a point. At
// least one column goes on a page, however narrow the area, so that a band always moves forward.
// If, say, the area were 500 units wide, the row header 40 and a column 90, 460 / 90 would give 5
// columns.
StepsPages::StepsPages(const StepsDocumentContent& content, QPaintDevice& device, const QRectF& area)
    : content_(content),
      device_(device),
      area_(area),
      scale_(device.logicalDpiY() / 72.0),
      cellFont_(DocumentFont(kCellPoints, device)),
      lineFont_(DocumentFont(kLinePoints, device)),
      captionFont_(DocumentFont(kCaptionPoints, device, true)),
      cellMetrics_(cellFont_, &device),
      cellLine_(Points(kCellPoints * kLineSpacing)),
      lineLine_(Points(kLinePoints * kLineSpacing)),
      columnsPerPage_(std::max(1, static_cast<int>((area.width() - Points(kHeaderWidth)) / Points(kColumnWidth)))) {
    cellAscent_ = cellMetrics_.ascent();
    LoadSection(0);
}

int StepsPages::Cell::Lines() const { return layout != nullptr ? LineCount(*layout) : 1; }

StepsPages::~StepsPages() = default;

void StepsPages::LoadSection(int index) {
    section_ = index;
    // Past the last section current_ keeps its old content; PaintPage tests AtEnd before using it.
    if (AtEnd()) return;
    current_ = content_.Section(index);
    phase_ = current_.step >= 0 && content_.N() >= 1 ? Phase::Matrix : Phase::Lines;
    sectionStarted_ = false;
    bandStart_ = 1;
    row_ = 1;
    rowLinesDone_ = 0;
    rowLaidOut_ = 0;
    line_ = 0;
    lineLinesDone_ = 0;
}

void StepsPages::NextSection() { LoadSection(section_ + 1); }

std::unique_ptr<QTextLayout> StepsPages::LayOut(const QString& text, const QFont& font, double width) const {
    auto layout = std::make_unique<QTextLayout>(text, font, &device_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) line.setLineWidth(width);
    layout->endLayout();
    return layout;
}

void StepsPages::LayOutRow(std::int32_t row) {
    // A row cut by the page's end is asked for again on the next page and keeps its layouts. The
    // test knows only the row number, so a change of section or band must set rowLaidOut_ to 0.
    if (rowLaidOut_ == row) return;
    rowCells_.clear();
    const std::int32_t last = std::min(bandStart_ + columnsPerPage_ - 1, content_.N() + 1);
    const double width = Points(kColumnWidth - 2 * kPadding);
    for (std::int32_t c = bandStart_; c <= last; ++c) {
        Cell cell{content_.CellText(current_.step, c, row), nullptr};
        // A text that fits its column gets no layout and is painted directly, which spares the
        // work of laying it out.
        if (cellMetrics_.horizontalAdvance(cell.text) > width) cell.layout = LayOut(cell.text, cellFont_, width);
        rowCells_.push_back(std::move(cell));
    }
    rowLaidOut_ = row;
}

// The height of the tallest cell of the row laid out last, in text lines; LayOutRow must have run
// for the row in question.
double StepsPages::RowLines() const {
    int lines = 1;
    for (const Cell& cell : rowCells_) lines = std::max(lines, cell.Lines());
    return lines;
}

double StepsPages::PaintCaption(QPainter& painter, double y) const {
    QString caption = current_.caption;
    if (sectionStarted_) caption += QStringLiteral(" (продолжение)");
    const auto layout = LayOut(caption, captionFont_, area_.width());
    const double step = Points(kCaptionPoints * kLineSpacing);
    for (int l = 0; l < layout->lineCount(); ++l) {
        const QTextLine line = layout->lineAt(l);
        // Taking off line.y() cancels the line's own position in the layout, so the spacing comes
        // from step alone.
        line.draw(&painter, QPointF(area_.left(), y + l * step - line.y()));
    }
    return y + LineCount(*layout) * step + Points(4);
}

double StepsPages::PaintHeaderRow(QPainter& painter, double y) const {
    const std::int32_t n = content_.N();
    const std::int32_t last = std::min(bandStart_ + columnsPerPage_ - 1, n + 1);
    const double height = cellLine_ + Points(2 * kPadding);
    painter.setFont(cellFont_);
    double x = area_.left() + Points(kHeaderWidth);
    painter.drawRect(QRectF(area_.left(), y, Points(kHeaderWidth), height));
    for (std::int32_t c = bandStart_; c <= last; ++c) {
        const QRectF cell(x, y, Points(kColumnWidth), height);
        // Filled before the frame is drawn, or the ground would cover the lines of the frame.
        painter.fillRect(cell, QColor(0xF0, 0xF0, 0xF0));
        painter.drawRect(cell);
        const auto layout = LayOut(StepsDocumentContent::ColumnHeader(c, n), cellFont_, Points(kColumnWidth - 2 * kPadding));
        layout->draw(&painter, QPointF(x + Points(kPadding), y + Points(kPadding)));
        x += Points(kColumnWidth);
    }
    return y + height;
}

// Rows of the band down the page, from where the last page stopped; a band done on a
// page that has room goes on with the next on a new page, the last with the lines.
bool StepsPages::PaintMatrix(QPainter& painter, double& y, DocumentProgress& progress) {
    y = PaintCaption(painter, y);
    y = PaintHeaderRow(painter, y);
    const std::int32_t n = content_.N();
    // The lines a page holds below its headers: a row with more is cut wherever it starts.
    const int pageLines = std::max(1, static_cast<int>(std::floor((area_.bottom() - y - Points(2 * kPadding)) / cellLine_)));
    // True until this page has taken a row; the first row is painted even if it has to be cut, so
    // that each page gets further.
    bool firstRow = true;
    while (row_ <= n) {
        if (progress.Canceled()) return false;
        LayOutRow(row_);
        const int lines = static_cast<int>(RowLines());
        const double room = area_.bottom() - y - Points(2 * kPadding);
        // Say a page holds 30 lines and 12 are left. A row of 20 lines waits for the next page. A
        // row of 40 gets 12 lines here and its other 28 on the next page.
        int fit = std::min(lines - rowLinesDone_, static_cast<int>(std::floor(room / cellLine_)));
        // A whole row; a row no page holds, as much of it as this one does; a row that
        // a page holds, on the next page; a line at the least.
        if (fit < lines - rowLinesDone_ && !firstRow && (lines - rowLinesDone_ <= pageLines || fit < 1)) return true;
        fit = std::max(fit, 1);
        const double height = fit * cellLine_ + Points(2 * kPadding);
        const QRectF header(area_.left(), y, Points(kHeaderWidth), height);
        painter.drawRect(header);
        // The row's number stands at its first part only; a part carried over has an empty header
        // cell.
        if (rowLinesDone_ == 0) {
            painter.setFont(cellFont_);
            painter.drawText(header.adjusted(Points(kPadding), Points(kPadding), 0, 0), Qt::AlignLeft | Qt::AlignTop,
                             QString::number(row_));
        }
        double x = area_.left() + Points(kHeaderWidth);
        for (std::size_t i = 0; i < rowCells_.size(); ++i) {
            const std::int32_t column = bandStart_ + static_cast<std::int32_t>(i);
            const QRectF cell(x, y, Points(kColumnWidth), height);
            if (current_.marks && content_.Changed(current_.step, column, row_)) painter.fillRect(cell, kLightYellow);
            painter.drawRect(cell);
            const Cell& text = rowCells_[i];
            if (text.layout == nullptr) {
                if (rowLinesDone_ == 0) {
                    painter.setFont(cellFont_);
                    // This drawText takes the baseline, not the top of the text, hence the ascent.
                    painter.drawText(QPointF(x + Points(kPadding), y + Points(kPadding) + cellAscent_), text.text);
                }
            } else {
                const QTextLayout& layout = *text.layout;
                for (int l = rowLinesDone_; l < std::min(layout.lineCount(), rowLinesDone_ + fit); ++l) {
                    const QTextLine line = layout.lineAt(l);
                    line.draw(&painter, QPointF(x + Points(kPadding),
                                                y + Points(kPadding) + (l - rowLinesDone_) * cellLine_ - line.y()));
                }
            }
            x += Points(kColumnWidth);
        }
        y += height;
        firstRow = false;
        if (rowLinesDone_ + fit < lines) {
            rowLinesDone_ += fit;
            return true;
        }
        rowLinesDone_ = 0;
        // Counted once the whole row is painted, so a cut row is not counted twice. The bands'
        // shares of a row add up to n + 1.
        progress.Add(static_cast<std::int64_t>(rowCells_.size()));
        ++row_;
    }
    // With 11 columns and 5 to a page, the bands start at 1, 6 and 11; the next start, 16, is past
    // the last column and ends the matrix.
    bandStart_ += columnsPerPage_;
    row_ = 1;
    // With n = 1 the next band starts at the row number just laid out, and without this it would
    // show the old band's cells.
    rowLaidOut_ = 0;
    if (bandStart_ <= n + 1) return true;
    phase_ = Phase::Lines;
    y += Points(6);
    return true;
}

// Lines from where the last page stopped; false when the page is full.
bool StepsPages::PaintLines(QPainter& painter, double& y) {
    while (line_ < current_.lines.size()) {
        // Laid out anew when a page's end has cut it; the width is the same, so the lines break as
        // before and lineLinesDone_ still fits.
        const auto layout = LayOut(current_.lines[line_], lineFont_, area_.width());
        const int lines = LineCount(*layout);
        while (lineLinesDone_ < lines) {
            if (y + lineLine_ > area_.bottom()) return false;
            if (lineLinesDone_ < layout->lineCount()) {
                const QTextLine line = layout->lineAt(lineLinesDone_);
                line.draw(&painter, QPointF(area_.left(), y - line.y()));
            }
            y += lineLine_;
            ++lineLinesDone_;
        }
        lineLinesDone_ = 0;
        ++line_;
    }
    return true;
}

// Returns true when the page is full or the document is done, which the caller tells apart with
// AtEnd, and false only when the progress was canceled.
bool StepsPages::PaintPage(QPainter& painter, DocumentProgress& progress) {
    painter.setPen(QPen(Qt::black, Points(0.5)));
    double y = area_.top();
    bool pageUsed = false;
    while (!AtEnd()) {
        if (phase_ == Phase::Matrix) {
            // A matrix starts a page of its own.
            if (pageUsed) return true;
            if (!PaintMatrix(painter, y, progress)) return false;
            sectionStarted_ = true;
            pageUsed = true;
            // Another band, or more rows of this one, on the next page.
            if (phase_ == Phase::Matrix) return true;
        }
        // A section without a matrix has its caption above its lines.
        if (!sectionStarted_ && current_.step < 0) {
            y = PaintCaption(painter, y + Points(6));
            sectionStarted_ = true;
        }
        if (!PaintLines(painter, y)) {
            sectionStarted_ = true;
            return true;
        }
        pageUsed = true;
        NextSection();
    }
    return true;
}

// Paints at least one page unless there are no sections. After a cancel it returns false and
// leaves *pages untouched; pages may be null.
bool PaintStepsPages(const StepsDocumentContent& content, QPagedPaintDevice& device, DocumentProgress& progress,
                     int* pages) {
    QPainter painter;
    if (!painter.begin(&device)) throw Exception("cannot write: the document's pages could not be started");
    const QRectF area(QPointF(0, 0), QSizeF(device.width(), device.height()));
    StepsPages layout(content, device, area);
    int painted = 0;
    while (!layout.AtEnd()) {
        // The device begins with its first page open, so a new one is asked for only from the
        // second on.
        if (painted != 0 && !device.newPage()) throw Exception("cannot write: a page of the document could not be added");
        ++painted;
        if (!layout.PaintPage(painter, progress)) {
            painter.end();
            return false;
        }
    }
    painter.end();
    if (pages != nullptr) *pages = painted;
    return true;
}

}  // namespace kvento

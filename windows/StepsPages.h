// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The document of a recorded solve on pages, for a PDF and for a printer: painted one
// page at a time, so that a solve of any recorded size takes the memory of one page.
//
// The layout rule, in points of the page's printable area:
// - Cells are columns of kColumnWidth after the row numbers' kHeaderWidth, so a page
//   holds floor((width - kHeaderWidth) / kColumnWidth) columns of a matrix, at least 1.
// - Lines are kLineSpacing times their font's size apart, whatever the device's
//   resolution, so that a printer lays out the pages a PDF has.
// - A text is set in its cell's width less kPadding at each side, in lines of the cell
//   font; it wraps at spaces, and anywhere in a word too long for the cell; nothing is
//   clipped. A row is as high as its highest cell in the columns of the page, plus
//   kPadding above and below.
// - Each matrix starts a page with its section's caption. Its columns are cut into
//   bands of as many columns as a page holds; band after band, its rows follow each
//   other down the pages, every page with the caption, the header row of its band and
//   the row numbers. A row that does not fit below the rows before it goes to the next
//   page; a row higher than a page is cut between its lines where it starts.
// - After the last band, the section's lines follow below it, wrapped to the width, and
//   on further pages when they do not fit; a section without a matrix follows the
//   lines before it.

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "StepsDocumentContent.h"

class QPagedPaintDevice;
class QPainter;
class QPaintDevice;
class QTextLayout;

namespace kvento {

struct DocumentProgress;

class StepsPages {
public:
    static constexpr double kColumnWidth = 64;
    static constexpr double kHeaderWidth = 28;
    static constexpr double kPadding = 2;
    static constexpr double kCellPoints = 8;
    static constexpr double kLinePoints = 9;
    static constexpr double kCaptionPoints = 11;
    static constexpr double kLineSpacing = 1.2;

    // The area is the device's printable area in its own units.
    StepsPages(const StepsDocumentContent& content, QPaintDevice& device, const QRectF& area);
    ~StepsPages();

    // The columns of a matrix one page holds.
    int ColumnsPerPage() const { return columnsPerPage_; }
    bool AtEnd() const { return section_ >= content_.SectionCount(); }
    // Paints the next page; false when canceled on the way.
    bool PaintPage(QPainter& painter, DocumentProgress& progress);

private:
    enum class Phase { Matrix, Lines };

    double Points(double points) const { return points * scale_; }
    void LoadSection(int index);
    void NextSection();
    // The cells of the row in the columns of the band, laid out.
    void LayOutRow(std::int32_t row);
    double RowLines() const;
    std::unique_ptr<QTextLayout> LayOut(const QString& text, const QFont& font, double width) const;
    double PaintCaption(QPainter& painter, double y) const;
    double PaintHeaderRow(QPainter& painter, double y) const;
    bool PaintMatrix(QPainter& painter, double& y, DocumentProgress& progress);
    bool PaintLines(QPainter& painter, double& y);

    const StepsDocumentContent& content_;
    QPaintDevice& device_;
    const QRectF area_;
    double scale_;  // device units a point
    QFont cellFont_;
    QFont lineFont_;
    QFont captionFont_;
    QFontMetricsF cellMetrics_;
    double cellLine_;
    double lineLine_;
    int columnsPerPage_;

    int section_ = 0;
    DocumentSection current_;
    Phase phase_ = Phase::Matrix;
    bool sectionStarted_ = false;  // a page of the section was painted
    std::int32_t bandStart_ = 1;
    std::int32_t row_ = 1;
    int rowLinesDone_ = 0;   // of the row cut between pages
    int line_ = 0;
    int lineLinesDone_ = 0;  // of the section line cut between pages
    // A cell's text, laid out in lines only when it does not fit one: most texts do, and
    // are drawn as they stand.
    struct Cell {
        QString text;
        std::unique_ptr<QTextLayout> layout;
        int Lines() const;
    };
    std::vector<Cell> rowCells_;
    double cellAscent_;
    std::int32_t rowLaidOut_ = 0;
};

// Paints every page onto the device, a new page before each after the first. False
// when canceled. The pages painted go to `pages` when given.
bool PaintStepsPages(const StepsDocumentContent& content, QPagedPaintDevice& device, DocumentProgress& progress,
                     int* pages = nullptr);

}  // namespace kvento

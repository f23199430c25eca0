#pragma once

// A grid control: a table view of one CellGrid with the fixed lines as headers, cells
// 40 pixels wide and 15 high, range selection and in-place editing, and copy and
// paste of a block of cells as tab-separated lines.

#include <QTableView>
#include <functional>

#include "CellGrid.h"

class QLineEdit;

namespace kvento {

class CellEditorDelegate;
class CellGridModel;

class StringGrid : public QTableView {
    Q_OBJECT

public:
    static constexpr int kDefaultColWidth = 40;
    static constexpr int kDefaultRowHeight = 15;
    // The most rows or columns a view shows: its headers keep some 30 bytes for each, so
    // five of them at this length take under a gigabyte. Beyond it the grid keeps every
    // text and the solver works on them; only the view stops short.
    static constexpr int kMostShownLines = 1 << 22;

    using HandlerRunner = std::function<void(const std::function<void()>&)>;

    StringGrid(CellGrid& grid, QWidget* parent = nullptr);
    ~StringGrid() override;

    CellGrid& Grid() const;
    CellGridModel& Model() const { return *model_; }

    // A row whose height is not the default one, kept across every change of size.
    void SetRowHeight(std::int32_t row, int height);

    // The window's way of running the grid's own handlers (editing, pasting), so that
    // an error in them reaches the error box.
    void SetHandlerRunner(HandlerRunner runner) { runner_ = std::move(runner); }
    void RunHandler(const std::function<void()>& handler);

    // Lays the view out and draws it now, without waiting for the event loop.
    void DrawNow();

    QLineEdit* OpenEditor() const;
    void MoveFocusOut(bool forward);

    void CopySelection();
    void PasteFromClipboard();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Caret { SelectAll, AtEnd };
    void OpenCellEditor(Caret caret);
    void ApplyLineSizes();
    void SelectFirstCell();

    CellGridModel* model_;
    CellEditorDelegate* delegate_;
    HandlerRunner runner_;
    std::int32_t specialRow_ = -1;
    int specialRowHeight_ = kDefaultRowHeight;
};

}  // namespace kvento

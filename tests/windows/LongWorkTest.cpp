// SPDX-License-Identifier: GPL-3.0-or-later
// Work that may take long shows that it is working, and the window goes on answering:
// the busy cursor over every change of the cells that an open, a paste, a clear, an
// undo or a redo makes, and the work run off the window's thread while its event loop
// turns, with its result, its error, or its cancel.

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

#include "Errors.h"
#include "FileActions.h"
#include "MainWindowFixture.h"
#include "StringGrid.h"
#include "WorkOffThread.h"

using kvento::TextRows;
using kvento::test::MainWindowFixture;

namespace {

bool CursorIsBusy() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// Stands between a grid and its view while it lives, noting whether the cursor was
// busy at each change the grid tells of.
class CursorAtChanges : public kvento::CellGridObserver {
public:
    explicit CursorAtChanges(kvento::CellGrid& grid) : grid_(grid), view_(*grid.Observer()) {
        grid_.SetObserver(this);
    }
    ~CursorAtChanges() override { grid_.SetObserver(&view_); }

    int changes = 0;
    int whileIdle = 0;
    std::function<void()> onChange;

    void CellChanged(std::int32_t column, std::int32_t row) override {
        Note();
        view_.CellChanged(column, row);
    }
    void CellsChanged(const kvento::CellBlock& block) override {
        Note();
        view_.CellsChanged(block);
    }
    void SizeChanging(std::int32_t columns, std::int32_t rows) override {
        Note();
        view_.SizeChanging(columns, rows);
    }
    void SizeChanged() override { view_.SizeChanged(); }

private:
    void Note() {
        ++changes;
        if (!CursorIsBusy()) ++whileIdle;
        if (onChange) onChange();
    }
    kvento::CellGrid& grid_;
    kvento::CellGridObserver& view_;
};

}  // namespace

class LongWorkTest : public QObject {
    Q_OBJECT

private slots:
    void theCursorIsBusyWhileTheCellsChange_data();
    void theCursorIsBusyWhileTheCellsChange();
    void theCellsOfAnOpenedFileGoInUnseenWhileTheLoopTurns();
    void workOffThreadLeavesTheEventLoopTurning();
    void theWorksErrorComesToTheWindowsThread();
    void aCancelInTheProgressDialogGivesNoRows();

private:
    QTemporaryDir folder_;
};

void LongWorkTest::theCursorIsBusyWhileTheCellsChange_data() {
    QTest::addColumn<QString>("action");
    for (const char* action : {"open", "paste", "clear", "undo", "redo"}) QTest::newRow(action) << action;
}

void LongWorkTest::theCursorIsBusyWhileTheCellsChange() {
    QFETCH(QString, action);
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("2");
    kvento::StringGrid& source = *window.form1->StringGrid3;
    const TextRows rows{{"2", "1", "5"}, {"1", "3", "10"}};
    if (action != "open" && action != "paste") window.form1->PasteIntoSourceGrid(rows);
    if (action == "redo") source.Undo();
    if (action == "clear") source.SelectAllCells();
    const QString path = folder_.filePath(QStringLiteral("system.tsv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("2\t1\t5\n1\t3\t10\n");
    }

    QVERIFY(!CursorIsBusy());
    CursorAtChanges watch(window.form1->Grids().source);
    window.form1->RunHandler([&] {
        if (action == "open") window.form1->Files().Open(path);
        if (action == "paste") source.PasteRows(1, 1, rows);
        if (action == "clear") source.ClearSelectedCells();
        if (action == "undo") source.Undo();
        if (action == "redo") source.Redo();
    });
    QCOMPARE(window.boxes.errors, QStringList());
    QVERIFY(watch.changes > 0);
    QCOMPARE(watch.whileIdle, 0);
    QVERIFY(!CursorIsBusy());
}

// The event loop turns while the cells go in, the window not drawn meanwhile: a turn
// comes at the first cell's change and finds the window's updates off and the cells
// partly written.
void LongWorkTest::theCellsOfAnOpenedFileGoInUnseenWhileTheLoopTurns() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    constexpr int n = 100;
    const QString path = folder_.filePath(QStringLiteral("hundred.tsv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int r = 0; r < n; ++r) {
            QByteArray line;
            for (int c = 0; c <= n; ++c) line += (c == 0 ? "" : "\t") + QByteArray::number(r + c);
            file.write(line + '\n');
        }
    }
    CursorAtChanges watch(window.form1->Grids().source);
    int writtenAtTurn = -1;
    bool drawnAtTurn = true;
    bool turnAsked = false;
    watch.onChange = [&] {
        if (std::exchange(turnAsked, true)) return;
        QTimer::singleShot(0, [&] {
            writtenAtTurn = watch.changes;
            drawnAtTurn = window.form1->updatesEnabled();
        });
    };
    window.form1->RunHandler([&] { window.form1->Files().Open(path); });
    QCOMPARE(window.boxes.errors, QStringList());
    QVERIFY2(writtenAtTurn > 0 && writtenAtTurn < watch.changes, qPrintable(QString::number(writtenAtTurn)));
    QVERIFY(!drawnAtTurn);
    QVERIFY(window.form1->updatesEnabled());
    QCOMPARE(window.Cell(window.form1->Grids().source, n + 1, n), QString::number(2 * n - 1));
}

// The work waits for the window's thread, which releases it from its event loop: were
// the work run on the window's thread, or the loop not turning meanwhile, it would
// never end, and the test fails at its limit.
void LongWorkTest::workOffThreadLeavesTheEventLoopTurning() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    const std::thread::id windowThread = std::this_thread::get_id();
    std::atomic<bool> released{false};
    std::atomic<bool> onWindowThread{true};
    QTimer::singleShot(0, [&] { released = true; });
    TextRows rows;
    const bool ended = kvento::RunOffThread(*window.form1, QStringLiteral("Чтение файла…"), [&](std::stop_token) {
        onWindowThread = std::this_thread::get_id() == windowThread;
        while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        rows = TextRows{{"1", "2"}};
    });
    QVERIFY(!onWindowThread);
    QVERIFY(ended);
    QVERIFY(rows == (TextRows{{"1", "2"}}));
}

void LongWorkTest::theWorksErrorComesToTheWindowsThread() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.form1->RunHandler([&] {
        kvento::RunOffThread(*window.form1, QStringLiteral("Чтение файла…"),
                             [](std::stop_token) { throw kvento::Exception("path: cannot read: Input/output error"); });
    });
    QCOMPARE(window.boxes.errors, QStringList{"path: cannot read: Input/output error."});
}

// Work that ends only when asked to stop: its progress dialog shows, and its cancel
// ends the wait and asks the work to stop.
void LongWorkTest::aCancelInTheProgressDialogGivesNoRows() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    const auto stopped = std::make_shared<std::atomic<bool>>(false);
    QString shownLabel;
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        shownLabel = dialog->labelText();
        dialog->cancel();
    });
    cancel.start(10);
    const bool ended = kvento::RunOffThread(*window.form1, QStringLiteral("Чтение файла…"), [stopped](std::stop_token stop) {
        while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        *stopped = true;
    });
    QVERIFY(!ended);
    QCOMPARE(shownLabel, QStringLiteral("Чтение файла…"));
    QTRY_VERIFY(*stopped);
}

QTEST_MAIN(LongWorkTest)
#include "LongWorkTest.moc"

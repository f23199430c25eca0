// SPDX-License-Identifier: GPL-3.0-or-later
// Systems in files: opening from a path, a drop or the command line, what a bad file
// leaves alone, and saving in either form through a file that is whole or not written.

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QApplication>
#include <QTimer>
#include <csignal>
#include <chrono>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <fcntl.h>
#include <cstring>
#include <optional>
#include <thread>
#include <unistd.h>

#include "LimitScope.h"
#include "MainWindowFixture.h"
#include "NameOnlyIconProvider.h"
#include "StartOptions.h"
#include "StringGrid.h"
#include "FileActions.h"
#include "SystemFiles.h"

using kvento::TextRows;
using kvento::test::MainWindowFixture;

Q_DECLARE_METATYPE(TextRows)

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The source grid's block of n rows and n + 1 columns.
TextRows SourceBlock(MainWindowFixture& window, int n) {
    TextRows rows;
    for (int r = 1; r <= n; ++r) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (int c = 1; c <= n + 1; ++c) cells.emplace_back(window.form1->Grids().source.GetCell(c, r));
    }
    return rows;
}

const TextRows kSystem{{"2", "1", "5"}, {"1", "3", "10"}};

void SaveSourceGrid(MainWindowFixture& window, const QString& path) {
    const kvento::Workbench& bench = window.form1->Bench();
    kvento::SaveSystemFile(path, bench.Grids().source, *bench.SavedArea(kvento::GridRole::Source));
}

// A writer that comes to a FIFO a while after its reader, opens it and leaves: a reader
// that waits for one, as an open of the FIFO does, ends at the file's end then rather
// than waiting for good.
class LateWriter {
public:
    explicit LateWriter(const QString& fifo)
        : thread_([path = QFile::encodeName(fifo)] {
              std::this_thread::sleep_for(std::chrono::seconds(2));
              const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
              if (writer >= 0) ::close(writer);
          }) {}
    ~LateWriter() { thread_.join(); }

private:
    std::thread thread_;
};

// A socket bound to a path, as long as it lives.
class BoundSocket {
public:
    explicit BoundSocket(const QString& path) : socket_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), std::min<std::size_t>(name.size(), sizeof address.sun_path - 1));
        bound_ = ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundSocket() { ::close(socket_); }
    bool Bound() const { return bound_; }

private:
    int socket_;
    bool bound_ = false;
};

// Closes the modal dialog that shows, if any, once the event loop runs: a save's file
// dialog that should never have opened ends the test rather than waiting for good.
void CloseAnyDialogSoon() {
    QTimer::singleShot(std::chrono::seconds(2), [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
}

// Keeps files from growing beyond a few bytes while it lives, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit saved_{};
};

}  // namespace

class SystemFilesTest : public QObject {
    Q_OBJECT

private slots:
    void opensEachForm_data();
    void opensEachForm();
    void aBadFileChangesNothing_data();
    void aBadFileChangesNothing();
    void savedAndOpenedAgainGivesTheSameCells_data();
    void savedAndOpenedAgainGivesTheSameCells();
    void aSaveWritesTheFormItsNameAsks_data();
    void aSaveWritesTheFormItsNameAsks();
    void aFailedSaveLeavesTheOldFileWhole();
    void aCellTheFileCannotKeepLeavesTheOldFileWhole();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void theBoundAppliesToTheBytesRead_data();
    void theBoundAppliesToTheBytesRead();
    void aBlockTooLargeIsRefusedBeforeTheDialog_data();
    void aBlockTooLargeIsRefusedBeforeTheDialog();
    void nothingToSaveBeforeASetUp();
    void aDroppedFileOpens();
    void theCommandLineFileOpensFromTheEventLoop();
    void moreThanOneFileOnTheCommandLineIsRefused();
    void anOpenedFileIsUndoneAsAPaste_data();
    void anOpenedFileIsUndoneAsAPaste();
    void saveEntriesAreEnabledOnceThereIsASystem();
    void theDialogsTellTypesByName();
    void theChosenFilterDecidesTheForm_data();
    void theChosenFilterDecidesTheForm();
    void theOpenDialogListsEveryFormFirst();

private:
    QTemporaryDir folder_;
};

void SystemFilesTest::opensEachForm_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("tab-separated") << QByteArray("2\t1\t5\n1\t3\t10\n");
    QTest::newRow("semicolons, CR LF, a byte-order mark") << QByteArray("\xEF\xBB\xBF" "2;1;5\r\n1;3;10\r\n");
    QTest::newRow("commas, quoted") << QByteArray("\"2\",1,5\n1,\"3\",10\n");
    // A spreadsheet's tab-separated export quotes its text cells.
    QTest::newRow("a spreadsheet's tab export") << QByteArray("\"2\"\t1\t\"5\"\n1\t\"3\"\t10\n");
}

void SystemFilesTest::opensEachForm() {
    QFETCH(QByteArray, bytes);
    MainWindowFixture window;
    QVERIFY(window.Show());
    const QString path = folder_.filePath(QStringLiteral("system"));
    WriteFile(path, bytes);
    window.form1->RunHandler([&] { window.form1->Files().Open(path); });
    QCOMPARE(window.boxes.errors, QStringList());
    QCOMPARE(window.form1->Edit1->text(), QStringLiteral("2"));
    QVERIFY(window.form1->StringGrid3->isVisible());
    QCOMPARE(window.Cell(window.form1->Grids().source, 3, 0), QStringLiteral("Сумма"));
    QVERIFY(SourceBlock(window, 2) == kSystem);
}

void SystemFilesTest::aBadFileChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("an unclosed quote") << "quote.csv" << QByteArray("1;2;3\n\"4;5;6\n")
                                       << "line 2: unclosed quote (read as ';'-separated: line 1 has ';' outside quotes)";
    QTest::newRow("a short line") << "short.tsv" << QByteArray("1\t2\t3\n4\n")
                                  << "line 2 has 1 field; 2 lines need 3 fields each: spreadsheets drop empty last "
                                     "cells (read as tab-separated: line 1 has a tab outside quotes)";
    QTest::newRow("a quoted line break") << "break.csv" << QByteArray("1;\"2\n\";3\n4;5;6\n")
                                         << "line 1: the quoted field of cell 2, 1 holds a line break, which a cell "
                                            "cannot keep (read as ';'-separated: line 1 has ';' outside quotes)";
    QTest::newRow("empty") << "empty.tsv" << QByteArray() << "the input holds no equations.";
    QTest::newRow("missing") << "missing.tsv" << QByteArray() << "cannot read: No such file or directory.";
    QTest::newRow("a folder") << "folder" << QByteArray() << "cannot read: not a regular file.";
    // A file that opens and then cannot be read: the system's reason for the read.
    QTest::newRow("a read error") << "/proc/self/mem" << QByteArray() << "cannot read: Input/output error.";
}

void SystemFilesTest::aBadFileChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("1");
    window.TypeRow(1, {"7", "8"});
    window.form1->Edit1->setText(QStringLiteral("1"));
    const QString path = name.startsWith(QLatin1Char('/')) ? name : folder_.filePath(name);
    if (name == "folder") {
        QVERIFY(QDir(folder_.path()).mkpath(name));
    } else if (name != "missing.tsv" && !name.startsWith(QLatin1Char('/'))) {
        WriteFile(path, bytes);
    }

    window.form1->RunHandler([&] { window.form1->Files().Open(path); });
    // A message that ends in ")" gets no period in the box.
    QCOMPARE(window.boxes.errors, QStringList{path + QStringLiteral(": ") + reason});
    QCOMPARE(window.form1->Edit1->text(), QStringLiteral("1"));
    QVERIFY(SourceBlock(window, 1) == (TextRows{{"7", "8"}}));
}

void SystemFilesTest::savedAndOpenedAgainGivesTheSameCells_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<TextRows>("typed");
    const TextRows typed{{"2,5", "-1E3", "\"5\""}, {"", " 3 ", "1;0"}};
    // A first cell that starts with a quote, a tab in a cell: the tab-separated save quotes them.
    const TextRows quoted{{"\"x", "y", "a\tb"}, {"z", "\"", "2,5"}};
    QTest::newRow("tab-separated") << "saved.tsv" << typed;
    QTest::newRow("semicolons") << "saved.csv" << typed;
    QTest::newRow("tab-separated, quotes and tabs") << "quoted.tsv" << quoted;
    QTest::newRow("semicolons, quotes and tabs") << "quoted.csv" << quoted;
}

void SystemFilesTest::savedAndOpenedAgainGivesTheSameCells() {
    QFETCH(QString, name);
    QFETCH(TextRows, typed);
    const QString path = folder_.filePath(name);
    {
        MainWindowFixture window;
        QVERIFY(window.Show());
        window.SetUp("2");
        window.form1->PasteIntoSourceGrid(typed);
        window.form1->RunHandler(
            [&] { SaveSourceGrid(window, path); });
        QCOMPARE(window.boxes.errors, QStringList());
    }
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.form1->RunHandler([&] { window.form1->Files().Open(path); });
    QCOMPARE(window.boxes.errors, QStringList());
    QVERIFY(SourceBlock(window, 2) == typed);
}

void SystemFilesTest::aSaveWritesTheFormItsNameAsks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray tabs("2\t1\t5\n-1\t3\t10\n");
    const QByteArray semicolons("2;1;5\n-1;3;10\n");
    QTest::newRow(".csv") << "saved.csv" << semicolons;
    QTest::newRow(".CSV") << "SAVED.CSV" << semicolons;
    QTest::newRow(".tsv") << "saved.tsv" << tabs;
    QTest::newRow("no extension") << "saved" << tabs;
    QTest::newRow(".csv.txt") << "saved.csv.txt" << tabs;
}

// The bytes themselves: reading them back would take either form.
void SystemFilesTest::aSaveWritesTheFormItsNameAsks() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QTemporaryDir folder;
    const QString path = folder.filePath(name);
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("2");
    window.form1->PasteIntoSourceGrid({{"2", "1", "5"}, {"-1", "3", "10"}});
    window.form1->RunHandler([&] { SaveSourceGrid(window, path); });
    QCOMPARE(window.boxes.errors, QStringList());
    QCOMPARE(ReadFile(path), bytes);
}

void SystemFilesTest::aFailedSaveLeavesTheOldFileWhole() {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("old.tsv"));
    const QByteArray old("1\t2\n");
    WriteFile(path, old);
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("3");
    {
        const FileSizeLimit limit(8);
        window.form1->RunHandler(
            [&] { SaveSourceGrid(window, path); });
    }
    // The system's own reason for the error that happened, as a full disk gives its own.
    QCOMPARE(window.boxes.errors, QStringList{path + QStringLiteral(": cannot write: File too large.")});
    QCOMPARE(ReadFile(path), old);
    // Nothing left beside it either.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.tsv"});
}

// A large block whose last cell the form cannot keep: nothing of it replaces the old
// file.
void SystemFilesTest::aCellTheFileCannotKeepLeavesTheOldFileWhole() {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("old.tsv"));
    const QByteArray old("1\t2\n");
    WriteFile(path, old);
    MainWindowFixture window;
    QVERIFY(window.Show());
    constexpr int n = 300;
    window.SetUp(QString::number(n));
    TextRows rows(n, std::vector<std::string>(n + 1, std::string(20, '7')));
    rows.back().back() = "a\nb";
    window.form1->PasteIntoSourceGrid(rows);
    window.form1->RunHandler([&] { SaveSourceGrid(window, path); });
    QCOMPARE(window.boxes.errors,
             QStringList{path + QStringLiteral(": cell 301, 300 holds a line break, which the file cannot keep.")});
    QCOMPARE(ReadFile(path), old);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.tsv"});
}

// Refused at once, before anything could wait: a FIFO's open waits for a writer, a
// device may never end. The test's writer comes to the FIFO after a while, so that a
// reading that waited ends rather than hanging the test.
void SystemFilesTest::onlyRegularFilesAreRead_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a FIFO with no writer") << "fifo";
    QTest::newRow("an endless device") << "/dev/zero";
    QTest::newRow("a socket") << "socket";
}

void SystemFilesTest::onlyRegularFilesAreRead() {
    QFETCH(QString, kind);
    const QTemporaryDir folder;
    QString path = folder.filePath(kind);
    std::optional<LateWriter> writer;
    std::optional<BoundSocket> socket;
    if (kind == "folder") {
        QVERIFY(QDir(folder.path()).mkpath(kind));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        writer.emplace(path);
    } else if (kind == "socket") {
        socket.emplace(path);
        QVERIFY(socket->Bound());
    } else {
        path = kind;
    }
    MainWindowFixture window;
    QVERIFY(window.Show());
    {
        // A reading without end meets this limit soon, rather than the machine's memory.
        const kvento::test::LimitScope limit(RLIMIT_AS, std::uint64_t{1} << 30);
        window.form1->RunHandler([&] { window.form1->Files().Open(path); });
    }
    QCOMPARE(window.boxes.errors, QStringList{path + QStringLiteral(": cannot read: not a regular file.")});
    QVERIFY(!window.form1->StringGrid3->isVisible());
}

// Files whose size as stat reports it says nothing of their bytes (those of /proc say
// 0) are bounded as they are read.
void SystemFilesTest::theBoundAppliesToTheBytesRead_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("budget");
    QTest::newRow("a file of 3 MB, room for 1 MB") << "" << qint64{3 << 20};
    QTest::newRow("a file whose stat size is 0") << "/proc/self/maps" << qint64{30};
}

void SystemFilesTest::theBoundAppliesToTheBytesRead() {
    QFETCH(QString, path);
    QFETCH(qint64, budget);
    const QTemporaryDir folder;
    if (path.isEmpty()) {
        path = folder.filePath(QStringLiteral("large.tsv"));
        WriteFile(path, QByteArray(3 << 20, '1'));
    }
    const kvento::InputBound bound([budget] { return static_cast<std::uint64_t>(budget); });
    QString message = QStringLiteral("(read whole)");
    try {
        kvento::ReadSystemFile(path, {}, bound);
    } catch (const kvento::Exception& error) {
        message = QString::fromStdString(error.Message());
    }
    const QString expected = path + QStringLiteral(": the file is too large for the memory available: reading stopped after ");
    QVERIFY2(message.startsWith(expected), qPrintable(message));
}

// Refused before the dialog opens, in the form of a copy's refusal; the test closes a
// dialog that opens all the same.
void SystemFilesTest::aBlockTooLargeIsRefusedBeforeTheDialog_data() {
    QTest::addColumn<QString>("unknowns");
    QTest::addColumn<QString>("cells");
    QTest::newRow("just over the limit") << "3163" << "10007732";
    QTest::newRow("a set-up of 100000") << "100000" << "10000100000";
}

void SystemFilesTest::aBlockTooLargeIsRefusedBeforeTheDialog() {
    QFETCH(QString, unknowns);
    QFETCH(QString, cells);
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp(unknowns);
    QCOMPARE(window.boxes.errors, QStringList());
    CloseAnyDialogSoon();
    window.form1->RunHandler([&] { window.form1->Files().SaveWithDialog(kvento::GridRole::Source); });
    QCOMPARE(window.boxes.errors,
             QStringList{"Cannot save " + cells + " cells: at most 10000000 can be saved at once."});
}

void SystemFilesTest::nothingToSaveBeforeASetUp() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    const kvento::Workbench& bench = window.form1->Bench();
    QVERIFY(bench.SavedBlock(kvento::GridRole::Source).empty());
    window.SetUp("2");
    QCOMPARE(bench.SavedBlock(kvento::GridRole::Source).size(), std::size_t{2});
    const TextRows results = bench.SavedBlock(kvento::GridRole::Results);
    QCOMPARE(results.size(), std::size_t{1});
    QCOMPARE(results.front().size(), std::size_t{2});
}

void SystemFilesTest::aDroppedFileOpens() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    const QString path = folder_.filePath(QStringLiteral("dropped.tsv"));
    WriteFile(path, "2\t1\t5\n1\t3\t10\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint place = window.form1->rect().center();
    // A file manager offers a copy or a move and proposes the move (Shift held, as Qt
    // reads it); the drop takes a copy, which tells it to keep the file.
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(place, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(enter.proposedAction(), Qt::MoveAction);
    QCoreApplication::sendEvent(window.form1.get(), &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(place), offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(window.form1.get(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
    QCOMPARE(window.boxes.errors, QStringList());
    QVERIFY(SourceBlock(window, 2) == kSystem);

    // A source that offers only a move keeps its file: nothing is taken.
    QDragEnterEvent moveOnly(place, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    moveOnly.setAccepted(false);
    QCoreApplication::sendEvent(window.form1.get(), &moveOnly);
    QVERIFY(!moveOnly.isAccepted());

    // Text, or two files, is no system to open.
    QMimeData text;
    text.setText(QStringLiteral("2\t1\t5"));
    QDragEnterEvent refused(place, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    refused.setAccepted(false);
    QCoreApplication::sendEvent(window.form1.get(), &refused);
    QVERIFY(!refused.isAccepted());
}

void SystemFilesTest::theCommandLineFileOpensFromTheEventLoop() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    const QString path = folder_.filePath(QStringLiteral("argument.tsv"));
    WriteFile(path, "2\t1\t5\n1\t3\t10\n");
    window.form1->Files().OpenLater({path});
    QVERIFY(!window.form1->StringGrid3->isVisible());
    QTRY_VERIFY(window.form1->StringGrid3->isVisible());
    QCOMPARE(window.boxes.errors, QStringList());
    QVERIFY(SourceBlock(window, 2) == kSystem);
}

void SystemFilesTest::moreThanOneFileOnTheCommandLineIsRefused() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.form1->Files().OpenLater({QStringLiteral("a.tsv"), QStringLiteral("b.tsv")});
    // The usage is that of --help's first line.
    const QString usage = QString::fromStdString(kvento::KventoHelp()).section(QLatin1Char('\n'), 0, 0);
    QVERIFY(usage.startsWith(QStringLiteral("Usage: Kvento ")));
    QTRY_COMPARE(window.boxes.errors,
                 QStringList{QStringLiteral("Kvento opens one file; usage: ") + usage.mid(7) + QLatin1Char('.')});
    QVERIFY(!window.form1->StringGrid3->isVisible());
}

void SystemFilesTest::anOpenedFileIsUndoneAsAPaste_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("tab-separated") << QByteArray("2\t1\t5\n1\t3\t10\n");
    // Pasted as cells, a quoted tab is text like any other.
    QTest::newRow("a quoted tab") << QByteArray("\"2\t\";1;5\n1;3;10\n");
}

void SystemFilesTest::anOpenedFileIsUndoneAsAPaste() {
    QFETCH(QByteArray, bytes);
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("2");
    window.TypeRow(1, {"7", "8", "9"});
    const QString path = folder_.filePath(QStringLiteral("undone"));
    WriteFile(path, bytes);
    window.form1->RunHandler([&] { window.form1->Files().Open(path); });
    QCOMPARE(window.boxes.errors, QStringList());
    kvento::StringGrid& source = *window.form1->StringGrid3;
    const TextRows opened = SourceBlock(window, 2);
    QCOMPARE(opened[1], (std::vector<std::string>{"1", "3", "10"}));
    // The typed row went with the set-up; the paste alone is in the history.
    QCOMPARE(source.History().Count(), std::size_t(1));
    source.setFocus();
    kvento::test::PressKey(Qt::Key_Z, Qt::ControlModifier);
    const TextRows setUp = SourceBlock(window, 2);
    QVERIFY(setUp != opened);
    QCOMPARE(window.Cell(window.form1->Grids().source, 3, 2), QString());
    kvento::test::PressKey(Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(SourceBlock(window, 2) == opened);
}

void SystemFilesTest::saveEntriesAreEnabledOnceThereIsASystem() {
    MainWindowFixture window;
    QVERIFY(window.Show());
    kvento::FileActions& files = window.form1->Files();
    const auto saveEntriesEnabled = [&](kvento::StringGrid& grid) {
        QMenu& menu = grid.ContextMenu();
        menu.popup(grid.mapToGlobal(QPoint(5, 5)));
        QStringList enabled;
        for (const QAction* entry : menu.actions())
            if (entry->text().startsWith(QStringLiteral("&Сохранить "))) enabled.append(entry->isEnabled() ? "on" : "off");
        menu.hide();
        return enabled;
    };
    QCOMPARE(saveEntriesEnabled(*window.form1->StringGrid3), QStringList{"off"});
    // Ctrl+S is the window's again once the menu has gone; with nothing to save it does nothing.
    QVERIFY(files.SaveAction()->isEnabled());
    window.SetUp("2");
    for (kvento::StringGrid* grid : {window.form1->StringGrid3, window.form1->StringGrid1, window.form1->StringGrid2})
        QCOMPARE(saveEntriesEnabled(*grid), QStringList{"on"});
}

// Once the dialog is up, notes what it is and accepts the path, or cancels where the
// path is empty.
struct DialogSeen {
    bool shown = false;
    bool iconsByName = false;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
};

void AnswerDialogWith(const QString& path, DialogSeen& seen) {
    QTimer::singleShot(0, [path, &seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return AnswerDialogWith(path, seen);
        seen.shown = true;
        seen.iconsByName = dynamic_cast<const kvento::NameOnlyIconProvider*>(dialog->iconProvider()) != nullptr;
        seen.mode = dialog->acceptMode();
        if (path.isEmpty()) return dialog->reject();
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// Both dialogs are ours, with the provider that never reads a file's contents, and what
// they accept is opened or saved.
void SystemFilesTest::theDialogsTellTypesByName() {
    const QTemporaryDir folder;
    const QString opened = folder.filePath(QStringLiteral("system.tsv"));
    WriteFile(opened, "2\t1\t5\n1\t3\t10\n");
    MainWindowFixture window;
    QVERIFY(window.Show());
    kvento::FileActions& files = window.form1->Files();

    DialogSeen open;
    AnswerDialogWith(opened, open);
    files.OpenWithDialog();
    QVERIFY(open.shown);
    QVERIFY(open.iconsByName);
    QCOMPARE(open.mode, QFileDialog::AcceptOpen);
    QVERIFY(SourceBlock(window, 2) == kSystem);

    const QString saved = folder.filePath(QStringLiteral("saved.csv"));
    DialogSeen save;
    AnswerDialogWith(saved, save);
    files.SaveWithDialog(kvento::GridRole::Source);
    QVERIFY(save.shown);
    QVERIFY(save.iconsByName);
    QCOMPARE(save.mode, QFileDialog::AcceptSave);
    QVERIFY(ReadFile(saved).startsWith("2;1;5"));

    DialogSeen cancelled;
    AnswerDialogWith({}, cancelled);
    files.OpenWithDialog();
    QVERIFY(cancelled.shown);
    QVERIFY(SourceBlock(window, 2) == kSystem);
}

// Answers the file dialog the action opens, once it shows: the filter chosen as a user
// chooses it (the dialog's list of forms), the name typed, OK pressed.
void AnswerFileDialog(const QString& folder, int filter, const QString& name) {
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        dialog->setDirectory(folder);
        if (auto* forms = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            // What the list emits when a user picks an entry.
            forms->setCurrentIndex(filter);
            emit forms->activated(filter);
            emit forms->textActivated(forms->itemText(filter));
        }
        dialog->selectFile(name);
        static_cast<QDialog*>(dialog)->accept();
    });
}

void SystemFilesTest::theChosenFilterDecidesTheForm_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("firstLine");
    QTest::newRow("tab-separated, no suffix") << 0 << "tabs" << "tabs.tsv" << QByteArray("2\t1\t5");
    QTest::newRow("CSV, no suffix") << 1 << "values" << "values.csv" << QByteArray("2;1;5");
    QTest::newRow("all files adds none") << 2 << "plain" << "plain" << QByteArray("2\t1\t5");
    QTest::newRow("a suffix typed is kept") << 1 << "kept.txt" << "kept.txt" << QByteArray("2\t1\t5");
}

// A name typed without a suffix gets the chosen filter's, and the name decides the form.
void SystemFilesTest::theChosenFilterDecidesTheForm() {
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, firstLine);
    const QTemporaryDir folder;
    MainWindowFixture window;
    QVERIFY(window.Show());
    window.SetUp("2");
    window.form1->PasteIntoSourceGrid(kSystem);
    AnswerFileDialog(folder.path(), filter, typed);
    window.form1->Files().SaveAction()->trigger();
    QCOMPARE(window.boxes.errors, QStringList());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(ReadFile(folder.filePath(written)).split('\n').front(), firstLine);
}

void SystemFilesTest::theOpenDialogListsEveryFormFirst() {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("values.csv"));
    WriteFile(path, "2;1;5\n1;3;10\n");
    MainWindowFixture window;
    QVERIFY(window.Show());
    QStringList offered;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        offered = dialog->nameFilters();
        dialog->setDirectory(folder.path());
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    window.form1->RunHandler([&] { window.form1->Files().OpenWithDialog(); });
    QVERIFY(!offered.isEmpty());
    for (const char* pattern : {"*.tsv", "*.tab", "*.txt", "*.csv"}) QVERIFY2(offered.front().contains(pattern), pattern);
    QCOMPARE(window.boxes.errors, QStringList());
    QVERIFY(SourceBlock(window, 2) == kSystem);
}

QTEST_MAIN(SystemFilesTest)
#include "SystemFilesTest.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The document of a recorded solve: the HTML of the README example against its expected
// file; the PDF of 30 unknowns read back with poppler's pdftotext, for its pages, every
// cell's text and the words within their pages; a cancel that leaves no file, a failed
// write told in the error box; the name a filter completes; Ctrl+S and the preview.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include "DocumentProgress.h"
#include "MainWindowFixture.h"
#include "StepLinesView.h"
#include "StepRecord.h"
#include "StepsDocumentContent.h"
#include "StepsPages.h"
#include "StepsModel.h"
#include "StepsSaving.h"
#include "StepsWindow.h"
#include "TabSeparated.h"

#ifndef KVENTO_TEST_DATA_DIR
#error "the tests' data folder is needed"
#endif

using kvento::TextRows;

namespace {

struct DocumentFixture : kvento::test::MainWindowFixture {
    kvento::StepsWindow& steps() const { return form1->Steps(); }

    bool Solve(const TextRows& rows) {
        if (!Show()) return false;
        SetUp(QString::number(rows.size()));
        form1->PasteIntoSourceGrid(rows);
        QTest::mouseClick(form1->BitBtn2, Qt::LeftButton);
        return steps().Model().Record() != nullptr && steps().Model().Record()->StepCount() > 0;
    }
    // Saves and waits for the writer to end.
    bool SaveAndWait(const QString& path) {
        QSignalSpy finished(&steps().Saving(), &kvento::StepsSaving::Finished);
        steps().Saving().Save(path, steps().Model().SharedRecord());
        return finished.wait(120000);
    }
};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A system whose texts are all short, so no cell wraps, and stay so: row r is 1 on the
// diagonal, r in the first column, 0 elsewhere, and r + 1 as its sum.
TextRows ShortTexts(int n) {
    TextRows rows;
    for (int r = 1; r <= n; ++r) {
        std::vector<std::string> row;
        for (int c = 1; c <= n; ++c) row.push_back(std::to_string(c == r ? 1 : (c == 1 ? r : 0)));
        row.push_back(std::to_string(r + 1));
        rows.push_back(row);
    }
    return rows;
}

struct Word {
    double xMin, yMin, xMax, yMax;
    QString text;
};
struct Page {
    double width, height;
    std::vector<Word> words;
};

// pdftotext -bbox: an XHTML file of pages, each with its words and their boxes.
std::vector<Page> ReadPdfWords(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) return {};
    QXmlStreamReader xml(process.readAllStandardOutput());
    std::vector<Page> pages;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto number = [&](const char* name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
        if (xml.name() == QLatin1String("page")) pages.push_back({number("width"), number("height"), {}});
        if (xml.name() == QLatin1String("word") && !pages.empty()) {
            Word word{number("xMin"), number("yMin"), number("xMax"), number("yMax"), {}};
            word.text = xml.readElementText();
            pages.back().words.push_back(word);
        }
    }
    return pages;
}

}  // namespace

class StepsDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void htmlOfTheReadmeExample();
    void pdfOfThirtyUnknowns();
    void printerTakesTheSamePages();
    void pdfWrapsALongTextAndCutsItsRowBetweenPages();
    void htmlEscapesTextsAndWrapsThem();
    void htmlOfAFailedSolveEndsWithItsError();
    void cancelLeavesNoFile();
    void closingWhileWritingLeavesNoFile();
    void failedWriteIsShownInTheErrorBox();
    void filterCompletesANameWithoutSuffix();
    void actionsOnlyWithARecord();
    void ctrlSAsksForANameAndSaves();
    void printPreviewShowsThePages();
};

void StepsDocumentTest::htmlOfTheReadmeExample() {
    DocumentFixture window;
    QVERIFY(window.Solve({{"2", "1", "5"}, {"1", "3", "10"}}));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("steps.html"));
    QVERIFY(window.SaveAndWait(path));
    QVERIFY(window.boxes.errors.isEmpty());
    const QByteArray expected = ReadAll(QStringLiteral(KVENTO_TEST_DATA_DIR "/steps-readme-example.html"));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(ReadAll(path), expected);
}

// Each of the 31 matrices (the source, 29 steps, the triangular matrix) has 31 columns
// and 30 rows of one line each. An A4 page less 12 mm margins is 527.2 by 773.9 points:
// (527.2 - 28) / 64 gives 7 columns a page, so 5 bands of columns (7, 7, 7, 7, 3). Lines
// are 1.2 times their font apart: the caption of 11 points takes 13.2 + 4, the header
// row and each row of 8-point cells 9.6 + 4, so a band of 30 rows ends at 438.8 points,
// and below the last band there is room for the step's one line (10.8 points) or, at
// the end, the caption "Значения" and the values' line of about 270 characters, wrapped
// in a few lines. So every matrix takes 5 pages: 155 in all.
void StepsDocumentTest::pdfOfThirtyUnknowns() {
    DocumentFixture window;
    const TextRows rows = ShortTexts(30);
    QVERIFY(window.Solve(rows));
    const kvento::StepRecord& record = *window.steps().Model().Record();
    QCOMPARE(record.StepCount(), 30);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("steps.pdf"));
    QVERIFY(window.SaveAndWait(path));
    QVERIFY(window.boxes.errors.isEmpty());
    QVERIFY(ReadAll(path).startsWith("%PDF-"));

    const std::vector<Page> pages = ReadPdfWords(path);
    QCOMPARE(pages.size(), std::size_t{155});
    // No word reaches past its page: nothing is cut at an edge.
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const Word& word : pages[p].words)
            if (word.xMin < 0 || word.yMin < 0 || word.xMax > pages[p].width || word.yMax > pages[p].height)
                QFAIL(qPrintable(QStringLiteral("page %1: \"%2\" across its edge").arg(p + 1).arg(word.text)));

    // Every cell's text of every step on the pages of its matrix, in the order of the
    // rows: the five pages of matrix s are pages 5s + 1 to 5s + 5, band by band.
    for (std::int32_t step = 0; step < record.StepCount(); ++step) {
        for (int band = 0; band < 5; ++band) {
            const Page& page = pages[static_cast<std::size_t>(5 * step + band)];
            QStringList words;
            for (const Word& word : page.words) words << word.text;
            const QString joined = words.join(QLatin1Char(' '));
            const int first = 7 * band + 1;
            const int last = std::min(first + 6, 31);
            for (int r = 1; r <= 30; ++r) {
                QStringList row{QString::number(r)};
                for (int c = first; c <= last; ++c)
                    row << QString::fromStdString(std::string(record.TextAt(c, r, step)));
                if (!joined.contains(row.join(QLatin1Char(' '))))
                    QFAIL(qPrintable(QStringLiteral("step %1, band %2: row \"%3\" not found")
                                         .arg(step).arg(band + 1).arg(row.join(QLatin1Char(' ')))));
            }
        }
    }
    // The values at the end.
    QStringList lastWords;
    for (const Word& word : pages.back().words) lastWords << word.text;
    QVERIFY(lastWords.join(QLatin1Char(' ')).contains(QStringLiteral("X30 = ")));
}

// A printer of another resolution, on the same page, takes the same 155 pages: the rule
// is in points. Printed to a PDF file, as a print to a file is.
void StepsDocumentTest::printerTakesTheSamePages() {
    DocumentFixture window;
    QVERIFY(window.Solve(ShortTexts(30)));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    QVERIFY(printer.resolution() != QPdfWriter(folder.filePath(QStringLiteral("unused.pdf"))).resolution());
    kvento::DocumentProgress progress;
    int pages = 0;
    QVERIFY(kvento::PaintStepsPages(kvento::StepsDocumentContent(window.steps().Model().SharedRecord()), printer,
                                    progress, &pages));
    QCOMPARE(pages, 155);
    QCOMPARE(ReadPdfWords(path).size(), std::size_t{155});
    QCOMPARE(progress.cells.load(), std::int64_t{31} * 30 * 31);
}

// A text of 3001 characters with no space wraps anywhere in its cell, about 12
// characters a line, so its row is higher than a page and is cut between its lines:
// the source matrix takes several pages, and the pieces, read in order, are the text.
void StepsDocumentTest::pdfWrapsALongTextAndCutsItsRowBetweenPages() {
    const std::string longText = std::string(3000, '0') + "5";
    DocumentFixture window;
    QVERIFY(window.Solve({{"3", "1", "1"}, {"16777217", "1", longText}}));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.pdf"));
    QVERIFY(window.SaveAndWait(path));
    const std::vector<Page> pages = ReadPdfWords(path);
    QString pieces;
    int sourcePages = 0;
    const QRegularExpression piece(QStringLiteral("^0+5?$"));
    for (const Page& page : pages) {
        QVERIFY(!page.words.empty());
        for (const Word& word : page.words)
            QVERIFY(word.xMin >= 0 && word.yMin >= 0 && word.xMax <= page.width && word.yMax <= page.height);
        if (page.words[0].text != QStringLiteral("Исходная")) continue;
        ++sourcePages;
        for (const Word& word : page.words)
            if (piece.match(word.text).hasMatch()) pieces += word.text;
    }
    QVERIFY2(sourcePages >= 3, qPrintable(QString::number(sourcePages)));
    QCOMPARE(pieces, QString::fromStdString(longText));
}

// A text that is markup stays text; a long one wraps anywhere in its cell.
void StepsDocumentTest::htmlEscapesTextsAndWrapsThem() {
    DocumentFixture window;
    QVERIFY(window.Solve({{"1", "<b>&amp;", "2"}, {"0", "1", "3"}}));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("steps.htm"));
    QVERIFY(window.SaveAndWait(path));
    const QByteArray html = ReadAll(path);
    QVERIFY(html.contains("<td>&lt;b&gt;&amp;amp;</td>"));
    QVERIFY(!html.contains("<b>"));
    QVERIFY(html.contains("overflow-wrap: anywhere"));
}

// An error in step 2: the steps before it, the failed step's lines after the last, no
// triangular matrix, and the error whole where the view would cut it.
void StepsDocumentTest::htmlOfAFailedSolveEndsWithItsError() {
    DocumentFixture window;
    const std::string longText = std::string(5000, 'x');
    QVERIFY(window.Solve({{"1", "0", "0", "0", "0", "1"}, {"0", "1", "1", "1", "1", "2"}, {"0", "1", "1", "1", "2", "3"},
                          {"0", "0", "1", "1", "1", "4"}, {"0", "2", longText, "1", "1", "5"}}));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("failed.html"));
    QVERIFY(window.SaveAndWait(path));
    const QString html = QString::fromUtf8(ReadAll(path));
    const qsizetype step1 = html.indexOf(QStringLiteral("<h2>Шаг 1 из 4</h2>"));
    const qsizetype failed = html.indexOf(QStringLiteral("<p>Шаг 2:</p>\n<p>Строка 3 = 1 × строка 2 − 1 × строка 3</p>\n"
                                                         "<p>Строка 4 не изменилась: в столбце 2 у неё 0</p>\n"
                                                         "<p>На строке 5 шаг прервала ошибка</p>"));
    const qsizetype ending = html.indexOf(QStringLiteral("<h2>Итог</h2>\n<p>Ошибка на шаге 2: '") +
                                          QString::fromStdString(longText) +
                                          QStringLiteral("' is not a valid floating point value.</p>"));
    QVERIFY(step1 > 0);
    QVERIFY(failed > step1);
    QVERIFY(ending > failed);
    QVERIFY(!html.contains(QStringLiteral("Шаг 2 из 4")));
    QVERIFY(!html.contains(QStringLiteral("Треугольная матрица")));
}

// Canceled before the writer could end: no file, and an old one stays as it was.
void StepsDocumentTest::cancelLeavesNoFile() {
    DocumentFixture window;
    QVERIFY(window.Solve(ShortTexts(100)));
    QTemporaryDir folder;
    for (const QString& name : {QStringLiteral("steps.pdf"), QStringLiteral("steps.html")}) {
        const QString path = folder.filePath(name);
        QSignalSpy finished(&window.steps().Saving(), &kvento::StepsSaving::Finished);
        window.steps().Saving().Save(path, window.steps().Model().SharedRecord());
        QVERIFY(window.steps().Saving().Writing());
        // As the dialog's button does, before the writer is done.
        window.steps().Saving().Progress()->findChild<QPushButton*>()->click();
        QVERIFY(finished.wait(120000));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
    QCOMPARE(window.boxes.errors.join(QLatin1Char('\n')), QString());
}

// The program ends while a document of 100 unknowns is being written: the writer is
// stopped and waited for, and leaves no file.
void StepsDocumentTest::closingWhileWritingLeavesNoFile() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("steps.pdf"));
    {
        DocumentFixture window;
        QVERIFY(window.Solve(ShortTexts(100)));
        window.steps().Saving().Save(path, window.steps().Model().SharedRecord());
        QVERIFY(window.steps().Saving().Writing());
    }
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void StepsDocumentTest::failedWriteIsShownInTheErrorBox() {
    DocumentFixture window;
    QVERIFY(window.Solve({{"2", "1", "5"}, {"1", "3", "10"}}));
    QVERIFY(window.SaveAndWait(QStringLiteral("/nonexistent/steps.html")));
    QCOMPARE(window.boxes.errors.size(), 1);
    QVERIFY2(window.boxes.errors[0].startsWith(QStringLiteral("/nonexistent/steps.html: cannot write: ")),
             qPrintable(window.boxes.errors[0]));
}

void StepsDocumentTest::filterCompletesANameWithoutSuffix() {
    const QStringList filters = kvento::StepsFilters().split(QStringLiteral(";;"));
    QCOMPARE(filters.size(), 2);
    QCOMPARE(kvento::StepsFileName(QStringLiteral("/tmp/a"), filters[0]), QStringLiteral("/tmp/a.html"));
    QCOMPARE(kvento::StepsFileName(QStringLiteral("/tmp/a"), filters[1]), QStringLiteral("/tmp/a.pdf"));
    // A name with a suffix is kept, which then decides.
    QCOMPARE(kvento::StepsFileName(QStringLiteral("/tmp/a.pdf"), filters[0]), QStringLiteral("/tmp/a.pdf"));
    QCOMPARE(kvento::StepsFileName(QStringLiteral("/tmp/a.txt"), filters[1]), QStringLiteral("/tmp/a.txt"));
    QVERIFY(kvento::IsPdfName(QStringLiteral("a.PDF")));
    QVERIFY(!kvento::IsPdfName(QStringLiteral("a.txt")));
}

// Enabled with a record that has steps; in the grid's context menu with mnemonics,
// behind the buttons and on Ctrl+S and Ctrl+P.
void StepsDocumentTest::actionsOnlyWithARecord() {
    DocumentFixture window;
    QVERIFY(window.Show());
    kvento::StepsWindow& steps = window.steps();
    QVERIFY(!steps.SaveAction()->isEnabled());
    QVERIFY(!steps.SaveButton->isEnabled());
    QVERIFY(!steps.PrintButton->isEnabled());
    QVERIFY(window.Solve({{"2", "1", "5"}, {"1", "3", "10"}}));
    QVERIFY(steps.SaveAction()->isEnabled());
    QVERIFY(steps.PrintAction()->isEnabled());
    QVERIFY(steps.SaveButton->isEnabled());
    QCOMPARE(steps.SaveAction()->text(), QStringLiteral("&Сохранить шаги…"));
    QCOMPARE(steps.PrintAction()->text(), QStringLiteral("&Печать…"));
    QCOMPARE(steps.SaveAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(steps.PrintAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(steps.Grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(steps.Grid->actions(), (QList<QAction*>{steps.SaveAction(), steps.PrintAction()}));
    for (QWidget* control : std::initializer_list<QWidget*>{steps.Lines, steps.SaveButton, steps.PrintButton})
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    window.form1->BitBtn1Click();
    QVERIFY(!steps.SaveAction()->isEnabled());
}

// Ctrl+S in the view of the steps: the dialog of its own, whose HTML filter completes the
// name typed without a suffix; the file is written.
void StepsDocumentTest::ctrlSAsksForANameAndSaves() {
    DocumentFixture window;
    QVERIFY(window.Solve({{"2", "1", "5"}, {"1", "3", "10"}}));
    window.steps().Open();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window.steps(); }));
    QTemporaryDir folder;
    QString title;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        title = dialog->windowTitle();
        dialog->selectFile(folder.filePath(QStringLiteral("lesson")));
        static_cast<QDialog*>(dialog)->accept();
    });
    QSignalSpy finished(&window.steps().Saving(), &kvento::StepsSaving::Finished);
    QTest::keyClick(&window.steps(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(title, QStringLiteral("Сохранить шаги"));
    QVERIFY(finished.wait(60000));
    QCOMPARE(ReadAll(folder.filePath(QStringLiteral("lesson.html"))),
             ReadAll(QStringLiteral(KVENTO_TEST_DATA_DIR "/steps-readme-example.html")));
    QVERIFY(window.boxes.errors.isEmpty());
}

// "Печать…" of a small document: the preview lays out its pages, here 3: the source,
// step 1 with its line, and the triangular matrix with the values below it.
void StepsDocumentTest::printPreviewShowsThePages() {
    DocumentFixture window;
    QVERIFY(window.Solve({{"2", "1", "5"}, {"1", "3", "10"}}));
    window.steps().Open();
    int pages = -1;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr) return;
        if (auto* widget = preview->findChild<QPrintPreviewWidget*>()) {
            widget->updatePreview();
            pages = widget->pageCount();
        }
        preview->reject();
    });
    window.steps().PrintAction()->trigger();
    QCOMPARE(pages, 3);
}

QTEST_MAIN(StepsDocumentTest)
#include "StepsDocumentTest.moc"

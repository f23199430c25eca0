// SPDX-License-Identifier: GPL-3.0-or-later
// Colours a widget derives from its palette: made from the palette it would have of
// itself, made again as that palette changes, whichever way the change comes, and never
// in a loop with the widget's own notices of its palette.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "DerivedColours.h"

namespace {

// The derivation under test: the base takes the highlight's colour, which no palette
// below gives it by itself.
void BaseFromHighlight(QPalette& colours) { colours.setColor(QPalette::Base, colours.color(QPalette::Highlight)); }

QPalette WithHighlight(QPalette palette, const QColor& highlight) {
    palette.setColor(QPalette::Highlight, highlight);
    return palette;
}

QColor BaseOf(const QWidget& widget) { return widget.palette().color(QPalette::Base); }

// A window and a widget in it, which derives its base.
struct Window {
    QWidget window;
    QWidget* child = new QWidget(&window);
    Window() { kvento::DeriveColours(*child, BaseFromHighlight); }
};

const QColor kRed(0xc0, 0x20, 0x20), kGreen(0x20, 0xa0, 0x40), kBlue(0x20, 0x40, 0xc0);

}  // namespace

class DerivedColoursTest : public QObject {
    Q_OBJECT

private slots:
    void init() { start_ = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(start_); }

    void derivedAtOnceFromThePaletteItHas() {
        QApplication::setPalette(WithHighlight(start_, kRed));
        Window shown;
        QCOMPARE(BaseOf(*shown.child), kRed);
    }

    // The way a desktop's switch comes: the application's palette, handed down from the
    // window through the event loop, to a window shown and one never shown.
    void madeAgainWhenTheApplicationsPaletteChanges() {
        Window shown, hidden;
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QApplication::setPalette(WithHighlight(start_, kGreen));
        QTRY_COMPARE(BaseOf(*shown.child), kGreen);
        QTRY_COMPARE(BaseOf(*hidden.child), kGreen);
    }

    void madeAgainWhenTheParentsPaletteIsSet() {
        Window shown;
        shown.window.setPalette(WithHighlight(shown.window.palette(), kBlue));
        QCOMPARE(BaseOf(*shown.child), kBlue);
    }

    // A change of nothing but the colours the widget sets itself leaves its own palette
    // as it was: only the parent's change tells.
    void madeAgainWhenOnlyTheColoursItSetsChange() {
        QWidget window;
        auto* child = new QWidget(&window);
        kvento::DeriveColours(*child, [](QPalette& colours) {
            colours.setColor(QPalette::Base, colours.color(QPalette::Base).darker(120));
        });
        QPalette base = window.palette();
        base.setColor(QPalette::Base, kGreen);
        window.setPalette(base);
        QCOMPARE(BaseOf(*child), kGreen.darker(120));
    }

    void madeAgainInANewParent() {
        Window first;
        QWidget second;
        second.setPalette(WithHighlight(second.palette(), kBlue));
        first.child->setParent(&second);
        QCOMPARE(BaseOf(*first.child), kBlue);
        // The old parent is no longer watched.
        first.window.setPalette(WithHighlight(first.window.palette(), kGreen));
        QCOMPARE(BaseOf(*first.child), kBlue);
        second.setPalette(WithHighlight(second.palette(), kRed));
        QCOMPARE(BaseOf(*first.child), kRed);
    }

    // A window has no parent: the application's palette is its own.
    void aWindowFollowsTheApplicationsPalette() {
        QWidget window;
        kvento::DeriveColours(window, BaseFromHighlight);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setPalette(WithHighlight(start_, kBlue));
        QTRY_COMPARE(BaseOf(window), kBlue);
    }

    // Each derivation sees what the ones before it made, and a new one leaves the earlier
    // in force.
    void derivationsApplyInTheOrderGiven() {
        Window shown;
        kvento::DeriveColours(*shown.child, [](QPalette& colours) {
            colours.setColor(QPalette::AlternateBase, colours.color(QPalette::Base).darker(150));
        });
        const QColor highlight = shown.child->palette().color(QPalette::Highlight);
        QCOMPARE(BaseOf(*shown.child), highlight);
        QCOMPARE(shown.child->palette().color(QPalette::AlternateBase), highlight.darker(150));
        shown.window.setPalette(WithHighlight(shown.window.palette(), kGreen));
        QCOMPARE(shown.child->palette().color(QPalette::AlternateBase), kGreen.darker(150));
    }

    // The program's own setPalette on the widget is not undone by its notice of the
    // change; the next change of scheme derives again.
    void aPaletteSetOnTheWidgetStandsUntilTheSchemeChanges() {
        Window shown;
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QPalette own = shown.child->palette();
        own.setColor(QPalette::Base, kBlue);
        shown.child->setPalette(own);
        QCoreApplication::processEvents();
        QCOMPARE(BaseOf(*shown.child), kBlue);
        QApplication::setPalette(WithHighlight(start_, kRed));
        QTRY_COMPARE(BaseOf(*shown.child), kRed);
    }

private:
    QPalette start_;
};

QTEST_MAIN(DerivedColoursTest)
#include "DerivedColoursTest.moc"

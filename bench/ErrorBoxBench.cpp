// SPDX-License-Identifier: GPL-3.0-or-later
// The error box for a message of a megabyte: shown and drawn for an unbroken text (a
// pasted cell without a space) against a text of words. Laying out a text must cost
// about the same whether or not it has places to break.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include "Figures.h"
#include "MessageBoxes.h"

namespace kvento::bench {
namespace {

constexpr int kMessageLength = 1 << 20;

// Closes the box once its text has been drawn, as a user who reads it would later.
class CloseWhenDrawn : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && !closing_) {
            auto* area = qobject_cast<QPlainTextEdit*>(object->parent());
            if (area != nullptr && object == area->viewport()) {
                closing_ = true;
                QTimer::singleShot(0, area->window(), &QWidget::close);
            }
        }
        return false;
    }

private:
    bool closing_ = false;
};

void ShowLongErrorBox(benchmark::State& state) {
    const bool words = state.range(0) != 0;
    QString message(kMessageLength, QLatin1Char('7'));
    if (words)
        for (qsizetype i = 7; i < message.size(); i += 8) message[i] = QLatin1Char(' ');
    SystemMessageBoxes boxes;
    for (auto _ : state) {
        CloseWhenDrawn closer;
        qApp->installEventFilter(&closer);
        boxes.ShowError(message);
        qApp->removeEventFilter(&closer);
    }
}

BENCHMARK(ShowLongErrorBox)->ArgName("words")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

const bool registered = [] {
    Figures().push_back({"error box for 1 MB: unbroken text vs words", "ShowLongErrorBox/words:0/iterations:5",
                         "ShowLongErrorBox/words:1/iterations:5", 2, false});
    return true;
}();

}  // namespace
}  // namespace kvento::bench

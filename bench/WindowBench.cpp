// SPDX-License-Identifier: GPL-3.0-or-later
// The first paint of the main window after a set-up for 100000 unknowns against the
// first paint after a set-up for 10: a view draws what it shows, so the grids' size
// should hardly show. The set-up itself is not timed.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <memory>

#include "Figures.h"
#include "CountingBoxes.h"
#include "StringGrid.h"
#include "Unit.h"

namespace kvento::bench {
namespace {

void FirstPaintAfterSetUp(benchmark::State& state) {
    const QString unknowns = QString::number(state.range(0));
    CountingBoxes boxes;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TForm1>(boxes);
        // Restored at a size that holds every control, so that all of them are on the screen.
        form->resize(900, 500);
        form->show();
        // The window's own first paint, before any set-up.
        QCoreApplication::processEvents();
        form->Edit1->setText(unknowns);
        form->BitBtn1->click();
        if (boxes.shown != 0 || !form->StringGrid3->isVisible()) {
            state.SkipWithError("the set-up failed");
            break;
        }
        state.ResumeTiming();

        // Straight after the handler, as the event loop would draw next.
        const QPixmap drawn = form->grab();
        benchmark::DoNotOptimize(drawn.cacheKey());

        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// Each iteration sets up afresh, untimed; a fixed count keeps the run short.
BENCHMARK(FirstPaintAfterSetUp)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(100);

const bool registered = [] {
    Figures().push_back({"first paint after set-up: n = 100000 vs n = 10", "FirstPaintAfterSetUp/100000/iterations:100",
                         "FirstPaintAfterSetUp/10/iterations:100", 2, false});
    return true;
}();

}  // namespace
}  // namespace kvento::bench

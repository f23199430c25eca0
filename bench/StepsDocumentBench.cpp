// SPDX-License-Identifier: GPL-3.0-or-later
// The document of a recorded solve written whole, as "Сохранить шаги…" writes it: HTML
// and PDF, at n = 30 and at n = 198, the largest system recorded (about 7.8 million
// cells over its steps). The system combines every row below the pivot in every step,
// so its texts grow long and wrap. Each run reports the file's size, the PDF's pages and
// the peak of resident memory the writing took beyond what the record held before it.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <stdexcept>
#include <string>

#include "DecimalSeparator.h"
#include "DocumentProgress.h"
#include "IntegerText.h"
#include "MatrixGrids.h"
#include "ProcessMemory.h"
#include "RandomGenerator.h"
#include "Solve.h"
#include "StepRecorder.h"
#include "StepsDocumentContent.h"
#include "StepsHtml.h"
#include "StepsPages.h"
#include "Systems.h"
#include "WindowlessDisplay.h"

namespace kvento::bench {
namespace {

std::shared_ptr<const StepRecord> RecordedSolve(int n) {
    SetDecimalSeparator(',');
    WindowlessDisplay window(IntegerToText(n));
    MatrixGrids grids;
    EnterTriangularSystem(MakeTriangularSystem(n), window, grids);
    RandomGenerator generator;
    StepRecorder recorder(grids.source);
    if (recorder.Listener() == nullptr) throw std::logic_error("the system is not recorded");
    return recorder.Ended(Solve(grids, window, generator, recorder.Listener()));
}

void WriteDocument(benchmark::State& state, bool pdf) {
    const int n = static_cast<int>(state.range(0));
    const StepsDocumentContent content(RecordedSolve(n));
    const QString path = QDir::temp().filePath(pdf ? QStringLiteral("kvento-steps-bench.pdf") : QStringLiteral("kvento-steps-bench.html"));
    double peakKilobytes = 0;
    int pages = 0;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write the bench's file");
        // What the solve freed goes back to the system first, so that the writing's
        // own memory shows in the peak even where it reuses that room.
        malloc_trim(0);
        ResetPeakResident();
        const long before = StatusKilobytes("VmRSS");
        DocumentProgress progress;
        if (pdf) {
            QPdfWriter writer(&file);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
            PaintStepsPages(content, writer, progress, &pages);
        } else {
            WriteStepsHtml(content, file, progress);
        }
        file.close();
        peakKilobytes = static_cast<double>(StatusKilobytes("VmHWM") - before);
        if (progress.cells.load() != content.CellCount()) throw std::logic_error("a cell was not written");
    }
    state.counters["MB"] = static_cast<double>(QFile(path).size()) / 1e6;
    state.counters["peak_MB"] = peakKilobytes / 1024;
    state.counters["cells"] = static_cast<double>(content.CellCount());
    if (pdf) state.counters["pages"] = pages;
    QFile::remove(path);
}

void WriteStepsHtmlDocument(benchmark::State& state) { WriteDocument(state, false); }
void WriteStepsPdfDocument(benchmark::State& state) { WriteDocument(state, true); }

BENCHMARK(WriteStepsHtmlDocument)->Arg(30)->Arg(198)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(WriteStepsPdfDocument)->Arg(30)->Arg(198)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace kvento::bench

// SPDX-License-Identifier: GPL-3.0-or-later
// The window's long work on a big system: the open of a 50 MB file and the paste of
// 23.5 MB into the source grid. Each is timed whole, and to the first turn of the
// event loop after it starts (first_answer_ms): the moment the window first answers
// again, where its progress can show. Work done on the window's thread alone answers
// only at its end.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>

#include "FileActions.h"
#include "CountingBoxes.h"
#include "StringGrid.h"
#include "Unit.h"

namespace kvento::bench {
namespace {

// n lines of n + 1 fields of 11 characters each: 12 bytes a field with its separator.
std::string SystemText(int n) {
    std::string text;
    text.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n + 1) * 12);
    char field[16];
    for (int r = 0; r < n; ++r)
        for (int c = 0; c <= n; ++c) {
            std::snprintf(field, sizeof field, "%011d", (r * 7919 + c * 104729) % 100000000);
            field[7] = ',';
            text.append(field, 11);
            text.push_back(c == n ? '\n' : '\t');
        }
    return text;
}

// Times work from its start to its end, and to the first turn of the event loop after
// its start.
template <typename Work>
void TimeWithFirstAnswer(benchmark::State& state, const Work& work) {
    double firstAnswer = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 answered = -1;
        QTimer::singleShot(0, [&] { answered = clock.elapsed(); });
        clock.start();
        work(state);
        state.PauseTiming();
        if (answered < 0) {
            QCoreApplication::processEvents();
            answered = clock.elapsed();
        }
        firstAnswer = static_cast<double>(answered);
        state.ResumeTiming();
    }
    state.counters["first_answer_ms"] = firstAnswer;
}

// n = 2040: 2040 x 2041 fields, 49.96 MB.
void OpenFiftyMegabytes(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("system.tsv"));
    {
        const std::string text = SystemText(2040);
        std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    CountingBoxes boxes;
    auto form = std::make_unique<TForm1>(boxes);
    TimeWithFirstAnswer(state, [&](benchmark::State&) { form->RunHandler([&] { form->Files().Open(path); }); });
    if (boxes.shown != 0 || form->Grids().source.GetCell(2041, 2040).empty()) state.SkipWithError("the open failed");
}

// n = 1400: 1400 x 1401 fields, 23.5 MB, into a source grid set up for them.
void PasteTwentyThreeMegabytes(benchmark::State& state) {
    const std::string text = SystemText(1400);
    CountingBoxes boxes;
    auto form = std::make_unique<TForm1>(boxes);
    form->Edit1->setText(QStringLiteral("1400"));
    form->BitBtn1Click();
    TimeWithFirstAnswer(state, [&](benchmark::State&) {
        form->RunHandler([&] { form->StringGrid3->PasteRows(1, 1, kvento::SplitTabSeparated(text)); });
    });
    if (boxes.shown != 0 || form->Grids().source.GetCell(1401, 1400).empty()) state.SkipWithError("the paste failed");
}

BENCHMARK(OpenFiftyMegabytes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PasteTwentyThreeMegabytes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kvento::bench

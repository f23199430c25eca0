// SPDX-License-Identifier: GPL-3.0-or-later
#include "PivotStepRows.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>

#include "CheckedRows.h"
#include "Errors.h"
#include "FloatEnvironment.h"
#include "NumberRead.h"
#include "NumberWrite.h"

namespace kvento {
namespace {

constexpr std::int32_t kNoFailure = std::numeric_limits<std::int32_t>::max();

// Row := the pivot row times the multiplier less the row times the pivot, on values:
// the same steps as CombineWithPivotRow, the products held as single, with one test at
// the end. Columns first to last, k among them; false when any step raised an error.
bool CombineValues(const long double* pivotRow, long double* row, std::int32_t k, std::int32_t first,
                   std::int64_t last) {
    StartUncheckedRun();
    const long double pivot = pivotRow[k];
    const float multiplier = StoredAsSingle(row[k]);
    for (std::int64_t j = first; j <= last; ++j) {
        const float p = StoredAsSingle(pivotRow[j] * multiplier);
        const float q = StoredAsSingle(pivot * row[j]);
        row[j] = static_cast<long double>(p) - static_cast<long double>(q);
    }
    return !UncheckedRunRaisedError();
}

// Writes an undo record past the caches: it is read back only when a step fails, and
// would otherwise take the room of the rows' cells and cost a read of its line first.
// The thread that wrote it ends with EndStreaming before another thread reads it.
template <typename Record>
void StreamOut(Record& to, const ReplacedText& old, std::int32_t column) {
    static_assert(sizeof(Record) == sizeof(old) + sizeof(long long) && alignof(Record) >= alignof(long long));
    long long words[4];
    std::memcpy(words, &old, sizeof old);
    words[3] = column;
    auto* const out = reinterpret_cast<long long*>(&to);
    for (std::size_t w = 0; w < std::size(words); ++w) _mm_stream_si64(out + w, words[w]);
}
void EndStreaming() { _mm_sfence(); }

// Lowers the atomic to value if it lies above it.
void LowerTo(std::atomic<std::int32_t>& atomic, std::int32_t value) {
    std::int32_t current = atomic.load(std::memory_order_relaxed);
    while (value < current && !atomic.compare_exchange_weak(current, value, std::memory_order_relaxed)) {
    }
}

}  // namespace

PivotStepRows::PivotStepRows(CellGrid& working, std::int32_t n, const Computation& computation,
                             RowWorkers* workers)
    : working_(working),
      n_(n),
      computation_(computation),
      workers_(workers),
      pivotCells_(static_cast<std::size_t>(Columns() + 1)),
      pivotRow_(static_cast<std::size_t>(Columns() + 1)),
      zeros_(static_cast<std::size_t>(n_) + 1, 0) {}

void PivotStepRows::Combine(std::int32_t k, std::span<const RowExchange> exchanges,
                            std::vector<std::int32_t>& combinedRows) {
    // The texts moved with their rows.
    for (const RowExchange& exchange : exchanges) std::swap(zeros_[exchange.upper], zeros_[exchange.lower]);
    // A text of the pivot row that is no number fails at the first row combined, if
    // any: the checked steps find where.
    if (!ReadPivotRow(k)) return CombineChecked(k, k + 1, combinedRows);
    const std::int32_t rows = n_ - k;
    const bool spread = workers_ != nullptr && rows * Columns() >= computation_.parallelStepCells;
    outcomes_.assign(static_cast<std::size_t>(rows), Outcome::NotDone);
    // On one thread the rows are taken in order, and none after a row that fails is
    // touched: there is nothing to undo.
    undoKept_ = spread;
    if (undoKept_) {
        undo_.resize(static_cast<std::size_t>(rows * Columns()));
        undoCounts_.assign(static_cast<std::size_t>(rows), 0);
    }
    nextRow_.store(k + 1, std::memory_order_relaxed);
    firstFailure_.store(kNoFailure, std::memory_order_relaxed);

    const unsigned threads = spread ? workers_->Count() : 1;
    if (scratch_.size() < threads) scratch_.resize(threads);
    for (unsigned t = 0; t < threads; ++t) {
        scratch_[t].cells.resize(static_cast<std::size_t>(Columns() + 1));
        scratch_[t].values.resize(static_cast<std::size_t>(Columns() + 1));
    }
    if (spread)
        workers_->Share([this, k, threads](unsigned t) { CombineRows(k, threads, scratch_[t]); });
    else
        CombineRows(k, 1, scratch_[0]);

    const std::int32_t firstFailure = firstFailure_.load(std::memory_order_relaxed);
    KeepOrUndo(k, firstFailure, combinedRows);
    if (firstFailure == kNoFailure) return;
    // The row that failed, again with every step checked: it raises the error. Its
    // flags may still be set, and the checked steps start from clear flags.
    ClearErrorFlags();
    CombineChecked(k, firstFailure, combinedRows);
}

void PivotStepRows::CombineChecked(std::int32_t k, std::int32_t first, std::vector<std::int32_t>& combinedRows) {
    // What is known of the rows it writes no longer holds.
    std::fill(zeros_.begin() + first, zeros_.end(), 0);
    PivotRow pivotRow(working_);
    pivotRow.StartStep(k);
    CombineRowsChecked(working_, pivotRow, n_, k, first, combinedRows);
}

// A cell that holds no text reads as "", which is no number.
bool PivotStepRows::ReadPivotRow(std::int32_t k) {
    const std::int32_t known = zeros_[k];
    std::fill(pivotRow_.begin() + 1, pivotRow_.begin() + 1 + known, 0.0L);
    if (!working_.FindStoredRow(k, known + 1, std::span(pivotCells_).subspan(known + 1))) return false;
    try {
        for (std::int32_t j = known + 1; j <= Columns(); ++j) pivotRow_[j] = TextToNumber(pivotCells_[j].Text());
    } catch (const EConvertError&) {
        return false;
    }
    return true;
}

// Takes the rows in order until they run out or lie past a row that failed. While more
// rows are left than there are threads, a thread takes its next row before it computes
// the one in hand, and fetches that row's cells meanwhile.
void PivotStepRows::CombineRows(std::int32_t k, unsigned threads, Scratch& scratch) noexcept {
    const auto take = [this] { return nextRow_.fetch_add(1, std::memory_order_relaxed); };
    const auto open = [this](std::int32_t i) { return i <= n_ && i <= firstFailure_.load(std::memory_order_relaxed); };
    for (std::int32_t i = take(); open(i);) {
        const bool many = n_ - nextRow_.load(std::memory_order_relaxed) > static_cast<std::int32_t>(threads);
        const std::int32_t next = many ? take() : 0;
        const Outcome outcome = CombineRow(k, i, next, scratch);
        outcomes_[i - k - 1] = outcome;
        if (outcome == Outcome::Failed) LowerTo(firstFailure_, i);
        i = next != 0 ? next : take();
    }
    EndStreaming();
}

// Row i of step k; next, when not 0, is the row the thread computes after it.
//
// Where both the row and the pivot row are known to hold "0", the rule computes
// 0 * multiplier - pivot * 0, a zero of either sign, written "0", with no error: those
// columns are neither read nor written. A row is known to hold "0" in its first
// columns from the texts last written into it, and keeps it until it is written again.
PivotStepRows::Outcome PivotStepRows::CombineRow(std::int32_t k, std::int32_t i, std::int32_t next,
                                                 Scratch& scratch) noexcept {
    const auto fetchNext = [&](std::int32_t j) {
        if (next != 0) working_.PrefetchCell(j, next);
    };
    if (zeros_[i] >= k) return Outcome::Skipped;
    const std::int32_t first = std::min(zeros_[i], zeros_[k]) + 1;
    StoredCell* const cells = scratch.cells.data();
    const std::span<StoredCell> stored = std::span(scratch.cells).subspan(first);
    if (!working_.FindStoredRow(i, first, stored) || IsZeroText(cells[k].Text())) {
        for (std::int32_t j = first; j <= Columns(); ++j) fetchNext(j);
        return IsZeroText(working_.GetCell(k, i)) ? Outcome::Skipped : Outcome::Failed;
    }
    long double* const values = scratch.values.data();
    // Nothing may leave a worker's thread; the checked steps raise the error again.
    try {
        for (std::int32_t j = first; j <= Columns(); ++j) {
            values[j] = TextToNumber(cells[j].Text());
            fetchNext(j);
        }
    } catch (...) {
        return Outcome::Failed;
    }
    if (!CombineValues(pivotRow_.data(), values, k, first, Columns())) return Outcome::Failed;
    // A row past one that failed keeps its texts; it is not reported as done.
    if (i > firstFailure_.load(std::memory_order_relaxed)) return Outcome::NotDone;

    Undo* const undo = undoKept_ ? UndoOf(k, i).data() : nullptr;
    std::int32_t changed = 0;
    std::int32_t zeros = first - 1;
    bool longTexts = false;
    char text[kNumberTextCapacity];
    for (std::int32_t j = first; j <= Columns(); ++j) {
        const std::string_view newText(text, WriteNumberText(values[j], text));
        if (zeros == j - 1 && IsZeroText(newText)) zeros = j;
        // A "0" that stays "0" is not written again: its cache line stays clean.
        const std::string_view oldText = cells[j].Text();
        if (newText.size() == 1 && oldText.size() == 1 && newText[0] == oldText[0]) continue;
        ReplacedText old = working_.ReplaceInPlace(cells[j], newText);
        if (!undoKept_) {
            working_.Release(old);
        } else {
            longTexts = longTexts || old.NeedsRelease();
            StreamOut(undo[changed++], old, j);
        }
    }
    if (undoKept_) undoCounts_[i - k - 1] = changed;
    zeros_[i] = zeros;
    return longTexts ? Outcome::CombinedOverLongTexts : Outcome::Combined;
}

// Keeps the rows before the first that failed and tells the observer of them, each run
// of adjacent rows as one block; undoes every row after it.
void PivotStepRows::KeepOrUndo(std::int32_t k, std::int32_t firstFailure, std::vector<std::int32_t>& combinedRows) {
    const auto combined = [](Outcome outcome) {
        return outcome == Outcome::Combined || outcome == Outcome::CombinedOverLongTexts;
    };
    std::int32_t runStart = 0;
    for (std::int32_t i = k + 1; i <= n_ + 1; ++i) {
        const bool kept = i <= n_ && i < firstFailure && combined(outcomes_[i - k - 1]);
        if (kept) {
            combinedRows.push_back(i);
            if (runStart == 0) runStart = i;
        } else if (runStart != 0) {
            working_.AnnounceChanged({1, runStart, static_cast<std::int32_t>(Columns()), i - 1});
            runStart = 0;
        }
        if (i > n_ || !combined(outcomes_[i - k - 1]) || !undoKept_) continue;
        const std::span<Undo> undo = UndoOf(k, i).first(static_cast<std::size_t>(undoCounts_[i - k - 1]));
        if (!kept) {
            zeros_[i] = 0;  // as it was, or less
            for (const Undo& record : undo) {
                StoredCell cell;
                working_.FindStoredRow(i, static_cast<std::int32_t>(record.column), std::span(&cell, 1));
                working_.RestoreInPlace(cell, record.old);
            }
        } else if (outcomes_[i - k - 1] == Outcome::CombinedOverLongTexts) {
            for (Undo& record : undo) working_.Release(record.old);
        }
    }
}

std::span<PivotStepRows::Undo> PivotStepRows::UndoOf(std::int32_t k, std::int32_t i) {
    return std::span(undo_).subspan(static_cast<std::size_t>((i - k - 1) * Columns()),
                                    static_cast<std::size_t>(Columns()));
}

}  // namespace kvento

// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing numbers against the C library on the same texts and values.

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "DecimalSeparator.h"
#include "Extended.h"
#include "Figures.h"
#include "NumberRead.h"
#include "NumberWrite.h"

namespace kvento::bench {
namespace {

// Values over a wide range of magnitudes, as the solver produces them.
std::vector<long double> SampleValues() {
    // The fixed seed gives the same 1024 values on every call, so both sides of the writing figure
    // format identical numbers.
    std::mt19937_64 random(1);
    std::vector<long double> values;
    for (int i = 0; i < 1024; ++i) {
        // The exponent runs from bias - 60 to bias + 59, which puts magnitudes from 2^-60 to just
        // under 2^60.
        const auto exponent = static_cast<std::uint16_t>(kExponentBias - 60 + random() % 120);
        // The extended format stores its leading 1 explicitly; without that bit the pattern would
        // not be a normal number. The other 63 bits stay random.
        long double value = ExtendedFromBits(exponent, random() | kIntegerBit);
        values.push_back(random() & 1 ? -value : value);
    }
    return values;
}

// The three kinds of text: 15-digit texts as the program writes them, short integers,
// and texts with exponents, 1024 of each.
enum class TextKind { Written, Integer, WithExponent };

std::vector<std::string> SampleTexts(TextKind kind) {
    // Must come before NumberToText below: the written texts need the point that strtold_l expects
    // in the C locale.
    SetDecimalSeparator('.');
    std::vector<std::string> texts;
    // One sequence of random numbers for all three, so that each kind has the same texts
    // alone as among the others.
    std::mt19937 random(2);
    // SampleValues draws from its own generator, so this loop leaves the sequence of the next two
    // untouched.
    for (const long double value : SampleValues())
        if (kind == TextKind::Written) texts.push_back(NumberToText(value));
    for (int i = 0; i < 1024; ++i) {
        // The remainder becomes an int before 1000 is taken off, since an unsigned 0 - 1000 would
        // wrap. The range is -1000 to 999.
        const std::string text = std::to_string(static_cast<int>(random() % 2000) - 1000);
        if (kind == TextKind::Integer) texts.push_back(text);
    }
    for (int i = 0; i < 1024; ++i) {
        // Draws of 12345, 67 and 305 give "12345.67E5". Exponents run from -300 to 299.
        const std::string text = std::to_string(random() % 100000) + "." + std::to_string(random() % 1000) + "E" +
                                 std::to_string(static_cast<int>(random() % 600) - 300);
        if (kind == TextKind::WithExponent) texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> SampleTexts() {
    std::vector<std::string> texts;
    for (const TextKind kind : {TextKind::Written, TextKind::Integer, TextKind::WithExponent})
        for (std::string& text : SampleTexts(kind)) texts.push_back(std::move(text));
    return texts;
}

void ReadTextToNumber(benchmark::State& state) {
    const auto texts = SampleTexts();
    SetDecimalSeparator('.');
    for (auto _ : state)
        for (const auto& text : texts) benchmark::DoNotOptimize(TextToNumber(text));
    // Counts single texts, 3 * 1024 = 3072 a pass, so the reported rate is texts per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

// Each kind apart, to show where the time of reading goes; no figure uses them.
void ReadTextToNumberOfKind(benchmark::State& state) {
    // The argument is the enumerator's position in TextKind, so reordering the enum would put the
    // labels below on the wrong kinds.
    const auto texts = SampleTexts(static_cast<TextKind>(state.range(0)));
    SetDecimalSeparator('.');
    for (auto _ : state)
        for (const auto& text : texts) benchmark::DoNotOptimize(TextToNumber(text));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
    state.SetLabel(state.range(0) == 0 ? "15-digit texts as written" : state.range(0) == 1 ? "integers" : "exponents");
}

void ReadStrtold(benchmark::State& state) {
    const auto texts = SampleTexts();
    // An explicit C locale keeps the point as separator whatever locale the process has set. It is
    // made and freed outside the timed loop.
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    for (auto _ : state)
        for (const auto& text : texts) benchmark::DoNotOptimize(strtold_l(text.c_str(), nullptr, c));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
    freelocale(c);
}

void WriteNumberToText(benchmark::State& state) {
    const auto values = SampleValues();
    SetDecimalSeparator('.');
    char buffer[kNumberTextCapacity];
    for (auto _ : state)
        for (const long double value : values) {
            benchmark::DoNotOptimize(WriteNumberText(value, buffer));
            // Makes the buffer's bytes count as read, so that no write can be dropped because the
            // next value overwrites it.
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void WriteSnprintf(benchmark::State& state) {
    const auto values = SampleValues();
    // snprintf takes its separator from the process-wide locale.
    std::setlocale(LC_NUMERIC, "C");
    // The longest result is 23 characters: sign, 15 digits, point and an exponent such as e-4932.
    char buffer[64];
    for (auto _ : state)
        for (const long double value : values) {
            benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15Lg", value));
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

BENCHMARK(ReadTextToNumber);
BENCHMARK(ReadTextToNumberOfKind)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(ReadStrtold);
BENCHMARK(WriteNumberToText);
BENCHMARK(WriteSnprintf);

// Initializing this constant registers the figures before main runs. The strings must equal the
// registered benchmark names, which carry no suffix here because neither arguments nor iterations
// are set.
const bool registered = [] {
    // With true as last field the goal is theirs / ours: if strtold needs 1000 us a pass,
    // TextToNumber may take at most 100.
    Figures().push_back({"reading: TextToNumber vs strtold", "ReadTextToNumber", "ReadStrtold", 10, true});
    Figures().push_back({"writing: NumberToText vs snprintf %.15Lg", "WriteNumberToText", "WriteSnprintf", 15, true});
    return true;
}();

}  // namespace
}  // namespace kvento::bench

// SPDX-License-Identifier: GPL-3.0-or-later
// kvento-solve: the solver of the Kvento window, from a terminal or a script.

#include <clocale>
#include <cstdio>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "DecimalSeparator.h"
#include "FileInput.h"
#include "FloatEnvironment.h"
#include "KventoSolve.h"
#include "MemoryBudget.h"
#include "StandardOutput.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::setlocale(LC_ALL, "");
    kvento::SetArithmeticEnvironment();
    kvento::ReadDecimalSeparatorFromLocale();

    try {
        kvento::cli::StandardOutput out;
        kvento::cli::Surroundings surroundings{
            [](const std::optional<std::string>& file) { return std::make_unique<kvento::cli::FileInput>(file); },
            out.Stream(), std::cerr, kvento::InputBound(kvento::AvailableMemoryBytes)};
        return kvento::cli::KventoSolve(std::vector<std::string>(argv + 1, argv + argc), surroundings);
    } catch (const std::bad_alloc&) {
        // Before the arguments could even be copied.
        std::fputs("Out of memory.\n", stderr);
        return 1;
    }
}

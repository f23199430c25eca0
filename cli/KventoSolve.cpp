// SPDX-License-Identifier: GPL-3.0-or-later
#include "KventoSolve.h"

#include <optional>

#include "CommandLine.h"
#include "DecimalSeparator.h"
#include "ErrorLine.h"
#include "FailureMessage.h"
#include "Failures.h"
#include "HeadlessSolve.h"
#include "ProgramNotice.h"
#include "ReadInput.h"
#include "SystemText.h"
#include "UsableCpus.h"

namespace kvento::cli {
namespace {

// Handles no failure itself: whatever is thrown here or below leaves through RunToAnEnd, which
// picks the message and the exit code.
int Run(const std::vector<std::string>& arguments, Surroundings& surroundings) {
    const Options options = ParseCommandLine(arguments);
    // Tested before the version, so help wins when both are asked for; neither opens the input.
    if (options.help) {
        surroundings.out << HelpText();
        return kSolved;
    }
    if (options.version) {
        surroundings.out << "kvento-solve " << kVersion << '\n' << kCopyrightNotice;
        return kSolved;
    }
    // The separator asked for holds for this run alone.
    std::optional<SeparatorScope> separator;
    // Built in an optional declared outside the if, so that it lasts through the reading and the
    // solve. It ends when Run is left, by an exception too, before a handler in RunToAnEnd writes
    // its message.
    if (options.separator) separator.emplace(*options.separator);

    const std::unique_ptr<InputSource> source = surroundings.openInput(options.file);
    const InputText input = ReadInput(*source, surroundings.bound);
    const SystemCells system = ReadSystemText(input.View(), surroundings.bound);
    // The processors found once for all the solves of the run.
    Computation computation;
    computation.cpus = UsableCpuCount();
    computation.threads = options.threads;
    return SolveSystem(system, options.repeat, options.steps, options.explain, surroundings.out, surroundings.errors,
                       computation);
}

int RunToAnEnd(const std::vector<std::string>& arguments, Surroundings& surroundings) {
    try {
        return Run(arguments, surroundings);
    } catch (const UsageError& error) {
        WriteRefusal(surroundings.errors, error.message);
        return kRefused;
    } catch (const InputError& error) {
        WriteRefusal(surroundings.errors, error.message);
        return kRefused;
    } catch (const EMalformedText& error) {
        WriteRefusal(surroundings.errors, error.Message());
        return kRefused;
    } catch (const EInputTooLarge& error) {
        WriteRefusal(surroundings.errors, error.Message());
        return kRefused;
    } catch (const OutputError& error) {
        WriteRefusal(surroundings.errors, error.message);
        return kNotWritten;
    } catch (...) {
        // Memory may run out anywhere, in reading as well as in a solve.
        WriteMessage(surroundings.errors, ResetArithmeticAndGetMessage());
        // The call above is passed no exception, so it has only the one being handled to go by and
        // must stay inside this handler.
        return kFailed;
    }
}

}  // namespace

int KventoSolve(const std::vector<std::string>& arguments, Surroundings& surroundings) {
    const int code = RunToAnEnd(arguments, surroundings);
    // The failed write has been reported already: leaving here avoids another flush and a second
    // message.
    if (code == kNotWritten) return code;
    try {
        // Done after a refused or failed run too, so that what was printed before the failure
        // still comes out. Short output may meet its first real write only here; if that fails, 3
        // replaces the code, even a 0 or a 1.
        surroundings.out.flush();
    } catch (const OutputError& error) {
        WriteRefusal(surroundings.errors, error.message);
        return kNotWritten;
    }
    return code;
}

}  // namespace kvento::cli

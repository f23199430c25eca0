// SPDX-License-Identifier: GPL-3.0-or-later
// The whole input path of kvento-solve in the fuzzer's process: the first bytes choose
// the options, the memory budget, the pieces the input comes in and a failure of the
// reading; the rest is the input, read, split, held to the input bound and solved, with
// the output into memory, in any of its three forms. The run must end in one of the documented outcomes: exit 0
// with every solve printed; exit 1 with the solves so far and one message; exit 2 with
// one refusal and nothing printed. Every line of the output is a row of n + 1 cells, the
// results' n cells, the message of no solution, or the empty line between solves, and
// the message on standard error is one safe and bounded line.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "DecimalSeparator.h"
#include "Failures.h"
#include "FloatEnvironment.h"
#include "FuzzSupport.h"
#include "KventoSolve.h"
#include "MemoryInput.h"
#include "SafeText.h"
#include "VisibleText.h"

namespace {

using kvento::fuzz::Quoted;
using kvento::fuzz::Require;

const std::string kNoSolution = "Система не имеет решений";

// The arguments the first byte chooses: a separator, a repeat count (0 is refused), a
// FILE, and now and then --help or an unknown option.
std::vector<std::string> Arguments(std::uint8_t byte, long& repeat) {
    std::vector<std::string> arguments;
    const char* const separators[] = {nullptr, "--separator=.", "--separator=,", "--separator=;"};
    if (const char* separator = separators[byte & 3]) arguments.emplace_back(separator);
    const char* const repeats[] = {nullptr, "2", "003", "0"};
    const long counts[] = {1, 2, 3, 0};
    repeat = counts[byte >> 2 & 3];
    if (const char* count = repeats[byte >> 2 & 3]) arguments.insert(arguments.end(), {"--repeat", count});
    if ((byte & 16) != 0) arguments.emplace_back("-");
    if ((byte >> 5) == 7) arguments.emplace_back("--help");
    if ((byte >> 5) == 6) arguments.emplace_back("--fast");
    return arguments;
}

// The lines of the input as the README describes them, cut the plain way: a byte-order
// mark at the start dropped, a carriage return before a line break dropped, and the
// empty lines at the end left out.
std::vector<std::string_view> ModelLines(std::string_view input) {
    if (input.starts_with("\xEF\xBB\xBF")) input.remove_prefix(3);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find('\n', start);
        const bool broken = end != std::string_view::npos;
        if (!broken) end = input.size();
        std::string_view line = input.substr(start, end - start);
        if (broken && line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::size_t Tabs(std::string_view line) { return static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')); }

// The fields of a line read in the form of the delimiter, as the README tells it: a
// field that begins with a quote runs to the quote that no second quote follows and must
// end the line or stand before a delimiter; in the delimited forms a quote elsewhere is an
// error, in the tab-separated one a character. The count, or 0 where the quoting breaks.
std::size_t ModelFields(std::string_view line, char delimiter) {
    std::size_t fields = 1;
    std::size_t i = 0;
    for (;;) {
        if (i < line.size() && line[i] == '"') {
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                if (line[i] != '"') continue;
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    ++i;
                    continue;
                }
                closed = true;
                ++i;
                break;
            }
            if (!closed || (i < line.size() && line[i] != delimiter)) return 0;
        } else {
            for (; i < line.size() && line[i] != delimiter; ++i)
                if (line[i] == '"' && delimiter != '\t') return 0;
        }
        if (i >= line.size()) return fields;
        ++i;
        ++fields;
    }
}

// The delimiters of the three forms, in the order in which they are taken.
constexpr char kDelimiters[] = {'\t', ';', ','};

// Whether the line holds the delimiter outside its quoted fields, a quote opening one at
// the start of the line or after any of the three delimiters.
bool HoldsOutsideQuotes(std::string_view line, char delimiter) {
    bool quoted = false;
    bool fieldStart = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                ++i;
            } else if (c == '"') {
                quoted = false;
            }
        } else if (c == '"' && fieldStart) {
            quoted = true;
        } else if (c == delimiter) {
            return true;
        }
        fieldStart = !quoted && (c == '\t' || c == ';' || c == ',');
    }
    return false;
}

std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

// The form the input is read in, and why, as an error of reading names it.
struct ModelForm {
    char delimiter = '\t';
    std::string reason;
};

ModelForm ModelFormOf(const std::vector<std::string_view>& lines) {
    const std::size_t n = lines.size();
    std::size_t first = 0;
    while (first < n && lines[first].empty()) ++first;
    if (first == n) return {};
    std::vector<char> allowed;
    for (const char delimiter : kDelimiters)
        if (HoldsOutsideQuotes(lines[first], delimiter)) allowed.push_back(delimiter);
    const std::string line = "line " + std::to_string(first + 1);
    if (allowed.empty()) return {',', "read as ','-separated: " + line + " has no tab, ';' or ',' outside quotes"};
    if (allowed.size() > 1)
        for (const char delimiter : allowed)
            if (std::all_of(lines.begin(), lines.end(),
                            [&](std::string_view l) { return ModelFields(l, delimiter) == n + 1; }))
                return {delimiter, ""};
    ModelForm form{allowed.front(), ""};
    if (form.delimiter == '\t') form.reason = "read as tab-separated: " + line + " has a tab outside quotes";
    if (form.delimiter == ';') form.reason = "read as ';'-separated: " + line + " has ';' outside quotes";
    if (form.delimiter == ',') form.reason = "read as ','-separated: " + line + " has ',' outside quotes and no tab or ';'";
    if (allowed.size() > 1)
        form.reason += ", and no form it allows gives " + Counted(n, "line", "lines") + " of " +
                       Counted(n + 1, "field", "fields");
    return form;
}

// "line K: " and one of the quoting errors, the form's reason after it; K, or 0 for none.
std::size_t QuotingErrorLine(const std::string& said, const std::string& reason) {
    const std::string prefix = "kvento-solve: line ";
    const std::string suffix = " (" + reason + ")\n";
    if (!said.starts_with(prefix) || !said.ends_with(suffix)) return 0;
    std::size_t end = prefix.size();
    while (end < said.size() && said[end] >= '0' && said[end] <= '9') ++end;
    if (end == prefix.size()) return 0;
    const std::string line = said.substr(prefix.size(), end - prefix.size());
    const std::string error = said.substr(end, said.size() - suffix.size() - end);
    const std::string quotedLineBreak = " holds a line break, which a cell cannot keep";
    const bool known = error == ": unclosed quote" || error == ": text after a closing quote" ||
                       error == ": quote inside an unquoted field" ||
                       (error.starts_with(": the quoted field of cell ") &&
                        error.ends_with(", " + line + quotedLineBreak));
    return known ? std::stoull(line) : 0;
}

std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        Require(end != std::string_view::npos, "an output line has no line break: " + Quoted(text.substr(start)));
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The solves printed: each the n rows of the working grid, then the results or the
// message, an empty line between two. Returns how many. Cells are printed as they
// stand, so where a quoted field of a delimited input holds a tab, a row shows more
// fields than it has cells: then only the lines are counted.
std::size_t CheckSolves(std::string_view out, std::size_t n, bool cellsHoldTabs) {
    const std::vector<std::string_view> lines = LinesOf(out);
    std::size_t i = 0;
    std::size_t solves = 0;
    while (i < lines.size()) {
        if (solves != 0) Require(lines[i++].empty(), "no empty line between two solves");
        for (std::size_t r = 0; r < n; ++r, ++i)
            Require(i < lines.size() && (cellsHoldTabs || Tabs(lines[i]) == n),
                    "a row of the working grid has no " + std::to_string(n + 1) + " cells");
        Require(i < lines.size(), "a solve is printed without its results");
        Require(cellsHoldTabs || Tabs(lines[i]) == n - 1 || lines[i] == kNoSolution,
                "the results line is " + Quoted(lines[i]));
        ++i;
        ++solves;
    }
    return solves;
}

// One line, valid UTF-8 without a control character, and at most 4096 characters but
// for the prefix and the joiner of a shortened message.
void CheckMessage(std::string_view errors) {
    Require(errors.ends_with('\n') && std::count(errors.begin(), errors.end(), '\n') == 1,
            "standard error is not one line: " + Quoted(errors));
    std::string_view line = errors.substr(0, errors.size() - 1);
    Require(kvento::VisibleText(line) == line, "the message is not in its visible form: " + Quoted(line));
    if (line.starts_with("kvento-solve: ")) line.remove_prefix(14);
    std::size_t characters = 0;
    for (const char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    Require(characters <= kvento::kMostCharactersShown || line.find(" characters left out] … ") != line.npos,
            "a message of " + std::to_string(characters) + " characters is not shortened");
}

// 2^19 bytes: kReadingMultiple (5) times 64 KB to read, and 44 * 45 cells of 256 bytes.
constexpr std::uint64_t kEnough = std::uint64_t{1} << 19;
static_assert(kEnough / kvento::InputBound::kReadingMultiple >= 64 * 1024);

// A refusal by the input bound: only where the budget is short of kReadingMultiple times
// a buffer of the input, or of the cells of the system that line 1 asks for.
void CheckBound(const std::string& said, std::uint64_t budget, bool enough) {
    const std::string cells = "kvento-solve: line 1 has ";
    if (said.starts_with(cells)) {
        const std::uint64_t fields = std::stoull(said.substr(cells.size()));
        Require(fields * (fields - 1) * kvento::InputBound::kBytesPerCell > budget,
                "a system that fits the budget is refused: " + Quoted(said));
    } else {
        Require(!enough, "the reading is refused with enough memory for it: " + Quoted(said));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kvento::SetArithmeticEnvironment();
    // Once for the whole run: a run that names another one puts this one back.
    Require(kvento::SetDecimalSeparator(','), "the separator is refused");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kvento::SetArithmeticEnvironment();
    kvento::fuzz::ByteReader in(data, size);
    long repeat = 1;
    const std::vector<std::string> arguments = Arguments(in.Byte(), repeat);
    // The budget: mostly enough to read any input of 64 KB, kReadingMultiple times over,
    // and to solve up to 44 unknowns, so that the solves stay quick; else from 256 bytes
    // to 128 KB.
    const std::uint8_t budgetByte = in.Byte();
    const bool enough = budgetByte < 128;
    const std::uint64_t budget = enough ? kEnough : std::uint64_t{256} << (budgetByte % 10);
    const std::size_t piece = in.Byte();
    const std::uint8_t failure = in.Byte();
    const std::string_view input = in.Bytes(size);

    const auto fail = [failure] {
        if (failure == 255) throw kvento::cli::InputError{"cannot read standard input: Input/output error"};
        if (failure == 254) throw std::bad_alloc();
    };
    std::ostringstream out;
    std::ostringstream errors;
    kvento::cli::Surroundings surroundings{
        [&](const std::optional<std::string>&) {
            return std::make_unique<kvento::test::MemoryInput>(input, std::vector<std::size_t>{piece}, fail);
        },
        out, errors, kvento::InputBound([budget] { return budget; })};
    const int code = kvento::cli::KventoSolve(arguments, surroundings);

    Require((kvento::detail::ExceptionFlags() & kvento::detail::kErrorFlags) == 0, "an error flag is left set");
    Require(kvento::DecimalSeparator() == ',', "the separator of a run is left set");
    const std::string printed = out.str();
    const std::string said = errors.str();
    const std::vector<std::string_view> lines = ModelLines(input);
    const std::size_t n = lines.size();
    const ModelForm form = ModelFormOf(lines);
    const char delimiter = form.delimiter;
    // Cells printed as they stand: a quoted field holding a tab shows as more fields.
    const bool cellsHoldTabs = std::any_of(lines.begin(), lines.end(), [&](std::string_view line) {
        return delimiter != '\t' ? Tabs(line) != 0 : line.find('"') != std::string_view::npos;
    });
    bool fieldsRight = n > 0;
    for (const std::string_view line : lines) fieldsRight = fieldsRight && ModelFields(line, delimiter) == n + 1;
    const bool help = !arguments.empty() && arguments.back() == "--help";
    const bool badOption = !arguments.empty() && arguments.back() == "--fast";
    if (!help && (badOption || repeat == 0)) Require(code == kvento::cli::kRefused, "a bad option is taken");

    switch (code) {
        case kvento::cli::kSolved:
            Require(said.empty(), "a run that ended well says " + Quoted(said));
            if (help) {
                Require(printed == kvento::cli::HelpText(), "--help prints " + Quoted(printed.substr(0, 100)));
                break;
            }
            Require(fieldsRight, "an input that is no system is solved");
            Require(failure < 254, "a failed reading is solved");
            Require(CheckSolves(printed, n, cellsHoldTabs) == static_cast<std::size_t>(repeat),
                    "not " + std::to_string(repeat) + " solves are printed");
            break;
        case kvento::cli::kFailed:
            CheckMessage(said);
            if (failure == 254 && said == "Out of memory.\n" && printed.empty()) break;
            Require(fieldsRight, "an input that is no system fails in a solve");
            Require(CheckSolves(printed, n, cellsHoldTabs) <= static_cast<std::size_t>(repeat), "more solves than asked for");
            break;
        case kvento::cli::kRefused: {
            CheckMessage(said);
            Require(said.starts_with("kvento-solve: "), "a refusal without the program's name: " + Quoted(said));
            Require(printed.empty(), "a refusal prints " + Quoted(printed.substr(0, 100)));
            const bool bound = said.find("the memory available") != std::string::npos;
            if (bound) CheckBound(said, budget, enough);
            if (!bound && failure != 255 && said.find("--") == std::string::npos) {
                // Refused for its lines: the model's count of them and of their fields.
                if (n == 0) {
                    Require(said == "kvento-solve: the input holds no equations\n", "no lines give " + Quoted(said));
                } else if (const std::size_t quoting = QuotingErrorLine(said, form.reason); quoting != 0) {
                    // Lines are checked in order: those before it have their fields.
                    Require(quoting <= n && ModelFields(lines[quoting - 1], delimiter) == 0,
                            "a quoting error on a line whose quoting is sound: " + Quoted(said));
                    for (std::size_t k = 0; k + 1 < quoting; ++k)
                        Require(ModelFields(lines[k], delimiter) == n + 1, "a line before " + Quoted(said) +
                                                                               " has a wrong field count");
                } else {
                    Require(!fieldsRight, "a system is refused: " + Quoted(said));
                    std::size_t wrong = 0;
                    while (ModelFields(lines[wrong], delimiter) == n + 1) ++wrong;
                    const std::size_t fields = ModelFields(lines[wrong], delimiter);
                    Require(fields != 0, "a line whose quoting breaks gives " + Quoted(said));
                    const std::string expected =
                        "kvento-solve: line " + std::to_string(wrong + 1) + " has " + Counted(fields, "field", "fields") +
                        "; " + (n == 1 ? "1 line needs 2 fields" : std::to_string(n) + " lines need " +
                                                                       std::to_string(n + 1) + " fields each") +
                        (fields < n + 1 ? ": spreadsheets drop empty last cells" : "") + " (" + form.reason + ")\n";
                    Require(said == expected, Quoted(said) + " where the model gives " + Quoted(expected));
                }
            }
            break;
        }
        default:
            kvento::fuzz::Finding("kvento-solve ends with " + std::to_string(code));
    }
    return 0;
}

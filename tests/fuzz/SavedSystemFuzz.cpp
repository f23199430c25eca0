// SPDX-License-Identifier: GPL-3.0-or-later
// Systems saved and opened again: cells decoded from the bytes, or the cells of any text
// that reads as a system, written in both forms that a save writes and read back. Each
// must come back as the same cells, or the save must refuse it for a line break; and
// kvento-solve's early check of line 1 must count no more fields than the reading finds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "DelimitedText.h"
#include "FuzzSupport.h"
#include "SystemText.h"

namespace {

using kvento::EMalformedText;
using kvento::TextForm;
using kvento::TextRows;
using kvento::fuzz::ByteReader;
using kvento::fuzz::Quoted;
using kvento::fuzz::Require;

const kvento::InputBound kNoBound([] { return ~std::uint64_t{0}; });

// The characters that matter to the forms, chosen by the low bytes; a high byte stands
// for itself, so that invalid UTF-8 and the byte-order mark's bytes come too.
constexpr std::string_view kAlphabet = "\"\";,\t \r\n1x";

std::string Cell(ByteReader& bytes) {
    std::string cell;
    for (std::size_t length = bytes.Byte() % 8; length > 0; --length) {
        const std::uint8_t byte = bytes.Byte();
        cell += byte >= 0x80 ? static_cast<char>(byte) : kAlphabet[byte % kAlphabet.size()];
    }
    return cell;
}

std::string Shown(const TextRows& rows) {
    std::string shown;
    for (const auto& row : rows) {
        for (const std::string& cell : row) shown += Quoted(cell) + " ";
        shown += "/ ";
    }
    return shown;
}

void SavedAndOpened(const TextRows& rows) {
    bool lineBreak = false;
    for (const auto& row : rows)
        for (const std::string& cell : row) lineBreak = lineBreak || cell.find('\n') != std::string::npos;
    for (const TextForm form : {TextForm::TabSeparated, TextForm::Semicolons}) {
        std::string text;
        try {
            text = kvento::WriteSystemText(rows, form);
        } catch (const EMalformedText&) {
            Require(lineBreak, "a save refused cells without a line break: " + Shown(rows));
            continue;
        }
        Require(!lineBreak, "a save kept a line break: " + Shown(rows));
        TextRows read;
        try {
            read = kvento::ReadSystemText(text, kNoBound).Rows();
        } catch (const EMalformedText& error) {
            kvento::fuzz::Finding("a saved system does not open: " + error.Message() + " in " + Quoted(text));
        }
        Require(read == rows, "a saved system opens as other cells: " + Shown(rows) + "read as " + Shown(read));
        Require(kvento::LeastFieldCount(std::string_view(text).substr(0, text.find('\n'))) <= rows.size() + 1,
                "the early check counts more fields than line 1 has: " + Quoted(text));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader bytes(data, size);
    if (bytes.Byte() % 2 == 0) {
        const std::size_t n = 1 + bytes.Byte() % 4;
        TextRows rows(n, std::vector<std::string>(n + 1));
        for (auto& row : rows)
            for (std::string& cell : row) cell = Cell(bytes);
        SavedAndOpened(rows);
        return 0;
    }
    // Whatever text opens as a system is saved and opened again as the same cells.
    const std::string_view text = bytes.Bytes(size);
    TextRows rows;
    try {
        rows = kvento::ReadSystemText(text, kNoBound).Rows();
    } catch (const EMalformedText&) {
        return 0;
    }
    SavedAndOpened(rows);
    return 0;
}

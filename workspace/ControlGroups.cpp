// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlGroups.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <iterator>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

namespace kvento {
namespace {

namespace fs = std::filesystem;

// Calls piece(p) for each piece of the text between the separators, empty ones
// included, until it returns true; true if one did. No piece is copied: a question
// reads the whole mount table.
template <typename Piece>
bool AnyPiece(std::string_view text, char separator, const Piece& piece) {
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        if (piece(text.substr(start, end == std::string_view::npos ? end : end - start))) return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

bool Lists(std::string_view commaList, std::string_view item) {
    return AnyPiece(commaList, ',', [item](std::string_view listed) { return listed == item; });
}

// A file of /proc or of a cgroup file system whole, read with no stream: these files
// are small, and a question reads several of them. Empty where it cannot be read.
std::string SmallFile(const fs::path& path) {
    std::string text;
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return text;
    char buffer[4096];
    for (ssize_t count; (count = ::read(file, buffer, sizeof buffer)) != 0;) {
        if (count < 0) {
            if (errno == EINTR) continue;
            text.clear();
            break;
        }
        text.append(buffer, static_cast<std::size_t>(count));
        if (text.size() > (std::size_t{1} << 20)) break;  // no such file is this long
    }
    ::close(file);
    return text;
}

// mountinfo writes a space, a tab, a line break and a backslash in a path as \ooo.
std::string Unescaped(std::string_view field) {
    std::string path;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto octal = [&](std::size_t at) { return at < field.size() && field[at] >= '0' && field[at] <= '7'; };
        if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            path += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            path += field[i];
        }
    }
    return path;
}

struct Mount {
    std::string groupRoot;   // the folder of the hierarchy mounted there
    std::string mountPoint;
};

// The first mount of the hierarchy in mountinfo's text: cgroup2 for v2, or the v1
// cgroup file system whose options name the controller.
std::optional<Mount> FindMount(std::string_view mountinfo, const std::string& v1Controller) {
    std::optional<Mount> found;
    AnyPiece(mountinfo, '\n', [&](std::string_view line) {
        // ID, parent, device, root, mount point, options, optional fields, then after
        // " - " the type, the source and the super options.
        const std::size_t dash = line.find(" - ");
        if (dash == std::string_view::npos) return false;
        std::string_view before[5];
        std::size_t count = 0;
        AnyPiece(line.substr(0, dash), ' ', [&](std::string_view word) {
            before[count++] = word;
            return count == std::size(before);
        });
        std::string_view after[3];
        std::size_t afterCount = 0;
        AnyPiece(line.substr(dash + 3), ' ', [&](std::string_view word) {
            after[afterCount++] = word;
            return afterCount == std::size(after);
        });
        if (count < std::size(before) || afterCount < std::size(after)) return false;
        const bool wanted =
            v1Controller.empty() ? after[0] == "cgroup2" : after[0] == "cgroup" && Lists(after[2], v1Controller);
        if (wanted) found = Mount{Unescaped(before[3]), Unescaped(before[4])};
        return wanted;
    });
    return found;
}

// The group's path in the hierarchy, from a line "ID:controllers:path" of
// /proc/self/cgroup: v2's has ID 0 and no controllers.
std::optional<std::string> FindGroupPath(std::string_view cgroup, const std::string& v1Controller) {
    std::optional<std::string> found;
    AnyPiece(cgroup, '\n', [&](std::string_view line) {
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) return false;
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const bool wanted =
            v1Controller.empty() ? line.substr(0, first) == "0" && controllers.empty() : Lists(controllers, v1Controller);
        if (wanted) found = std::string(line.substr(second + 1));
        return wanted;
    });
    return found;
}

// The first word of a file of the group, if it can be read.
std::optional<std::string> FirstWord(const fs::path& file) {
    const std::string text = SmallFile(file);
    const std::size_t start = text.find_first_not_of(" \t\n");
    if (start == std::string::npos) return std::nullopt;
    return text.substr(start, text.find_first_of(" \t\n", start) - start);
}

template <typename Number>
std::optional<Number> NumberIn(std::string_view word) {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

template <typename Number>
std::optional<Number> NumberFile(const fs::path& file) {
    const std::optional<std::string> word = FirstWord(file);
    return word ? NumberIn<Number>(*word) : std::nullopt;
}

// v1 writes "no limit" as the largest count of pages a 63-bit count of bytes holds;
// no machine has a quarter of that.
constexpr std::uint64_t kNoLimitFrom = std::uint64_t{1} << 62;

// Room under a limit; none where the limit is "max", v1's "no limit", or a file cannot
// be read. The usage is read only under a limit.
std::optional<std::uint64_t> Room(const fs::path& limitFile, const fs::path& usageFile) {
    std::optional<std::uint64_t> limit = NumberFile<std::uint64_t>(limitFile);
    if (limit && *limit >= kNoLimitFrom) limit.reset();
    const std::optional<std::uint64_t> usage = limit ? NumberFile<std::uint64_t>(usageFile) : std::nullopt;
    if (!usage) return std::nullopt;
    return *limit > *usage ? *limit - *usage : 0;
}

// Processors' worth of time, rounded up; none for a quota that is no positive number
// ("max" in v2, -1 in v1).
std::optional<unsigned> Processors(std::optional<std::int64_t> quota, std::optional<std::int64_t> period) {
    if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
    const std::int64_t processors = (*quota - 1) / *period + 1;
    return static_cast<unsigned>(std::min<std::int64_t>(processors, std::numeric_limits<unsigned>::max()));
}

// The path under the folder, one part at a time, with no trailing separator: so that a
// group's folder and its ancestors compare equal to the mount point's.
fs::path Below(const fs::path& folder, const fs::path& path) {
    fs::path joined = folder.lexically_normal();
    if (joined.has_relative_path() && joined.filename().empty()) joined = joined.parent_path();
    for (const fs::path& part : path.relative_path())
        if (!part.empty() && part != ".") joined /= part;
    return joined;
}

template <typename T>
void KeepLeast(std::optional<T>& least, std::optional<T> value) {
    if (value && (!least || *value < *least)) least = value;
}

}  // namespace

ControlGroups::ControlGroups(fs::path root) : root_(std::move(root)) {}

ControlGroups::Tables ControlGroups::ReadTables() const {
    return {SmallFile(root_ / "proc/self/cgroup"), SmallFile(root_ / "proc/self/mountinfo")};
}

std::vector<fs::path> ControlGroups::GroupFolders(const Tables& tables, const std::string& v1Controller) const {
    const std::optional<std::string> path = FindGroupPath(tables.cgroup, v1Controller);
    const std::optional<Mount> mount = path ? FindMount(tables.mountinfo, v1Controller) : std::nullopt;
    if (!mount) return {};
    const fs::path mountFolder = Below(root_, mount->mountPoint);

    // The group's path within the mounted folder of the hierarchy. A path that climbs,
    // as a group outside the process's namespace is shown, stays at the mount point.
    const fs::path group = fs::path(*path).lexically_normal();
    fs::path within = group.lexically_relative(fs::path(mount->groupRoot).lexically_normal());
    if (within.empty() || *within.begin() == "..") within = group.relative_path();
    const bool climbs = std::any_of(within.begin(), within.end(), [](const fs::path& part) { return part == ".."; });
    fs::path folder = climbs ? mountFolder : Below(mountFolder, within);
    std::error_code error;
    if (!fs::is_directory(folder, error)) folder = mountFolder;

    std::vector<fs::path> folders;
    for (;;) {
        folders.push_back(folder);
        if (folder == mountFolder || !folder.has_relative_path()) return folders;
        folder = folder.parent_path();
    }
}

std::optional<std::uint64_t> ControlGroups::MemoryRoomBytes() const {
    const Tables tables = ReadTables();
    std::optional<std::uint64_t> least;
    for (const fs::path& folder : GroupFolders(tables, ""))
        KeepLeast(least, Room(folder / "memory.max", folder / "memory.current"));
    for (const fs::path& folder : GroupFolders(tables, "memory"))
        KeepLeast(least, Room(folder / "memory.limit_in_bytes", folder / "memory.usage_in_bytes"));
    return least;
}

std::optional<unsigned> ControlGroups::CpuQuota() const {
    const Tables tables = ReadTables();
    std::optional<unsigned> least;
    for (const fs::path& folder : GroupFolders(tables, "")) {
        // "QUOTA PERIOD", QUOTA being "max" where there is none.
        const std::string text = SmallFile(folder / "cpu.max");
        const std::string_view line = std::string_view(text).substr(0, text.find('\n'));
        const std::size_t space = line.find(' ');
        if (space != std::string_view::npos)
            KeepLeast(least, Processors(NumberIn<std::int64_t>(line.substr(0, space)),
                                        NumberIn<std::int64_t>(line.substr(space + 1))));
    }
    for (const fs::path& folder : GroupFolders(tables, "cpu"))
        KeepLeast(least, Processors(NumberFile<std::int64_t>(folder / "cpu.cfs_quota_us"),
                                    NumberFile<std::int64_t>(folder / "cpu.cfs_period_us")));
    return least;
}

}  // namespace kvento

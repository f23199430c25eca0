#include "ControlGroups.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

namespace kvento {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

bool Lists(std::string_view commaList, std::string_view item) {
    const std::vector<std::string> items = Split(commaList, ',');
    return std::find(items.begin(), items.end(), item) != items.end();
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

// The first mount of the hierarchy: cgroup2 for v2, or the v1 cgroup file system whose
// options name the controller.
std::optional<Mount> FindMount(const fs::path& mountinfo, const std::string& v1Controller) {
    std::ifstream in(mountinfo);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        // ID, parent, device, root, mount point, options, optional fields, "-", type,
        // source, super options.
        const auto dash = std::find(words.begin(), words.end(), "-");
        if (words.size() < 6 || dash == words.end() || words.end() - dash < 4) continue;
        const std::string& type = dash[1];
        const std::string& superOptions = dash[3];
        const bool wanted =
            v1Controller.empty() ? type == "cgroup2" : type == "cgroup" && Lists(superOptions, v1Controller);
        if (wanted) return Mount{Unescaped(words[3]), Unescaped(words[4])};
    }
    return std::nullopt;
}

// The group's path in the hierarchy, from a line "ID:controllers:path" of
// /proc/self/cgroup: v2's has ID 0 and no controllers.
std::optional<std::string> FindGroupPath(const fs::path& cgroup, const std::string& v1Controller) {
    std::ifstream in(cgroup);
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string_view controllers = std::string_view(line).substr(first + 1, second - first - 1);
        const bool wanted = v1Controller.empty() ? line.compare(0, first, "0") == 0 && controllers.empty()
                                                 : Lists(controllers, v1Controller);
        if (wanted) return line.substr(second + 1);
    }
    return std::nullopt;
}

// The first word of a file of the group, if it can be read.
std::optional<std::string> FirstWord(const fs::path& file) {
    std::ifstream in(file);
    std::string word;
    if (!(in >> word)) return std::nullopt;
    return word;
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

// Room under a limit; none where the limit is "max" or a file cannot be read.
std::optional<std::uint64_t> Room(const fs::path& limitFile, const fs::path& usageFile) {
    const std::optional<std::uint64_t> limit = NumberFile<std::uint64_t>(limitFile);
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

std::vector<fs::path> ControlGroups::GroupFolders(const std::string& v1Controller) const {
    const std::optional<std::string> path = FindGroupPath(root_ / "proc/self/cgroup", v1Controller);
    const std::optional<Mount> mount = path ? FindMount(root_ / "proc/self/mountinfo", v1Controller) : std::nullopt;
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
    std::optional<std::uint64_t> least;
    for (const fs::path& folder : GroupFolders(""))
        KeepLeast(least, Room(folder / "memory.max", folder / "memory.current"));
    for (const fs::path& folder : GroupFolders("memory"))
        KeepLeast(least, Room(folder / "memory.limit_in_bytes", folder / "memory.usage_in_bytes"));
    return least;
}

std::optional<unsigned> ControlGroups::CpuQuota() const {
    std::optional<unsigned> least;
    for (const fs::path& folder : GroupFolders("")) {
        // "QUOTA PERIOD", QUOTA being "max" where there is none.
        std::ifstream in(folder / "cpu.max");
        std::string quota, period;
        if (in >> quota >> period)
            KeepLeast(least, Processors(NumberIn<std::int64_t>(quota), NumberIn<std::int64_t>(period)));
    }
    for (const fs::path& folder : GroupFolders("cpu"))
        KeepLeast(least, Processors(NumberFile<std::int64_t>(folder / "cpu.cfs_quota_us"),
                                    NumberFile<std::int64_t>(folder / "cpu.cfs_period_us")));
    return least;
}

}  // namespace kvento

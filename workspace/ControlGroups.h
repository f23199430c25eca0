// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The control groups (cgroups) the process belongs to, as Linux shows them under /proc
// and in the cgroup file systems: the memory and the processor time they leave it. A
// container's limits are set there, not in the process's own limits, so a process that
// asked only the machine would take more than its group gives and meet the kernel's
// out-of-memory killer, or start more threads than it has processors.
//
// Both versions are read: v2 (one hierarchy, "0::/path" in /proc/self/cgroup) and v1 (a
// hierarchy per controller), since a machine may mount both. The group of each is found
// from /proc/self/cgroup and /proc/self/mountinfo; its folder under the mount point is
// the group's path less the mount's own root, or the mount point itself where that
// folder does not exist (a group named from outside the process's namespace). The
// group's ancestors up to the mount point limit it too. Nothing is kept between
// questions: each reads the files afresh, and a file that cannot be read sets no limit.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kvento {

class ControlGroups {
public:
    // root is where the file system's root lies: "/" for the machine's own; a test
    // gives a folder holding proc/self/cgroup, proc/self/mountinfo and the mount points.
    explicit ControlGroups(std::filesystem::path root = "/");

    // The least room that the memory limits of the process's groups and their ancestors
    // leave: v2 memory.max less memory.current, v1 memory.limit_in_bytes less
    // memory.usage_in_bytes, 0 where the usage has reached the limit. The page cache
    // counts in the usage, so the room is a lower bound. None where no limit is set
    // ("max", or v1's largest count).
    std::optional<std::uint64_t> MemoryRoomBytes() const;

    // The fewest processors' worth of time that the CPU quotas of those groups give:
    // v2 cpu.max, v1 cpu.cfs_quota_us over cpu.cfs_period_us, rounded up, at least 1.
    // None where no quota is set.
    std::optional<unsigned> CpuQuota() const;

private:
    // /proc/self/cgroup and /proc/self/mountinfo, read once for a question.
    struct Tables {
        std::string cgroup;
        std::string mountinfo;
    };
    Tables ReadTables() const;
    // The folders of the process's group in the hierarchy of a v1 controller, or of v2
    // when the controller is empty, and of its ancestors up to the mount point, the
    // group's own first; none when the process is in no such hierarchy.
    std::vector<std::filesystem::path> GroupFolders(const Tables& tables, const std::string& v1Controller) const;

    std::filesystem::path root_;
};

}  // namespace kvento

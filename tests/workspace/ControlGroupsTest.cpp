// SPDX-License-Identifier: GPL-3.0-or-later
// The limits of the process's control groups, read from a folder laid out as /proc and
// the cgroup file systems lie: which group's files count, and what they say.

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ControlGroups.h"
#include "MemoryBudget.h"
#include "UsableCpus.h"

namespace kvento {
namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::string>>;

// A v2 hierarchy at /sys/fs/cgroup, as a system with only v2 mounts it.
const std::string kV2Mount = "30 25 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw,nsdelegate\n";
// v1 hierarchies, as older systems and some containers mount them.
const std::string kV1Mounts =
    "37 36 0:33 / /sys/fs/cgroup/cpu,cpuacct rw,relatime shared:9 - cgroup cgroup rw,cpu,cpuacct\n"
    "40 36 0:36 / /sys/fs/cgroup/memory rw,relatime shared:12 - cgroup cgroup rw,memory\n";

// A folder of its own, removed again, that holds the given files.
class FakeRoot {
public:
    explicit FakeRoot(const Files& files) {
        static int made = 0;
        root_ = fs::temp_directory_path() /
                ("kvento-cgroups-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const auto& [path, text] : files) {
            const fs::path file = root_ / path;
            fs::create_directories(file.parent_path());
            if (!file.filename().empty()) std::ofstream(file) << text;
        }
    }
    ~FakeRoot() { fs::remove_all(root_); }
    FakeRoot(const FakeRoot&) = delete;
    FakeRoot& operator=(const FakeRoot&) = delete;

    ControlGroups Groups() const { return ControlGroups(root_); }

private:
    fs::path root_;
};

struct GroupCase {
    const char* name;
    Files files;
    std::optional<std::uint64_t> memoryRoom;
    std::optional<unsigned> cpuQuota;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class ReadingControlGroups : public testing::TestWithParam<GroupCase> {};

TEST_P(ReadingControlGroups, GivesTheLeastRoomAndQuota) {
    const FakeRoot root(GetParam().files);
    EXPECT_EQ(root.Groups().MemoryRoomBytes(), GetParam().memoryRoom);
    EXPECT_EQ(root.Groups().CpuQuota(), GetParam().cpuQuota);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadingControlGroups, testing::Values(
    GroupCase{"v2, the group's own limits",
              {{"proc/self/cgroup", "0::/app\n"}, {"proc/self/mountinfo", kV2Mount},
               {"sys/fs/cgroup/app/memory.max", "1000000\n"}, {"sys/fs/cgroup/app/memory.current", "400000\n"},
               {"sys/fs/cgroup/app/cpu.max", "150000 100000\n"}},
              600000, 2},
    // A parent's tighter limit binds the child, whose own is looser or absent.
    GroupCase{"v2, an ancestor's limits are tighter",
              {{"proc/self/cgroup", "0::/user.slice/app\n"}, {"proc/self/mountinfo", kV2Mount},
               {"sys/fs/cgroup/user.slice/app/memory.max", "max\n"},
               {"sys/fs/cgroup/user.slice/app/memory.current", "5000\n"},
               {"sys/fs/cgroup/user.slice/app/cpu.max", "max 100000\n"},
               {"sys/fs/cgroup/user.slice/memory.max", "800000\n"},
               {"sys/fs/cgroup/user.slice/memory.current", "700000\n"},
               {"sys/fs/cgroup/user.slice/cpu.max", "300000 100000\n"}},
              100000, 3},
    GroupCase{"v2, no limit set anywhere",
              {{"proc/self/cgroup", "0::/app\n"}, {"proc/self/mountinfo", kV2Mount},
               {"sys/fs/cgroup/app/memory.max", "max\n"}, {"sys/fs/cgroup/app/memory.current", "5000\n"},
               {"sys/fs/cgroup/app/cpu.max", "max 100000\n"}},
              std::nullopt, std::nullopt},
    // Page cache counts in the usage, which can pass the limit for a moment.
    GroupCase{"v2, the usage at or past the limit leaves no room",
              {{"proc/self/cgroup", "0::/app\n"}, {"proc/self/mountinfo", kV2Mount},
               {"sys/fs/cgroup/app/memory.max", "4096\n"}, {"sys/fs/cgroup/app/memory.current", "8192\n"}},
              0, std::nullopt},
    // Less than one processor's worth still runs on one.
    GroupCase{"v2, a quota of a fifth of a processor",
              {{"proc/self/cgroup", "0::/\n"}, {"proc/self/mountinfo", kV2Mount},
               {"sys/fs/cgroup/cpu.max", "20000 100000\n"}},
              std::nullopt, 1},
    // Inside a cgroup namespace the mount's root is the group itself: its path is "/".
    GroupCase{"v2, a container's own view",
              {{"proc/self/cgroup", "0::/\n"}, {"proc/self/mountinfo", kV2Mount},
               {"sys/fs/cgroup/memory.max", "2000\n"}, {"sys/fs/cgroup/memory.current", "500\n"}},
              1500, std::nullopt},
    // Without a namespace the container's group is named from the host, and only it is
    // mounted: the folder of that name does not exist under the mount point.
    GroupCase{"v2, a group named from outside falls back to the mount point",
              {{"proc/self/cgroup", "0::/system.slice/docker-1234.scope\n"}, {"proc/self/mountinfo", kV2Mount},
               {"sys/fs/cgroup/memory.max", "2000\n"}, {"sys/fs/cgroup/memory.current", "500\n"}},
              1500, std::nullopt},
    // The mount's root is the group: the path less that root is the mount point.
    GroupCase{"v2, the mount's root is the group's path",
              {{"proc/self/cgroup", "0::/docker/1234/app\n"},
               {"proc/self/mountinfo", "30 25 0:26 /docker/1234 /sys/fs/cgroup ro - cgroup2 cgroup2 rw\n"},
               {"sys/fs/cgroup/app/memory.max", "9000\n"}, {"sys/fs/cgroup/app/memory.current", "1000\n"},
               {"sys/fs/cgroup/memory.max", "7000\n"}, {"sys/fs/cgroup/memory.current", "1000\n"}},
              6000, std::nullopt},
    // A group outside the process's namespace is shown with "..": nothing above the
    // mount point is read.
    GroupCase{"v2, a path that climbs stays at the mount point",
              {{"proc/self/cgroup", "0::/../../elsewhere\n"}, {"proc/self/mountinfo", kV2Mount},
               {"sys/fs/cgroup/memory.max", "3000\n"}, {"sys/fs/cgroup/memory.current", "1000\n"},
               {"sys/memory.max", "1\n"}, {"sys/memory.current", "0\n"}},
              2000, std::nullopt},
    GroupCase{"v1, memory and a shared cpu,cpuacct hierarchy",
              {{"proc/self/cgroup", "5:cpu,cpuacct:/docker/abc\n4:memory:/docker/abc\n1:name=systemd:/\n"},
               {"proc/self/mountinfo", kV1Mounts},
               {"sys/fs/cgroup/memory/docker/abc/memory.limit_in_bytes", "536870912\n"},
               {"sys/fs/cgroup/memory/docker/abc/memory.usage_in_bytes", "36870912\n"},
               {"sys/fs/cgroup/cpu,cpuacct/docker/abc/cpu.cfs_quota_us", "250000\n"},
               {"sys/fs/cgroup/cpu,cpuacct/docker/abc/cpu.cfs_period_us", "100000\n"}},
              500000000, 3},
    // v1 writes "no limit" as a huge number, and "no quota" as -1.
    GroupCase{"v1, no limit and no quota",
              {{"proc/self/cgroup", "5:cpu,cpuacct:/\n4:memory:/\n"}, {"proc/self/mountinfo", kV1Mounts},
               {"sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
               {"sys/fs/cgroup/memory/memory.usage_in_bytes", "4751130624\n"},
               {"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_quota_us", "-1\n"},
               {"sys/fs/cgroup/cpu,cpuacct/cpu.cfs_period_us", "100000\n"}},
              std::nullopt, std::nullopt},
    // A machine that mounts both: the least room of either wins.
    GroupCase{"v1 and v2 together",
              {{"proc/self/cgroup", "4:memory:/job\n0::/job\n"},
               {"proc/self/mountinfo", kV1Mounts + "46 36 0:42 / /sys/fs/cgroup/unified rw - cgroup2 cgroup2 rw\n"},
               {"sys/fs/cgroup/memory/job/memory.limit_in_bytes", "100000\n"},
               {"sys/fs/cgroup/memory/job/memory.usage_in_bytes", "10000\n"},
               {"sys/fs/cgroup/unified/job/memory.max", "50000\n"},
               {"sys/fs/cgroup/unified/job/memory.current", "10000\n"}},
              40000, std::nullopt},
    // mountinfo writes a space in a path as \040.
    GroupCase{"a mount point with a space",
              {{"proc/self/cgroup", "0::/\n"},
               {"proc/self/mountinfo", "30 25 0:26 / /cgroup\\040root rw - cgroup2 none rw\n"},
               {"cgroup root/memory.max", "700\n"}, {"cgroup root/memory.current", "100\n"}},
              600, std::nullopt},
    GroupCase{"files that cannot be read set no limit",
              {{"proc/self/cgroup", "0::/app\n"}, {"proc/self/mountinfo", kV2Mount},
               {"sys/fs/cgroup/app/memory.max", "lots\n"}, {"sys/fs/cgroup/app/memory.current", "1\n"},
               {"sys/fs/cgroup/app/cpu.max", "\n"}},
              std::nullopt, std::nullopt},
    GroupCase{"no cgroup file system mounted", {{"proc/self/cgroup", "0::/\n"}, {"proc/self/mountinfo", ""}},
              std::nullopt, std::nullopt},
    GroupCase{"no /proc", {}, std::nullopt, std::nullopt}
));

// The memory budget heeds the group: a room far below what the machine has decides.
TEST(MemoryBudget, TakesTheRoomOfTheControlGroup) {
    const FakeRoot root({{"proc/self/cgroup", "0::/\n"}, {"proc/self/mountinfo", kV2Mount},
                         {"sys/fs/cgroup/memory.max", "1000000\n"}, {"sys/fs/cgroup/memory.current", "12345\n"}});
    EXPECT_EQ(AvailableMemoryBytesIn(root.Groups()), 1000000u - 12345u);
    const FakeRoot none({});
    EXPECT_GT(AvailableMemoryBytesIn(none.Groups()), 1000000u);
}

// The calling thread's affinity mask for the scope, then the old mask again.
class AffinityScope {
public:
    explicit AffinityScope(const std::vector<int>& cpus) {
        sched_getaffinity(0, sizeof old_, &old_);
        cpu_set_t set;
        CPU_ZERO(&set);
        for (const int cpu : cpus) CPU_SET(cpu, &set);
        set_ = sched_setaffinity(0, sizeof set, &set) == 0;
    }
    ~AffinityScope() { sched_setaffinity(0, sizeof old_, &old_); }
    AffinityScope(const AffinityScope&) = delete;
    AffinityScope& operator=(const AffinityScope&) = delete;
    bool Set() const { return set_; }

private:
    cpu_set_t old_{};
    bool set_ = false;
};

// The processors of the thread's own mask, the first of them first.
std::vector<int> MaskCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    return cpus;
}

// As taskset gives a mask, so many processors; the quota lowers that further.
TEST(UsableCpus, AreTheMaskCappedByTheQuota) {
    const std::vector<int> cpus = MaskCpus();
    ASSERT_FALSE(cpus.empty());
    const FakeRoot noQuota({});
    const FakeRoot quotaOfOne({{"proc/self/cgroup", "0::/\n"}, {"proc/self/mountinfo", kV2Mount},
                               {"sys/fs/cgroup/cpu.max", "100000 100000\n"}});
    {
        const AffinityScope one({cpus[0]});
        ASSERT_TRUE(one.Set());
        EXPECT_EQ(UsableCpuCountIn(noQuota.Groups()), 1u);
    }
    EXPECT_EQ(UsableCpuCountIn(noQuota.Groups()), cpus.size());
    EXPECT_EQ(UsableCpuCountIn(quotaOfOne.Groups()), 1u);
    if (cpus.size() < 3) GTEST_SKIP() << "the rest needs three processors";
    const FakeRoot quotaOfTwo({{"proc/self/cgroup", "0::/\n"}, {"proc/self/mountinfo", kV2Mount},
                               {"sys/fs/cgroup/cpu.max", "150000 100000\n"}});
    EXPECT_EQ(UsableCpuCountIn(quotaOfTwo.Groups()), 2u);
    const AffinityScope three({cpus[0], cpus[1], cpus[2]});
    ASSERT_TRUE(three.Set());
    EXPECT_EQ(UsableCpuCountIn(noQuota.Groups()), 3u);
    EXPECT_EQ(UsableCpuCountIn(quotaOfTwo.Groups()), 2u);
}

}  // namespace
}  // namespace kvento

// The groups of a batch run and the names of their results.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

struct BatchGroup {
    std::int32_t index = 0;  // position in the whole run, from 0
    std::size_t first = 0;   // list index of the group's first photo
    std::string name;        // the result's name without extension
    std::string plain_name;  // prefix + first photo's name less its last four characters
    bool Renamed() const { return name != plain_name; }
};

// prefix + the file name of `photo` (after its last '/') without its last four characters;
// a name of four characters or fewer leaves the prefix alone. "x.jpeg" gives "x.".
std::string BatchResultName(const std::string& prefix, const std::string& photo);

// Gives out `name` within one run whose given names are `used`. A name already given
// (compared without regard to ASCII case, so that results stay apart on case-blind media too)
// becomes the first free "name (2)", "name (3)", ... instead of replacing the earlier result.
std::string ClaimBatchName(std::unordered_set<std::string>& used, const std::string& name);

// One group for every `per_group` photos of `photo_count`, each named after its first photo.
// Names are given over the whole run, so a group's name is the same whichever shard writes it.
std::vector<BatchGroup> PlanBatchGroups(const std::vector<std::string>& photos,
                                        std::int32_t per_group, const std::string& prefix);

// The noise filter's seed for the group at `group_index` of a run: index + 1, so the first
// group draws the same numbers as a fresh process. Every group starts from its own seed,
// which makes its result the same whichever worker or shard composes it and in any order.
constexpr std::uint32_t BatchNoiseSeed(std::int32_t group_index) {
    return std::uint32_t(group_index) + 1u;
}

// Shard `shard` (1..shards) of a run: the groups whose index is shard - 1 modulo `shards`.
// The shards of one run are disjoint and together hold every group.
std::vector<BatchGroup> ShardOf(const std::vector<BatchGroup>& groups, std::int32_t shard,
                                std::int32_t shards);

/*
 * Splits a run's photo list into groups of a fixed size, names each group's result after its first
 * photo, and picks out one shard's groups. PlanBatchGroups passes one set of claimed names through
 * the groups in index order, so suffixes depend on the whole list. ShardOf only filters groups
 * that are already named.
 */
#include "output/batch_plan.h"

namespace {

// Lowercases ASCII A-Z only; other bytes pass through unchanged.
std::string Folded(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

}  // namespace

std::string BatchResultName(const std::string& prefix, const std::string& photo) {
    const std::size_t slash = photo.find_last_of('/');
    const std::string name = slash == std::string::npos ? photo : photo.substr(slash + 1);
    // "IMG_0001.JPG" has 12 characters and keeps its first 8, giving prefix + "IMG_0001".
    return prefix + name.substr(0, name.size() > 4 ? name.size() - 4 : 0);
}

std::string ClaimBatchName(std::unordered_set<std::string>& used, const std::string& name) {
    std::string claimed = name;
    // Suffixes are built from the requested name, not from the last try. With "a" and "a (2)"
    // taken, "A" becomes "A (3)".
    for (int suffix = 2; used.contains(Folded(claimed)); ++suffix)
        claimed = name + " (" + std::to_string(suffix) + ")";
    used.insert(Folded(claimed));
    return claimed;
}

std::vector<BatchGroup> PlanBatchGroups(const std::vector<std::string>& photos,
                                        std::int32_t per_group, const std::string& prefix) {
    std::vector<BatchGroup> groups;
    if (per_group <= 0)
        return groups;
    std::unordered_set<std::string> used;
    const std::size_t step = std::size_t(per_group);
    // Ten photos with a step of 3 give groups at 0, 3, 6 and 9.
    for (std::size_t first = 0; first < photos.size(); first += step) {
        BatchGroup group;
        group.index = std::int32_t(groups.size());
        group.first = first;
        group.plain_name = BatchResultName(prefix, photos[first]);
        group.name = ClaimBatchName(used, group.plain_name);
        groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<BatchGroup> ShardOf(const std::vector<BatchGroup>& groups, std::int32_t shard,
                                std::int32_t shards) {
    std::vector<BatchGroup> part;
    if (shards <= 0 || shard < 1 || shard > shards)
        return part;
    for (const BatchGroup& group : groups)
        if (group.index % shards == shard - 1)
            part.push_back(group);
    return part;
}

/*
 * Sorts the injected checkers into a map by requirement kind at construction, then passes each
 * question through For to the matching one. The whole-list questions build on the single ones:
 * IsMet compares the number of met positions with the length of the list. The list form of
 * GetCurrentCount starts from the plain count and subtracts what earlier entries still need.
 */
#include "tasks/RequirementsChecker.h"

#include <algorithm>
#include <stdexcept>

#include "tasks/RequirementChecker.h"

namespace Pebblefen::Tasks {

RequirementsChecker::RequirementsChecker(Di::All<RequirementChecker> checkers) {
    for (auto& checker : checkers) {
        if (!checker) continue;
        const Data::RequirementType kind = checker->HandlesType();
        // emplace leaves an existing entry alone and returns false, which is how a second checker
        // for the kind is noticed.
        if (!checkers_.emplace(kind, checker).second)
            throw std::logic_error("Two requirement checkers handle " + Data::ToString(kind) + " requirements");
    }
}

RequirementChecker& RequirementsChecker::For(const Data::TaskRequirement& requirement) const {
    auto it = checkers_.find(requirement.Requirement());
    if (it == checkers_.end())
        throw std::out_of_range("No requirement checker handles " + Data::ToString(requirement.Requirement()) +
                                " requirements");
    return *it->second;
}

bool RequirementsChecker::IsMet(const std::vector<Data::TaskRequirement>& requirements, float multiplier) {
    // An empty list is met, since zero positions equal zero requirements.
    return CountCurrentRequirementsMet(requirements, multiplier).size() == requirements.size();
}

// Returns the positions that are met, in ascending order, not a number. They live in a member that
// the next call, IsMet included, clears and refills, so a caller that keeps them needs a copy.
const std::vector<int>& RequirementsChecker::CountCurrentRequirementsMet(
    const std::vector<Data::TaskRequirement>& requirements, float multiplier) {
    requirementsMet_.clear();
    for (std::size_t i = 0; i < requirements.size(); ++i)
        if (CurrentRequirementMet(requirements[i], multiplier)) requirementsMet_.push_back(static_cast<int>(i));
    return requirementsMet_;
}

bool RequirementsChecker::CurrentRequirementMet(const Data::TaskRequirement& requirement, float multiplier) {
    return For(requirement).CurrentRequirementMet(requirement, multiplier);
}

int RequirementsChecker::GetCurrentCount(const Data::TaskRequirement& requirement) {
    return For(requirement).GetCurrentCount(requirement);
}

bool RequirementsChecker::SameThing(const Data::TaskRequirement& a, const Data::TaskRequirement& b) {
    if (a.Requirement() != b.Requirement()) return false;
    if (a.IsCurrency()) return a.Currency() == b.Currency();
    return a.Type() == b.Type() && a.Level() == b.Level();
}

int RequirementsChecker::GetCurrentCount(const std::vector<Data::TaskRequirement>& requirements, int index,
                                         const std::vector<int>* completed) {
    if (index < 0 || index >= static_cast<int>(requirements.size()))
        throw std::out_of_range("Requirement index " + std::to_string(index) + " is outside the list");
    const Data::TaskRequirement& own = requirements[static_cast<std::size_t>(index)];
    int count = GetCurrentCount(own);
    for (int j = 0; j < index; ++j) {
        const Data::TaskRequirement& earlier = requirements[static_cast<std::size_t>(j)];
        if (!SameThing(earlier, own)) continue;
        // The completed list may be null or shorter than the requirements; a position it does not
        // cover counts as nothing handed in.
        const int handedIn =
            completed && j < static_cast<int>(completed->size()) ? (*completed)[static_cast<std::size_t>(j)] : 0;
        // With 5 held, an earlier need of 3 with 2 handed in reserves 1 and leaves 4. The floor at
        // zero keeps a surplus hand-in from raising the count.
        count -= std::max(0, earlier.QtyNeeded() - handedIn);
    }
    // With 2 held and an earlier need of 3 the difference is -1, returned as 0.
    return std::max(0, count);
}

void RequirementsChecker::SetIcon(Engine::Image& target, const Data::TaskRequirement& requirement) {
    For(requirement).SetIcon(target, requirement);
}

std::string RequirementsChecker::GetIconOrPlaceholder(const Data::TaskRequirement& requirement,
                                                      SpriteCallback onLoaded) {
    return For(requirement).GetIconOrPlaceholder(requirement, std::move(onLoaded));
}

}  // namespace Pebblefen::Tasks

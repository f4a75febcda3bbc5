/*
 * Draws a level's numbers: each group gives its names values from `lowest` up, possibly distinct
 * and in increasing or decreasing order, and every rule of the level must then hold. `Check` must
 * run first, because it sets `possible_` and `accepted_`, which `Draw` and `VisitAccepted` read.
 * `FromIndices` turns one index per name into a draw. `Enumerate` walks every index vector in a
 * fixed order, and `Draw`, `NthAccepted` and `VisitAccepted` all rest on that order. Script
 * failures met while checking come back as a `TLessonError` carrying the failing rule's line.
 */
#include "lesson/ProblemDraw.h"

#include <algorithm>
#include <limits>

#include "lesson/ScriptError.h"
#include "ui/shell/Runtime.h"

namespace {

// Ceiling for the count of possible draws, so that multiplying the group ranges together can never
// overflow.
constexpr std::int64_t kSaturated = std::numeric_limits<std::int64_t>::max() / 4;

// The numbers of a draw by their names, for the rules.
class TDrawScope : public TScope {
public:
    // `names_` is held by reference, so the names must outlive the scope; `values_` keeps the same
    // order as the names.
    TDrawScope(const std::vector<std::string>& names, const TDraw& draw) : names_(names) {
        for (std::int64_t value : draw) values_.emplace_back(TRational(value));
    }
    // Linear search that returns the first name matching; any other name gives nullptr.
    const TValue* Find(std::string_view name) const override {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name) return &values_[i];
        return nullptr;
    }

private:
    const std::vector<std::string>& names_;
    std::vector<TValue> values_;
};

// For example, names a, b with draw 3, 5 give "a = 3, b = 5".
std::string DrawText(const std::vector<std::string>& names, const TDraw& draw) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? ", " : "") + names[i] + " = " + std::to_string(draw[i]);
    return text;
}

}  // namespace

// Flattened in group order, which is also the order of the values in a draw.
std::vector<std::string> TLevelProblem::Names() const {
    std::vector<std::string> names;
    for (const TNumberGroup& group : groups)
        names.insert(names.end(), group.names.begin(), group.names.end());
    return names;
}

TProblemDrawer::TProblemDrawer(const TLevelProblem& level) : level_(level), names_(level.Names()) {}

// Distinctness is not a condition, because `FromIndices` builds it into every draw.
bool TProblemDrawer::HasConditions() const {
    if (!level_.rules.empty()) return true;
    return std::any_of(level_.groups.begin(), level_.groups.end(),
                       [](const TNumberGroup& group) { return group.order != TNumberGroup::TOrder::Any; });
}

// Each index picks a position among the values still free. In a distinct group with lowest 1 and
// indices 2, 2, the first name gets 3; the second skips taken position 2, reaching position 3,
// value 4. Going through `taken` in ascending order lets a bumped position pass later taken ones
// too.
TDraw TProblemDrawer::FromIndices(const std::vector<std::int64_t>& indices) const {
    TDraw draw;
    std::size_t at = 0;
    for (const TNumberGroup& group : level_.groups) {
        // Positions in the group's full list that earlier names took, in ascending order.
        std::vector<std::int64_t> taken;
        for (std::size_t j = 0; j < group.names.size(); ++j, ++at) {
            std::int64_t position = indices[at];
            if (group.distinct) {
                for (std::int64_t t : taken)
                    if (t <= position) ++position;
                taken.insert(std::upper_bound(taken.begin(), taken.end(), position), position);
            }
            draw.push_back(group.lowest + position);
        }
    }
    return draw;
}

// Orders are checked first, as they are cheap. `failedLine` is set before each rule runs, so a
// caller that catches a thrown `TScriptError` knows which rule threw. Each rule gets a fresh work
// budget.
bool TProblemDrawer::Accepts(const TDraw& draw, int& failedLine) const {
    std::size_t at = 0;
    for (const TNumberGroup& group : level_.groups) {
        for (std::size_t j = 1; j < group.names.size(); ++j) {
            const std::int64_t before = draw[at + j - 1], after = draw[at + j];
            if (group.order == TNumberGroup::TOrder::Increasing && !(before < after)) return false;
            if (group.order == TNumberGroup::TOrder::Decreasing && !(before > after)) return false;
        }
        at += group.names.size();
    }
    const TDrawScope scope(names_, draw);
    for (const TRule& rule : level_.rules) {
        failedLine = rule.line;
        TWorkBudget budget(lesson_limits::kMostWork);
        if (!AsTruth(Evaluate(*rule.condition, scope, budget))) return false;
    }
    return true;
}

// Odometer over the indices, with the last one moving fastest; `visit` returns false to stop. With
// no names it visits a single empty draw.
void TProblemDrawer::Enumerate(const std::function<bool(const TDraw&)>& visit) const {
    std::vector<std::int64_t> indices, ranges;
    for (const TNumberGroup& group : level_.groups)
        for (std::size_t j = 0; j < group.names.size(); ++j)
            ranges.push_back(group.Count() - (group.distinct ? std::int64_t(j) : 0));
    indices.assign(ranges.size(), 0);
    for (;;) {
        if (!visit(FromIndices(indices))) return;
        std::size_t i = indices.size();
        while (i > 0 && ++indices[i - 1] == ranges[i - 1]) indices[--i] = 0;
        if (i == 0) return;
    }
}

// The product of ranges saturates at `kSaturated` and stays there. A distinct group with fewer
// values than names is an error before anything else is counted.
std::optional<TLessonError> TProblemDrawer::Check() {
    possible_ = 1;
    for (const TNumberGroup& group : level_.groups) {
        if (group.distinct && group.Count() < std::int64_t(group.names.size()))
            return TLessonError{group.line,
                                std::to_string(group.names.size()) + " different numbers cannot come from " +
                                    std::to_string(group.lowest) + " to " + std::to_string(group.highest)};
        for (std::size_t j = 0; j < group.names.size(); ++j) {
            const std::int64_t range = group.Count() - (group.distinct ? std::int64_t(j) : 0);
            possible_ = possible_ > kSaturated / range ? kSaturated : possible_ * range;
        }
    }
    if (!HasConditions()) {
        accepted_ = possible_;
        return std::nullopt;
    }
    // The limit applies only with conditions; without them every possible draw is accepted, so
    // nothing is enumerated.
    if (possible_ > lesson_limits::kMostCheckedDraws)
        return TLessonError{level_.groups.empty() ? 1 : level_.groups.front().line,
                            "too many possible draws to check the rules against (more than " +
                                std::to_string(lesson_limits::kMostCheckedDraws) + "): narrow the ranges"};
    accepted_ = 0;
    std::optional<TLessonError> error;
    // Stops at the first rule that throws, naming the draw that made it throw.
    Enumerate([&](const TDraw& draw) {
        int line = 0;
        try {
            if (Accepts(draw, line)) ++accepted_;
        } catch (const TScriptError& failure) {
            error = TLessonError{line, "for " + DrawText(names_, draw) + ": " + failure.what()};
            return false;
        }
        return true;
    });
    if (error) return error;
    if (accepted_ == 0) {
        // When only orders exist, the first group's line is used.
        const int line = level_.rules.empty() ? level_.groups.front().line : level_.rules.back().line;
        return TLessonError{line, "no draw meets the rules (none of " + std::to_string(possible_) +
                                      " possible draws is accepted)"};
    }
    return std::nullopt;
}

// Tries up to `attempts` random draws. After that it falls back to picking among the accepted
// draws by index, which needs `accepted_` from `Check`.
TDraw TProblemDrawer::Draw(int attempts) const {
    const bool conditions = HasConditions();
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::vector<std::int64_t> indices;
        for (const TNumberGroup& group : level_.groups)
            for (std::size_t j = 0; j < group.names.size(); ++j)
                indices.push_back(Random(int(group.Count() - (group.distinct ? std::int64_t(j) : 0))));
        const TDraw draw = FromIndices(indices);
        int line = 0;
        if (!conditions || Accepts(draw, line)) return draw;
    }
    return NthAccepted(Random(int(accepted_)));
}

// `n` counts from 0; `found` stays empty if fewer than n + 1 draws are accepted.
TDraw TProblemDrawer::NthAccepted(std::int64_t n) const {
    TDraw found;
    Enumerate([&](const TDraw& draw) {
        int line = 0;
        if (!Accepts(draw, line)) return true;
        if (n-- > 0) return true;
        found = draw;
        return false;
    });
    return found;
}

// Spreads the visits evenly: with 10 accepted and `most` 4, the targets are 0, 2, 5 and 7.
void TProblemDrawer::VisitAccepted(std::int64_t most, const std::function<void(const TDraw&)>& visit) const {
    const std::int64_t count = std::min(most, accepted_);
    if (count <= 0) return;
    // The k-th of `count` visits goes to the accepted draw at k × accepted / count.
    const auto target = [&](std::int64_t k) {
        return count == accepted_ ? k : std::int64_t(double(k) * double(accepted_) / double(count));
    };
    // When every draw is accepted but there are too many to enumerate, each target is decoded as a
    // mixed-radix number, last index least significant, matching `Enumerate`'s order. With ranges
    // {3,2}, target 5 gives {2,1}.
    if (!HasConditions() && possible_ > lesson_limits::kMostCheckedDraws) {
        std::vector<std::int64_t> ranges;
        for (const TNumberGroup& group : level_.groups)
            for (std::size_t j = 0; j < group.names.size(); ++j)
                ranges.push_back(group.Count() - (group.distinct ? std::int64_t(j) : 0));
        for (std::int64_t k = 0; k < count; ++k) {
            std::int64_t rest = target(k);
            std::vector<std::int64_t> indices(ranges.size());
            for (std::size_t i = ranges.size(); i-- > 0;) {
                indices[i] = rest % ranges[i];
                rest /= ranges[i];
            }
            visit(FromIndices(indices));
        }
        return;
    }
    // `index` counts accepted draws seen; a draw is visited when it reaches the next target.
    std::int64_t index = 0, k = 0, next = target(0);
    Enumerate([&](const TDraw& draw) {
        int line = 0;
        if (!Accepts(draw, line)) return true;
        if (index++ == next) {
            visit(draw);
            if (++k == count) return false;
            next = target(k);
        }
        return true;
    });
}

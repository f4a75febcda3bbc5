#pragma once
// Drawing a problem at one difficulty level. An attempt draws the level's
// groups in order, consuming the program's random source as the compiled
// lesson does (a distinct group takes entry Random(count) from a shrinking
// list, once a name); the whole attempt is repeated until the rules accept
// it. The accepted problem is therefore uniform over the accepted draws. The
// attempts are capped: after the cap the problem is chosen uniformly among
// the accepted draws counted at load, so a draw is still uniform and never
// hangs. At load every possible draw is judged, which proves that the rules
// can be met (or says on which line they cannot).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lesson/Lesson.h"

// The numbers of one draw, in the level's order of names.
using TDraw = std::vector<std::int64_t>;

class TProblemDrawer {
public:
    explicit TProblemDrawer(const TLevelProblem& level);

    // Counts the possible and the accepted draws. Errors: a rule that cannot
    // be met, that fails for some draw (division by zero …), or a space too
    // large to judge; each on its line.
    std::optional<TLessonError> Check();

    // A problem, drawn from the program's random source: up to `attempts`
    // attempts, then the uniform choice. Needs Check() first.
    TDraw Draw(int attempts = lesson_limits::kMostDrawAttempts) const;

    // Calls `visit` with the accepted draws in enumeration order, at most
    // `most` of them, evenly spread over all of them. Needs Check() first.
    void VisitAccepted(std::int64_t most, const std::function<void(const TDraw&)>& visit) const;

    const std::vector<std::string>& Names() const { return names_; }
    std::int64_t PossibleDraws() const { return possible_; }
    // How many draws the rules accept; every possible one when there are no rules.
    std::int64_t AcceptedDraws() const { return accepted_; }

private:
    // The draw an attempt makes from one index per name (entry k of what is left of its group).
    TDraw FromIndices(const std::vector<std::int64_t>& indices) const;
    // Throws TScriptError when a rule fails to evaluate; `failedLine` tells which.
    bool Accepts(const TDraw& draw, int& failedLine) const;
    // Walks every index tuple in order until `visit` returns false.
    void Enumerate(const std::function<bool(const TDraw&)>& visit) const;
    // The n-th accepted draw, counted from 0.
    TDraw NthAccepted(std::int64_t n) const;
    bool HasConditions() const;

    const TLevelProblem& level_;
    std::vector<std::string> names_;
    std::int64_t possible_ = 0;
    std::int64_t accepted_ = 0;
};

/*
 * Reads a board snapshot, given as a JSON array, into its visible labels and rectangles, then
 * checks that layout as a column calculation. VisibleItems turns each JSON object into a
 * TBoardItem. ReadColumn finds the thin horizontal rule lines, reads the two right-aligned numbers
 * above the first rule and the answer row under the last one, and reports a reason through `why`
 * when the layout does not match. OverlappingLabels and ItemsOutside return readable descriptions
 * of layout faults, built with Describe. All positions are compared with the kSamePlace tolerance
 * rather than exactly.
 */
#include "tests/lessons/ColumnBoard.h"

#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Places on the board are whole pixels or halves; anything closer than this is the same place.
constexpr double kSamePlace = 0.75;

// Two places within 0.75 of each other count as one: 10 and 10.5 match, 10 and 11 do not.
bool Near(double a, double b) {
    return std::abs(a - b) < kSamePlace;
}

bool IsDigit(const TBoardItem& item) {
    // A digit is a label whose text is a single ASCII byte from 0 to 9.
    return item.label && item.text.size() == 1 && item.text[0] >= '0' && item.text[0] <= '9';
}

std::string Describe(const TBoardItem& item) {
    const auto number = [](double value) {
        std::string text = std::to_string(value);
        // std::to_string prints six decimals; trailing zeros and then a bare dot are removed, so
        // 12.500000 becomes 12.5 and 40.000000 becomes 40.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    };
    return (item.label ? "\"" + item.text + "\"" : std::string("rectangle")) + "@" + number(item.x) + "," +
           number(item.y);
}

// The digits standing side by side from the left, ending at `right`: their text, or nothing.
std::optional<std::string> ReadRow(std::vector<TBoardItem> row, double right) {
    if (row.empty()) return std::nullopt;
    // The row is taken by value, so sorting it by x leaves the caller's items as they were.
    std::sort(row.begin(), row.end(), [](const TBoardItem& a, const TBoardItem& b) { return a.x < b.x; });
    std::string digits;
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Each cell must start where the previous one ends, within kSamePlace. For example, a cell
        // at x=10 with width 20 must be followed by one near x=30; any gap or overlap rejects the
        // row.
        if (i > 0 && !Near(row[i - 1].Right(), row[i].x)) return std::nullopt;
        digits += row[i].text;
    }
    // The last cell must also end at `right`, which makes the number right-aligned.
    if (!Near(row.back().Right(), right)) return std::nullopt;
    return digits;
}

}  // namespace

std::vector<TBoardItem> VisibleItems(const QJsonArray& panel) {
    std::vector<TBoardItem> items;
    for (const QJsonValue& value : panel) {
        const QJsonObject json = value.toObject();
        const QString kind = json["class"].toString();
        // Missing JSON fields read as false, 0 or empty, so an item without "visible" is skipped.
        if (!json["visible"].toBool() || json["opacity"].toDouble() <= 0) continue;
        TBoardItem item;
        item.label = kind == "TLabel";
        if (!item.label && kind != "TRectangle") continue;
        item.text = json["text"].toString().toStdString();
        // Labels with empty text are dropped, while rectangles are kept whatever their text.
        if (item.label && item.text.empty()) continue;
        item.x = json["x"].toDouble();
        item.y = json["y"].toDouble();
        item.width = json["width"].toDouble();
        item.height = json["height"].toDouble();
        item.rotation = json["rotation"].toDouble();
        item.fontSize = json["fontSize"].toDouble();
        items.push_back(item);
    }
    return items;
}

std::optional<TColumnReading> ReadColumn(const std::vector<TBoardItem>& items, double boxSize,
                                         std::string* why) {
    const auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return std::nullopt;
    };
    // A rule line is an unturned rectangle at most 3 pixels high and at least one box wide. Sorted
    // by y, the first rule gives the right edge that both numbers must end on.
    std::vector<TBoardItem> rules;
    for (const TBoardItem& item : items)
        if (!item.label && item.rotation == 0 && item.height <= 3 && item.width >= boxSize)
            rules.push_back(item);
    if (rules.empty()) return fail("no rule line");
    std::sort(rules.begin(), rules.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    const TBoardItem& first = rules.front();
    const TBoardItem& last = rules.back();
    const double right = first.Right();

    // A row of digits whose cells end on the line at `bottom`, between the first rule's ends.
    const auto rowAbove = [&](double bottom) {
        std::vector<TBoardItem> row;
        for (const TBoardItem& item : items)
            if (IsDigit(item) && Near(item.Bottom(), bottom) && item.x > first.x - kSamePlace &&
                item.Right() < right + kSamePlace)
                row.push_back(item);
        return row;
    };
    TColumnReading reading;
    // Each row's cells must end half a pixel below a rule's top, one box apart: with first.y 100
    // and a box of 40, the lower number ends at 100.5 and the upper one at 60.5.
    const std::vector<TBoardItem> bottomRow = rowAbove(first.y + 0.5);
    const auto bottom = ReadRow(bottomRow, right);
    const auto top = ReadRow(rowAbove(first.y + 0.5 - boxSize), right);
    if (!top || !bottom) return fail("the two numbers do not stand right-aligned above the first rule line");
    reading.top = *top;
    reading.bottom = *bottom;
    // bottomRow keeps the order of `items`, since ReadRow sorted only its own copy. The size is
    // taken from whichever of its digits was found first.
    reading.digitSize = bottomRow.front().fontSize;

    std::vector<TBoardItem> below;
    // Only digits of the numbers' font size, within 0.01, are collected under the last rule, so
    // digits of other sizes are left out of the answer.
    for (const TBoardItem& item : items)
        if (IsDigit(item) && std::abs(item.fontSize - reading.digitSize) < 0.01 &&
            item.y > last.y - kSamePlace)
            below.push_back(item);
    // Every such digit has to start half a pixel below the last rule. The first one that does not
    // is named in the reason.
    for (const TBoardItem& item : below)
        if (!Near(item.y, last.y + 0.5))
            return fail("the digit " + Describe(item) +
                        " of the numbers' size is not in the row under the last rule line");
    const auto answer = ReadRow(below, right);
    if (!answer)
        return fail(
            "the digits under the last rule line do not stand side by side, ending under the numbers");
    reading.answer = *answer;
    // ReadRow sorted only its copy, so the answer digits are sorted here to be stored from left to
    // right.
    std::sort(below.begin(), below.end(), [](const TBoardItem& a, const TBoardItem& b) { return a.x < b.x; });
    reading.answerDigits = below;
    return reading;
}

std::vector<std::string> OverlappingLabels(const std::vector<TBoardItem>& items) {
    std::vector<std::string> overlaps;
    // Each unordered pair is checked once, and only pairs of two labels count.
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const TBoardItem &a = items[i], &b = items[j];
            if (!a.label || !b.label) continue;
            const double across = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
            const double down = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
            // Both overlaps must exceed 0.01, so labels that only touch along an edge are not
            // reported.
            if (across > 0.01 && down > 0.01) overlaps.push_back(Describe(a) + " / " + Describe(b));
        }
    return overlaps;
}

std::vector<std::string> ItemsOutside(const std::vector<TBoardItem>& items, double width, double height) {
    std::vector<std::string> outside;
    for (const TBoardItem& item : items) {
        // Turned about its centre: the box that the turned item covers.
        const double angle = item.rotation * std::numbers::pi / 180;
        // The covered box of a turned item is found from |cos| and |sin|: a 40×10 item turned 90°
        // gives c=0 and s=1, so half-widths of 5 across and 20 down around the same centre.
        const double c = std::abs(std::cos(angle)), s = std::abs(std::sin(angle));
        const double halfWidth = (item.width * c + item.height * s) / 2;
        const double halfHeight = (item.width * s + item.height * c) / 2;
        const double centreX = item.x + item.width / 2, centreY = item.y + item.height / 2;
        // A margin of 0.01 on each side keeps rounding from reporting items that end exactly on
        // the board's edge.
        if (centreX - halfWidth < -0.01 || centreY - halfHeight < -0.01 ||
            centreX + halfWidth > width + 0.01 || centreY + halfHeight > height + 0.01)
            outside.push_back(Describe(item));
    }
    return outside;
}

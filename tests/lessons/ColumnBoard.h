#pragma once
// Reads a column worked on the board from the scene tool's dump of the panel, as a class reads it: the rule
// lines, the two numbers set out above the first one, and the answer under the last one. Nothing of the
// lesson's own values is used; a lesson that computes or places a digit wrongly reads wrongly.

#include <QJsonArray>
#include <optional>
#include <string>
#include <vector>

// What the class sees of one label or rectangle of the panel.
struct TBoardItem {
    bool label = false;
    std::string text;
    double x = 0, y = 0, width = 0, height = 0, rotation = 0;
    double fontSize = 0;
    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
};

// The items of a panel dump that show: visible, not faded out, a label with some text.
std::vector<TBoardItem> VisibleItems(const QJsonArray& panel);

struct TColumnReading {
    std::string top, bottom;               // the digits of the two numbers set out, from the left
    std::string answer;                    // the digits under the last rule line, from the left
    std::vector<TBoardItem> answerDigits;  // their labels, from the left
    double digitSize = 0;                  // the font size of the numbers' digits
};

// The column as the class reads it, or why it cannot be read: the numbers' digits are those right-aligned
// on the first rule line's right edge in the two rows above it; the answer is every digit of their size
// below the last rule line, which must stand in one row directly under it, side by side, ending on the
// same right edge.
std::optional<TColumnReading> ReadColumn(const std::vector<TBoardItem>& items, double boxSize,
                                         std::string* why);

// Every pair of visible labels whose boxes overlap, as "text@x,y / text@x,y".
std::vector<std::string> OverlappingLabels(const std::vector<TBoardItem>& items);
// Every visible item that reaches outside a panel of this size, turned as it is drawn.
std::vector<std::string> ItemsOutside(const std::vector<TBoardItem>& items, double width, double height);

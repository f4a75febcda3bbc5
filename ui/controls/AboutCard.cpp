/*
 * Lays out and paints the about card. Paint lays the text out again only when the text or the
 * painter's DPI differs from the last layout. It then centres a padded card on the board and draws
 * the prepared lines from top to bottom, the first in the heading font and the rest in the body
 * font.
 */
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include "ui/controls/AboutCard_qt.h"
#include "ui/controls/CardOverBoard_qt.h"
#include "ui/paint/Font_qt.h"
#include "ui/paint/Text_qt.h"

namespace {

constexpr const char16_t* kFamily = u"DFKai-SB";
constexpr float kHeadingSizePx = 34;
constexpr float kBodySizePx = 22;
constexpr double kTextWidth = 700;
constexpr double kPadding = 36;
constexpr double kLineGap = 10;
constexpr TAlphaColor kFrame = TAlphaColors::Navy;

}  // namespace

void TAboutCard::Layout(const UnicodeString& text, int dpi) {
    headingFont_ = MakeFont(kFamily, kHeadingSizePx, dpi);
    bodyFont_ = MakeFont(kFamily, kBodySizePx, dpi);
    lines_.clear();
    textSize_ = QSizeF(kTextWidth, 0);
    // Each '\n' starts a new line. A text ending in '\n' gets a last empty line, and an empty text
    // gives a single empty heading line.
    const QStringList paragraphs = ToQString(text).split('\n');
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        Line line{QStaticText(paragraphs[i]), i == 0};
        line.text.setTextFormat(Qt::PlainText);
        line.text.setTextWidth(kTextWidth);
        line.text.prepare(QTransform(), line.heading ? headingFont_ : bodyFont_);
        textSize_.rheight() += line.text.size().height() + (i > 0 ? kLineGap : 0);
        lines_.push_back(std::move(line));
    }
    laidOutText_ = text;
    laidOutDpi_ = dpi;
}

void TAboutCard::Paint(QPainter& painter, QSizeF board, const UnicodeString& text) {
    const int dpi = LogicalDpiOf(painter);
    // The check compares the text and the DPI recorded by the last Layout.
    if (text != laidOutText_ || dpi != laidOutDpi_) Layout(text, dpi);

    painter.save();
    const QSizeF cardSize = textSize_ + QSizeF(2 * kPadding, 2 * kPadding);
    const QRectF card(
        QPointF((board.width() - cardSize.width()) / 2, (board.height() - cardSize.height()) / 2), cardSize);
    PaintCardOverBoard(painter, board, card, ToQColor(kFrame));
    QPointF at = card.topLeft() + QPointF(kPadding, kPadding);
    for (const Line& line : lines_) {
        painter.setFont(line.heading ? headingFont_ : bodyFont_);
        painter.drawStaticText(at, line.text);
        // Each step down matches Layout's sum, the line's height plus kLineGap, so the lines fill
        // exactly the measured text height.
        at.ry() += line.text.size().height() + kLineGap;
    }
    painter.restore();
}

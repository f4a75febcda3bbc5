/*
 * Rebuilds a form's control tree as a QGraphicsScene made of stock Qt items, so the same frame can
 * be painted by the graphics view framework and compared. StockSceneOf sizes the scene to the
 * form, takes the form's fill as its background, and has a SceneMirror walk the tree depth first.
 * Each visible control becomes one item parented to its container's item, and a panel with a paint
 * handler also gets the lesson grid beneath it. Labels become simple or document text items as
 * chosen, while buttons and sliders become real widgets behind proxies. PaintStockFrame then
 * renders the scene into an image with antialiasing.
 */
#include "bench/StockScene.h"

#include <QGraphicsItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QSlider>
#include <QTextDocument>

#include "animation/JobTable.h"
#include "ui/controls/Button.h"
#include "ui/controls/Form.h"
#include "ui/controls/Image.h"
#include "ui/controls/Label.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/Panel.h"
#include "ui/controls/Rectangle.h"
#include "ui/controls/TrackBar.h"
#include "ui/paint/Color_qt.h"
#include "ui/paint/Font_qt.h"
#include "ui/paint/Text_qt.h"

namespace {

// Slider steps of the stand-in QSlider: fine enough to place the handle as ours does.
constexpr int kSliderSteps = 1000;

// Holds the target scene and the chosen text item kind for one walk. Every item it makes ends up
// owned by either its parent item or the scene.
class SceneMirror {
public:
    SceneMirror(QGraphicsScene& scene, StockTextItem textItem) : scene_(scene), textItem_(textItem) {}

    // The grid is added after the children, so its lines are later siblings at the same z value
    // and are drawn above the labels, as the lesson paints them.
    void MirrorChildren(TControl& control, QGraphicsItem* parentItem) {
        for (TFmxObject* child : control.Children())
            if (TControl* childControl = child->AsControl()) Mirror(*childControl, parentItem);
        if (auto* panel = dynamic_cast<TPanel*>(&control); panel && panel->OnPaint)
            AddLessonGrid(*panel, parentItem);
    }

private:
    void Mirror(TControl& control, QGraphicsItem* parentItem) {
        // An invisible control is skipped together with its whole subtree.
        if (!control.Visible()) return;
        QGraphicsItem* item = ItemFor(control);
        // Top-level items are added to the scene only if they are not in it yet; proxied widgets
        // already are, because addWidget puts them there.
        if (parentItem)
            item->setParentItem(parentItem);
        else if (!item->scene())
            scene_.addItem(item);
        // Adds the control's position to the item's existing position rather than replacing it,
        // because label and image items already carry an alignment offset within their box. A
        // label at (40, 80) whose text is offset 12 px ends up at (52, 80).
        item->setPos(item->pos() + QPointF(control.Position().X, control.Position().Y));
        // Qt combines each item's opacity with its parent's by default, matching nested control
        // opacity.
        item->setOpacity(control.Opacity());
        MirrorChildren(control, item);
    }

    // The first cast that succeeds decides the item, so the order of these checks matters for a
    // control that matches more than one type.
    QGraphicsItem* ItemFor(TControl& control) {
        if (auto* label = dynamic_cast<TLabel*>(&control)) return LabelItem(*label);
        if (auto* button = dynamic_cast<TButton*>(&control)) return ButtonItem(*button);
        if (auto* trackBar = dynamic_cast<TTrackBar*>(&control)) return SliderItem(*trackBar);
        if (auto* image = dynamic_cast<TImage*>(&control)) return ImageItem(*image);
        if (auto* rectangle = dynamic_cast<TRectangle*>(&control)) {
            const TStroke& stroke = rectangle->Stroke();
            // An invisible stroke becomes no pen at all, so only the fill is drawn.
            return BoxItem(control, rectangle->Fill().Color,
                           stroke.Visible ? QPen(ToQColor(stroke.Color), stroke.Thickness) : QPen(Qt::NoPen));
        }
        if (auto* panel = dynamic_cast<TPanel*>(&control))
            return BoxItem(control, panel->Look().face, QPen(ToQColor(panel->Look().border), 1));
        if (dynamic_cast<TListBox*>(&control))
            return BoxItem(control, TAlphaColors::White, QPen(QColor(0xAD, 0xAD, 0xAD), 1));
        // An empty rectangle item has no size and paints nothing, but it still positions and
        // parents the children.
        return new QGraphicsRectItem();  // draws nothing, carries the children
    }

    QGraphicsItem* LabelItem(TLabel& label) {
        // Uses the label's effective font values, that is, whatever the label itself resolves at
        // paint time.
        const QFont font = MakeFont(label.EffectiveFamily(), label.EffectiveFontSize());
        const QColor colour = ToQColor(label.EffectiveFontColor());
        QGraphicsItem* item = nullptr;
        if (textItem_ == StockTextItem::Simple) {
            auto* text = new QGraphicsSimpleTextItem(ToQString(label.Text()));
            text->setFont(font);
            text->setBrush(colour);
            item = text;
        } else {
            auto* text = new QGraphicsTextItem(ToQString(label.Text()));
            // A zero document margin makes the bounding rectangle hug the text, as the simple
            // item's does; otherwise the default margin would shift the text inside the label.
            text->document()->setDocumentMargin(0);
            text->setFont(font);
            text->setDefaultTextColor(colour);
            item = text;
        }
        // The bounding rectangle is read after the font is set, so the alignment offsets use the
        // final text size.
        const QRectF content = item->boundingRect();
        item->setPos(AlignedOffset(label.HorzAlign(), label.Width(), content.width()),
                     AlignedOffset(label.VertAlign(), label.Height(), content.height()));
        return item;
    }

    QGraphicsItem* ButtonItem(TButton& button) {
        auto* widget = new QPushButton(ToQString(button.Text()));
        widget->setFont(MakeFont(button.Font().Family, button.Font().Size));
        return Proxied(widget, button);
    }

    QGraphicsItem* SliderItem(TTrackBar& trackBar) {
        auto* widget = new QSlider(Qt::Horizontal);
        widget->setRange(0, kSliderSteps);
        const float span = trackBar.Max() - trackBar.Min();
        // Maps the value linearly onto 0..1000. With Min 0, Max 10 and Value 2.5 this gives 250; a
        // span of zero or less puts the handle at 0.
        widget->setValue(span > 0 ? int((trackBar.Value() - trackBar.Min()) / span * kSliderSteps) : 0);
        return Proxied(widget, trackBar);
    }

    QGraphicsItem* Proxied(QWidget* widget, TControl& control) {
        // The widget takes the control's size truncated to whole pixels.
        widget->setFixedSize(int(control.Width()), int(control.Height()));
        return scene_.addWidget(widget);
    }

    // The lesson's only picture, fitted and centred as the image control fits it.
    QGraphicsItem* ImageItem(TImage& image) {
        // Loads the picture from the resource on each call and fits it inside the control keeping
        // its aspect. A 200 × 100 picture in a 100 × 100 image becomes 100 × 50 and is placed at
        // (0, 25).
        QPixmap logo(":/logo.png");
        const QSize fitted = logo.size().scaled(int(image.Width()), int(image.Height()), Qt::KeepAspectRatio);
        auto* item =
            new QGraphicsPixmapItem(logo.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        item->setPos((image.Width() - fitted.width()) / 2.0, (image.Height() - fitted.height()) / 2.0);
        return item;
    }

    QGraphicsItem* BoxItem(TControl& control, TAlphaColor fill, const QPen& pen) {
        // The rectangle starts at the item's origin; Mirror moves it to the control's place.
        auto* item = new QGraphicsRectItem(0, 0, control.Width(), control.Height());
        item->setBrush(ToQColor(fill));
        item->setPen(pen);
        return item;
    }

    // The grid the lesson's panel paints over its labels: a line every
    // BoxSize, the third vertical one heavier.
    void AddLessonGrid(TPanel& panel, QGraphicsItem* panelItem) {
        const int s = BoxSize;
        // The guard keeps the integer divisions below from dividing by zero.
        if (s <= 0) return;
        const double w = panel.Width(), h = panel.Height();
        const QColor sky = ToQColor(TAlphaColors::Skyblue);
        // Runs i from 0 to w/s inclusive, so both edges get a line when the width is a multiple of
        // the cell. With w = 400 and s = 40 that is 11 vertical lines, and the one at x = 80 is
        // drawn at 0.6.
        for (int i = 0; i <= int(w) / s; ++i)
            AddLine(QLineF(i * s, 0, i * s, h), i == 2 ? 0.6 : 0.4, sky, panelItem);
        for (int i = 0; i <= int(h) / s; ++i) AddLine(QLineF(0, i * s, w, i * s), 0.4, sky, panelItem);
    }

    void AddLine(QLineF line, double thickness, QColor colour, QGraphicsItem* parentItem) {
        // Passing the parent to the constructor makes the panel item own the line and move it with
        // the panel.
        auto* item = new QGraphicsLineItem(line, parentItem);
        // Flat caps end each line exactly at the panel's edge instead of extending it by half its
        // thickness.
        item->setPen(QPen(colour, thickness, Qt::SolidLine, Qt::FlatCap));
    }

    QGraphicsScene& scene_;
    StockTextItem textItem_;
};

}  // namespace

std::unique_ptr<QGraphicsScene> StockSceneOf(TForm& form, StockTextItem textItem) {
    // The scene rectangle is the form's size, so scene coordinates are the form's own coordinates.
    auto scene = std::make_unique<QGraphicsScene>(0, 0, form.Width(), form.Height());
    scene->setBackgroundBrush(ToQColor(form.Fill));
    SceneMirror(*scene, textItem).MirrorChildren(form, nullptr);
    return scene;
}

void PaintStockFrame(QGraphicsScene& scene, QImage& image) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Source and target are the same rectangle, so the scene is painted 1:1 from its origin, and
    // anything beyond the image's size is cut off.
    const QRectF board(0, 0, image.width(), image.height());
    scene.render(&painter, board, board);
}

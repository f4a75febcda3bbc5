/*
 * Paints a form into an antialiased image of its client size at the design resolution;
 * RenderFormToPng encodes it as PNG in memory and hands it to SaveWholeFile, while PaintFormUnseen
 * paints a scaled copy and drops it.
 */
#include "ui/host/Render.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "ui/controls/Form.h"
#include "ui/host/Render_qt.h"
#include "ui/host/SaveFile_qt.h"
#include "ui/paint/DesignResolution_qt.h"

QImage RenderForm(TForm& form) {
    QImage image = DesignImage(QSize(int(form.ClientWidth()), int(form.ClientHeight())));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    form.PaintWindow(painter);
    return image;
}

bool RenderFormToPng(TForm& form, const std::string& path) {
    // Encoded in memory first, so that a failed write of the file shows.
    QByteArray png;
    QBuffer buffer(&png);
    return buffer.open(QIODevice::WriteOnly) && RenderForm(form).save(&buffer, "PNG") &&
           SaveWholeFile(path, png);
}

void PaintFormUnseen(TForm& form, double scale) {
    // At scale 1.5 an 800 by 600 client gives 1200 by 900 pixels; int() drops any fraction.
    QImage image = DesignImage(QSize(int(form.ClientWidth() * scale), int(form.ClientHeight() * scale)));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    form.PaintWindow(painter);
}

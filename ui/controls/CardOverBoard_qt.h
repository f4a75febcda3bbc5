#pragma once
// A card shown over the board (the about text, the lesson picker): the board dimmed, and a white card with
// a soft shadow and a frame.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSizeF>

void PaintCardOverBoard(QPainter& painter, QSizeF board, const QRectF& card, const QColor& frame);

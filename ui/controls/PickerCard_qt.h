#pragma once
// Paints a picker over the board (ui/Picker.h says where its parts stand): the board dimmed, a white card
// with a navy frame, the heading, the entries with the chosen one on navy, marks where more entries lie
// beyond the window, and the note.

#include <QSizeF>

#include "ui/controls/Picker.h"

class QPainter;

void PaintPicker(QPainter& painter, QSizeF board, const TPicker& picker);

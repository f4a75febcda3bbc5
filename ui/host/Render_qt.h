#pragma once
#include <QImage>

class TForm;

// The form painted into a new image at the design's resolution and device pixel ratio 1.
QImage RenderForm(TForm& form);

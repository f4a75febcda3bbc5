#pragma once
// What the installed and embedded faces can draw: for checking a lesson file
// before it plays in front of a class.

#include <memory>
#include <string>

#include "ui/Types.h"

// Whether text asked for in `family` is drawn by a face of that name or by
// one that stands in for it (the embedded subsets, Debian's stand-ins).
// Needs the GUI application.
bool FontFamilyAvailable(const UnicodeString& family);

// The characters of `text` (in order, each once) that neither `family` nor
// any installed or embedded face can draw: what would show as an empty box.
// Needs the GUI application.
std::u32string UndrawableCharacters(const UnicodeString& family, const UnicodeString& text);

// The font database without a window, for a check on a terminal: an application on Qt's offscreen
// platform, with the lesson's fonts registered. Keep what it returns while fonts are asked.
std::shared_ptr<void> StartFontsWithoutWindow(int& argc, char** argv);

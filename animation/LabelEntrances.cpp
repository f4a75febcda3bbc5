// Labels that enter the panel: one character, a string of them, a column or
// a row, each of which may dim and fade out again later.
#include "animation/BuilderParts.h"
#include "animation/uf_AnimationEffect.h"
#include "ui/controls/Label.h"
#include "ui/controls/TextMeasure.h"
#include "ui/time/FloatAnimation.h"

namespace {

// Which way a text of one-character labels runs.
enum class TRun { Vertical, Horizontal };

// When a label that entered dims and fades out again.
struct THide {
    // Start of the fade-out, in the caller's unscaled time. RecordEntranceAndHide takes THide by
    // value and scales its own copy, so RecordRun can pass one THide to every character without
    // the scale being applied again and again.
    double start;
    // Length of the fade-out, in the same unscaled time; once scaled, it is also the duration
    // given to the opacity animation.
    double duration;
};

// A label that shows fully opaque and dims while it grows.
constexpr TEntranceStyle kDimmingEntrance{.growthDivisor = 2, .fadeTo = 0.75, .fadeFromShown = true};

// An entrance, and with `hide` a fade-out job after it.
void RecordEntranceAndHide(TfAnimation& engine, TControl* Sender, const TLabelPlace& place,
                           const UnicodeString& text, const TLabelLook& look, double aStart, double aDuration,
                           THide hide) {
    // The fade-out below animates the label stored in Animation_Label under this job index, so the
    // entrance must be recorded first.
    const int z1 =
        RecordLabelEntrance(engine, Sender, place, text, look, aStart, aDuration, kDimmingEntrance);
    // Both hide values are scaled before the job is recorded, so the job's start and the
    // animation's duration use the same scaled time as the entrance.
    engine.StartAndDurationInScale(hide.start, hide.duration);
    // A second job for the same label, which is why callers reserve two jobs for each label that
    // also fades out.
    const int z2 = RecordJob(Animation_JobType_isHideLabel, hide.start);
    // The opacity runs from 1 to 0 over the scaled hide duration, on the label created by the
    // entrance above.
    Animation_Hide[z2] =
        CreateFloatAnimation(Animation_Label[z1].get(), "Opacity", true, 1, 0, hide.duration);
}

// One character a cell, down a column or along a row; each centred in its
// cell whatever alignment the caller gave.
void RecordRun(TfAnimation& engine, TRun run, TControl* Sender, TLabelPlace first, double aStart,
               double aDuration, const UnicodeString& aText, TLabelLook look, const THide* hide) {
    // Room is checked for the whole text up front, at two jobs a label when each also fades out
    // and one otherwise. A run is therefore recorded in full or not at all.
    if (!Sender || !JobTableHasRoomForText(aText, hide ? 2 : 1)) return;
    // The alignment is forced to centre because cells of a fixed size only line up if each
    // character sits in the middle of its own cell. The alignments the public builders accept are
    // dropped.
    look.horzAlign = look.vertAlign = TTextAlign::Center;
    // An empty text records nothing.
    for (std::size_t i = 0; i < aText.size(); ++i) {
        // Each cell is a copy of the first one, moved along one axis by i cells. For example, a
        // vertical run with top 100 and height 40 puts its third character (i = 2) at top 180.
        TLabelPlace cell = first;
        (run == TRun::Vertical ? cell.top : cell.left) +=
            double(i) * (run == TRun::Vertical ? first.height : first.width);
        // One element of the string per label.
        const UnicodeString character = aText.substr(i, 1);
        if (hide)
            RecordEntranceAndHide(engine, Sender, cell, character, look, aStart, aDuration, *hide);
        else
            RecordLabelEntrance(engine, Sender, cell, character, look, aStart, aDuration);
    }
}

}  // namespace

// A single label as one entrance job, with the place and look passed through unchanged.
void TfAnimation::Create_Label_Animation(TControl* Sender, double aLeft, double aTop, double aStart,
                                         double aDuration, const UnicodeString& aChar,
                                         const UnicodeString& aFontName, double aFontSize,
                                         TAlphaColor aFontColor, double aWidth, double aHeight,
                                         TTextAlign aHorzAlign, TTextAlign aVertAlign) {
    // Nothing is recorded when there is no parent control or the job table is full.
    if (!Sender || !JobTableHasRoomFor(1)) return;
    RecordLabelEntrance(*this, Sender, {aLeft, aTop, aWidth, aHeight}, aChar,
                        {aFontName, aFontSize, aFontColor, aHorzAlign, aVertAlign}, aStart, aDuration);
}

// The characters stand BoxSize apart, whatever the width of their boxes.
void TfAnimation::Create_String_Animation(TControl* Sender, double aLeft, double aTop, double aStart,
                                          double aDuration, const UnicodeString& aString,
                                          const UnicodeString& aFontName, double aFontSize,
                                          TAlphaColor aFontColor, double aWidth, double aHeight,
                                          TTextAlign aHorzAlign, TTextAlign aVertAlign) {
    // Unlike RecordRun, this keeps the caller's alignment for each character box.
    if (!Sender || !JobTableHasRoomForText(aString, 1)) return;
    const TLabelLook look{aFontName, aFontSize, aFontColor, aHorzAlign, aVertAlign};
    // Only the left edge steps; top, width and height stay the same for every character. With a
    // BoxSize of 40, the fourth character (i = 3) sits at aLeft + 120.
    for (std::size_t i = 0; i < aString.size(); ++i)
        RecordLabelEntrance(*this, Sender, {aLeft + double(int(i) * BoxSize), aTop, aWidth, aHeight},
                            aString.substr(i, 1), look, aStart, aDuration);
}

// Ends at aLeft: the box is as wide as the character measures (plus a sixth
// of the size, for the hand font's overhang), and it grows faster.
void TfAnimation::Create_Label_Animation_Right(TControl* Sender, double aLeft, double aTop, double aStart,
                                               double aDuration, const UnicodeString& aChar,
                                               const UnicodeString& aFontName, double aFontSize,
                                               TAlphaColor aFontColor, double, double aHeight,
                                               TTextAlign aHorzAlign, TTextAlign aVertAlign) {
    if (!Sender || !JobTableHasRoomFor(1)) return;
    // A bitmap serves only to measure the text, at four fifths of the font size. For example, size
    // 30 is measured at 24.
    TBitmap measuring;
    measuring.Canvas.Font.Family = aFontName;
    measuring.Canvas.Font.Size = float(aFontSize * 4 / 5);
    // The measured width sets both the left edge and the box width; the width argument is ignored.
    // For example, with w 18, aLeft 200 and size 30, the box starts at 182 and is 23 wide.
    const double w = measuring.Canvas.TextWidth(aChar);
    RecordLabelEntrance(*this, Sender, {aLeft - w, aTop, w + aFontSize / 6, aHeight}, aChar,
                        {aFontName, aFontSize, aFontColor, aHorzAlign, aVertAlign}, aStart, aDuration,
                        {.growthDivisor = 3});
}

// A column of characters, each one cell below the last, one job each.
void TfAnimation::Create_Label_Animation_Vertical(TControl* Sender, double aLeft, double aTop, double aStart,
                                                  double aDuration, const UnicodeString& aText,
                                                  const UnicodeString& aFontName, double aFontSize,
                                                  TAlphaColor aFontColor, double aWidth, double aHeight,
                                                  TTextAlign, TTextAlign) {
    // The look is built without alignments because RecordRun sets both to centre anyway.
    RecordRun(*this, TRun::Vertical, Sender, {aLeft, aTop, aWidth, aHeight}, aStart, aDuration, aText,
              {aFontName, aFontSize, aFontColor}, nullptr);
}

// A row of cells stepped by aWidth, unlike Create_String_Animation, which steps by BoxSize.
void TfAnimation::Create_Label_Animation_Horizontal(TControl* Sender, double aLeft, double aTop,
                                                    double aStart, double aDuration,
                                                    const UnicodeString& aText,
                                                    const UnicodeString& aFontName, double aFontSize,
                                                    TAlphaColor aFontColor, double aWidth, double aHeight,
                                                    TTextAlign, TTextAlign) {
    RecordRun(*this, TRun::Horizontal, Sender, {aLeft, aTop, aWidth, aHeight}, aStart, aDuration, aText,
              {aFontName, aFontSize, aFontColor}, nullptr);
}

// One label whose entrance is followed by a fade-out; this takes two jobs.
void TfAnimation::Create_Label_Animation_And_Hide(TControl* Sender, double aLeft, double aTop, double aStart,
                                                  double aDuration, double aHideStart, double aHideDuration,
                                                  const UnicodeString& aChar, const UnicodeString& aFontName,
                                                  double aFontSize, TAlphaColor aFontColor, double aWidth,
                                                  double aHeight, TTextAlign aHorzAlign,
                                                  TTextAlign aVertAlign) {
    // Two slots, one for the entrance and one for the hide job, are checked before either is
    // recorded.
    if (!Sender || !JobTableHasRoomFor(2)) return;
    RecordEntranceAndHide(*this, Sender, {aLeft, aTop, aWidth, aHeight}, aChar,
                          {aFontName, aFontSize, aFontColor, aHorzAlign, aVertAlign}, aStart, aDuration,
                          {aHideStart, aHideDuration});
}

void TfAnimation::Create_Label_Animation_Vertical_And_Hide(TControl* Sender, double aLeft, double aTop,
                                                           double aStart, double aDuration, double aHideStart,
                                                           double aHideDuration, const UnicodeString& aText,
                                                           const UnicodeString& aFontName, double aFontSize,
                                                           TAlphaColor aFontColor, double aWidth,
                                                           double aHeight, TTextAlign, TTextAlign) {
    // The hide values live only for this call; RecordRun passes a copy of them to each character.
    const THide hide{aHideStart, aHideDuration};
    RecordRun(*this, TRun::Vertical, Sender, {aLeft, aTop, aWidth, aHeight}, aStart, aDuration, aText,
              {aFontName, aFontSize, aFontColor}, &hide);
}

void TfAnimation::Create_Label_Animation_Horizontal_And_Hide(
    TControl* Sender, double aLeft, double aTop, double aStart, double aDuration, double aHideStart,
    double aHideDuration, const UnicodeString& aText, const UnicodeString& aFontName, double aFontSize,
    TAlphaColor aFontColor, double aWidth, double aHeight, TTextAlign, TTextAlign) {
    // Same as the vertical variant, with cells stepped by aWidth along the row.
    const THide hide{aHideStart, aHideDuration};
    RecordRun(*this, TRun::Horizontal, Sender, {aLeft, aTop, aWidth, aHeight}, aStart, aDuration, aText,
              {aFontName, aFontSize, aFontColor}, &hide);
}

/*
 * Backs the file check: it reads the file within the lesson size limits, loads it with font checks
 * in full-check mode, writes each error line, and returns 0 only when the loaded lesson is valid.
 */
#include "app/LessonCheck.h"

#include "lesson/LessonLoad.h"
#include "lesson/SourceText.h"
#include "lesson/Utf8.h"
#include "ui/paint/FontCoverage.h"

int CheckLessonFile(const std::string& path, std::ostream& errors) {
    const std::optional<std::string> bytes = ReadSourceFile(path, kLessonFileLimits);
    if (!bytes) {
        errors << PrintableText(path) << ":1: cannot read the lesson file (no such file, or not a file)\n";
        return 1;
    }
    const TLoadedLesson lesson(*bytes, {FontFamilyAvailable, UndrawableCharacters}, kCheckInFull);
    for (const TLessonError& error : lesson.Errors()) errors << ErrorLine(path, error) << "\n";
    errors.flush();
    return lesson.Valid() ? 0 : 1;
}

// Tarnwick: a lesson on continued multiplication for the classroom projector.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "animation/uf_AnimationEffect.h"
#include "app/About.h"
#include "app/LessonCheck.h"
#include "app/LessonChooser.h"
#include "app/LessonHost.h"
#include "app/MultipleDemo.h"
#include "app/PaintingWarmUp.h"
#include "app/Version.h"
#include "lesson/BuiltinLessons.h"
#include "lesson/Utf8.h"
#include "ui/paint/FontCoverage.h"
#include "ui/shell/Application.h"
#include "ui/shell/CommandLine.h"
#include "ui/shell/PageAddress.h"
#include "ui/shell/Runtime.h"
#include "ui/shell/UserData.h"

namespace {

// The lesson the command line names, when it cannot be played.
std::optional<std::string> Unplayable(const TLessonRequest& request) {
    if (!request.file.empty() && !LessonFileSource(request.file))
        return "cannot read the lesson file '" + PrintableText(request.file) +
               "' (no such file, or not a file).";
    if (!request.name.empty() && !FindBuiltinLesson(request.name)) {
        std::string names;
        for (const TBuiltinLesson& lesson : BuiltinLessons())
            names += (names.empty() ? "" : ", ") + std::string(lesson.name);
        return "no built-in lesson '" + PrintableText(request.name) + "'; there are: " + names + ".";
    }
    return std::nullopt;
}

// The lesson the command line names, if any: it was found playable above.
std::optional<TLessonSource> RequestedLesson(const TLessonRequest& request) {
    if (!request.file.empty()) return LessonFileSource(request.file);
    if (!request.name.empty()) return BuiltinLessonSource(request.name);
    return std::nullopt;
}

// The seed of a fixed first problem, for a rehearsal or an end-to-end test: TARNWICK_SEED=N in the
// environment, or tarnwick.html?seed=N in a browser, draws as the scene tool's `seed N` does. A value that
// is not a whole number is said, and the problems are drawn at random.
std::optional<std::uint64_t> FixedSeed(const std::string& programName) {
    std::string text = PageAddressParameter("seed");
    if (const char* variable = std::getenv("TARNWICK_SEED"); text.empty() && variable) text = variable;
    if (text.empty()) return std::nullopt;
    std::uint64_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    if (error == std::errc() && stop == end) return seed;
    std::cerr
        << programName << ": the seed '" << PrintableText(text)
        << "' is not a whole number from 0 to 18446744073709551615; the problems are drawn at random.\n";
    return std::nullopt;
}

// What the window remembers under this key: the lesson last chosen in it.
constexpr char kChosenLessonSetting[] = "lesson";

}  // namespace

int main(int argc, char** argv) {
    const TProgramInfo program = LessonProgramInfo();
    TLessonRequest request;
    request.refuse = Unplayable;
    if (const std::optional<int> status = AnswerCommandLine(argc, argv, program, &request)) return *status;
    // In a browser the page's address names the lesson: tarnwick.html?lesson=NAME. A name the program
    // does not know leaves the compiled lesson, and says so in the browser's console.
    if (const std::string named = PageAddressParameter("lesson"); !named.empty() && request.name.empty()) {
        request.name = named;
        if (const auto refusal = Unplayable(request)) {
            std::cerr << program.name << ": " << *refusal << "\n";
            request.name.clear();
        }
    }
    if (!request.check.empty()) {
        const auto fonts = StartFontsWithoutWindow(argc, argv);
        return CheckLessonFile(request.check, std::cerr);
    }
    // Read again: the file may have changed since the command line was answered, or gone.
    const std::optional<TLessonSource> source = RequestedLesson(request);
    if ((!request.file.empty() || !request.name.empty()) && !source) {
        std::cerr << program.name << ": " << Unplayable(request).value_or("cannot read the lesson") << "\n";
        return exit_status::Usage;
    }
    TApplication application(argc, argv);
    Application->Identify(program.name, program.version, TarnwickAppId);
    Application->Initialize();
    if (const std::optional<std::uint64_t> seed = FixedSeed(program.name)) RandSeed(*seed);
    Application->CreateForm(fMultipleDemo);
    Application->CreateForm(fAnimation);
    if (source) {
        // Said on the terminal too; the window shows them over the board until the file is mended.
        const TLoadedLesson loaded(source->bytes, {FontFamilyAvailable, UndrawableCharacters},
                                   kCheckOnOpening);
        for (const TLessonError& error : loaded.Errors())
            std::cerr << ErrorLine(source->file.empty() ? source->name : source->file, error) << "\n";
        PlayFirst({request.name, request.file}, source);
    } else {
        const TLessonChoice remembered = ChoiceToStartWith(RememberedSetting(kChosenLessonSetting));
        PlayFirst(remembered, SourceOf(remembered));
    }
    SetLessonPlaces({UserLessonFolder(), LessonFilesIn,
                     [](const std::string& words) { RememberSetting(kChosenLessonSetting, words); }});
    Application->CreateForm(fLessonChooser);
    // Only a browser compiles the program while it runs.
    if (RunsAsWebPage()) new TPaintingWarmUp(*Application);
    return Application->Run();
}

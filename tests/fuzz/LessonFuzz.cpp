// libFuzzer target for lesson files: any bytes are read as a script's lines
// and as a lesson; a lesson that reads is drawn at both levels and every step
// is played on the engine, in virtual time, and its board cleared again.
// Nothing may crash, hang, leak or reach freed memory, whatever the bytes.
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "animation/uf_AnimationEffect.h"
#include "app/MultipleDemo.h"
#include "lesson/LessonLoad.h"
#include "lesson/ScriptError.h"
#include "lesson/ScriptLine.h"
#include "lesson/SourceText.h"
#include "tools/scene/LessonSession.h"
#include "ui/shell/Runtime.h"

namespace {

// Enough problems and steps to reach the player's corners, few enough for thousands of inputs a minute.
constexpr TLessonCheckDepth kFuzzDepth{4, false};

struct TFuzzProgram {
    int argc = 1;
    char* argv[2] = {const_cast<char*>("tarnwick-fuzz"), nullptr};
    std::unique_ptr<QApplication> application = StartHeadlessPlatform(argc, argv);
    std::unique_ptr<TLessonSession> session = std::make_unique<TLessonSession>();
};

TFuzzProgram& Program() {
    static TFuzzProgram* program = new TFuzzProgram;  // lives to the end: Qt goes last
    return *program;
}

void ReadAsScript(std::string_view bytes) {
    for (const TSourceLine& line : ReadSourceLines(bytes, kSceneScriptLimits)) {
        try {
            SplitScriptLine(line.text, TLineGroups::AlsoParentheses);
        } catch (const TScriptError&) {
        }
    }
}

void Play(const TLoadedLesson& lesson, TLessonSession& session) {
    TfMultipleDemo& window = session.Lesson();
    for (int level = 1; level <= 2; ++level) {
        auto solved = lesson.Player().Solve(level, lesson.Drawer(level).Draw());
        if (!std::holds_alternative<TProblem>(solved)) continue;
        TProblem& problem = std::get<TProblem>(solved);
        lesson.Player().Row(problem);
        for (int step = 1; step <= int(lesson.Lesson().steps.size()); ++step) {
            lesson.Player().Play(step, problem, session.Engine(), window.paneCAL, 0.125);
            session.Wait(0.05);
        }
        window.ResetAndClear(window.btnStep1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Program().session->Lesson().Activate();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadAsScript(bytes);
    RandSeed(size);
    const TLoadedLesson lesson(bytes, {}, kFuzzDepth);
    if (lesson.Valid()) Play(lesson, *Program().session);
    return 0;
}

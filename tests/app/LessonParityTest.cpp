// The continued-multiplication lesson as a file plays exactly as the compiled
// lesson: the same problem for the same seed, and after the draw, in the
// middle and at the end of each step the same window, engine and panel,
// down to the pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>
#include <vector>

#include "app/LessonHost.h"
#include "tests/support/LessonFixture.h"
#include "tools/scene/StateDump.h"
#include "ui/host/Render_qt.h"

namespace {

// Where two JSON values differ, as paths: "/controls/btnStep1/text".
void CollectDifferences(const QJsonValue& a, const QJsonValue& b, const std::string& path,
                        std::vector<std::string>& differences) {
    if (differences.size() >= 10) return;
    if (a.type() != b.type()) {
        differences.push_back(path);
    } else if (a.isObject()) {
        QStringList keys = a.toObject().keys() + b.toObject().keys();
        keys.removeDuplicates();
        for (const QString& key : keys)
            CollectDifferences(a.toObject().value(key), b.toObject().value(key),
                               path + "/" + key.toStdString(), differences);
    } else if (a.isArray()) {
        if (a.toArray().size() != b.toArray().size()) differences.push_back(path + " (length)");
        for (qsizetype i = 0; i < std::min(a.toArray().size(), b.toArray().size()); ++i)
            CollectDifferences(a.toArray()[i], b.toArray()[i], path + "[" + std::to_string(i) + "]",
                               differences);
    } else if (a != b) {
        differences.push_back(
            path + ": " + QJsonDocument(QJsonArray{a}).toJson(QJsonDocument::Compact).toStdString() +
            " versus " + QJsonDocument(QJsonArray{b}).toJson(QJsonDocument::Compact).toStdString());
    }
}

std::string Differences(const QJsonObject& a, const QJsonObject& b) {
    std::vector<std::string> differences;
    CollectDifferences(a, b, "", differences);
    std::string text;
    for (const std::string& difference : differences) text += difference + "\n";
    return text;
}

struct TMoment {
    QJsonObject state;
    QImage window;
};

// One lesson played through for a seed, a level and a speed, with the state at each moment.
std::vector<TMoment> PlayThrough(bool fromFile, std::uint64_t seed, int level, int speed) {
    TLessonSession session;
    TfMultipleDemo& window = session.Lesson();
    if (fromFile) session.PlayLesson(*BuiltinLessonSource("continued-multiplication"));
    window.tbDifficult->SetValue(float(level));
    window.tbTimeScale->SetValue(float(speed));
    RandSeed(seed);
    window.Activate();
    const double scale = vvTimeScale;
    std::vector<TMoment> moments;
    const auto keep = [&] {
        QJsonObject state = LessonStateJson(session);
        state.remove("lesson");
        // The compiled draw's hidden working list (the numbers not drawn) is how it draws, not what it
        // shows; a lesson file's draw consumes the random source the same way without it.
        QJsonObject controls = state["controls"].toObject();
        controls.remove("SeedNbr");
        state["controls"] = controls;
        moments.push_back({state, RenderForm(window)});
    };
    const auto forward = [&] { window.KeyDown(vk::Next); };
    session.Wait(1);  // the draw, and "排列方法" back
    keep();
    forward();
    session.Wait(8.5 * scale);  // half the walkthrough: its last product enters at 17 s
    keep();
    session.Wait(8.5 * scale + 1);  // "計算結果" back, the last product grown
    keep();
    forward();
    session.Wait(17.75 * scale);  // half the working: its last result enters at 35.5 s
    keep();
    session.Wait(17.75 * scale + 1);  // "出題" back
    keep();
    return moments;
}

// A level (1 淺, 2 深) and a speed (1 the slowest, 6 the fastest), each case a test of its own.
class LessonParityTest : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LessonParityTest, TheLessonFilePlaysAsTheCompiledLessonForTwentySeeds) {
    const auto [level, speed] = GetParam();
    const char* names[] = {"after the draw", "mid-walkthrough", "end of the walkthrough", "mid-working",
                           "end of the working"};
    int compared = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const std::vector<TMoment> compiled = PlayThrough(false, seed, level, speed);
        const std::vector<TMoment> file = PlayThrough(true, seed, level, speed);
        ASSERT_EQ(compiled.size(), file.size());
        for (std::size_t m = 0; m < compiled.size(); ++m) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << names[m]);
            EXPECT_TRUE(file[m].state == compiled[m].state) << Differences(file[m].state, compiled[m].state);
            EXPECT_TRUE(file[m].window == compiled[m].window) << "the pixels differ";
            ++compared;
        }
    }
    EXPECT_EQ(compared, 20 * 5);
}

INSTANTIATE_TEST_SUITE_P(LevelsAndSpeeds, LessonParityTest,
                         testing::Values(std::pair{1, 1}, std::pair{1, 6}, std::pair{2, 1}, std::pair{2, 6}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                             return "Level" + std::to_string(info.param.first) + "Speed" +
                                    std::to_string(info.param.second);
                         });

TEST(LessonDumpTest, TheDumpSaysWhichLessonPlaysAndItsValues) {
    TLessonSession session;
    session.PlayLesson(*BuiltinLessonSource("continued-multiplication"));
    session.Lesson().Activate();
    session.Wait(1);
    session.Lesson().KeyDown(vk::Next);
    const QJsonObject lesson = LessonStateJson(session)["lesson"].toObject();
    EXPECT_EQ(lesson["name"].toString(), "continued-multiplication");
    EXPECT_EQ(lesson["file"].toString(), "");
    EXPECT_EQ(lesson["step"].toInt(), 1);
    const QJsonObject values = lesson["values"].toObject();
    const TfMultipleDemo& window = session.Lesson();
    EXPECT_EQ(values["a"].toInt(), StrToInt(window.txtNbr1->Text()));
    EXPECT_EQ(values["b"].toInt(), StrToInt(window.txtNbr2->Text()));
    EXPECT_EQ(values["c"].toInt(), StrToInt(window.txtNbr3->Text()));
    EXPECT_EQ(values["down"].toArray().size(), 6);
}

TEST(LessonDumpTest, TheCompiledLessonsDumpCountsItsStepsAndNamesItsNumbers) {
    TLessonSession session;
    TfMultipleDemo& window = session.Lesson();
    window.Activate();
    const auto lesson = [&] { return LessonStateJson(session)["lesson"].toObject(); };
    EXPECT_EQ(lesson()["name"].toString(), "compiled");
    EXPECT_EQ(lesson()["step"].toInt(), 0);
    session.Wait(1);
    window.KeyDown(vk::Next);
    EXPECT_EQ(lesson()["step"].toInt(), 1);
    session.Wait(20);
    window.KeyDown(vk::Next);
    EXPECT_EQ(lesson()["step"].toInt(), 2);
    EXPECT_EQ(lesson()["values"].toObject(), (QJsonObject{{"a", StrToInt(window.txtNbr1->Text())},
                                                          {"b", StrToInt(window.txtNbr2->Text())},
                                                          {"c", StrToInt(window.txtNbr3->Text())}}));
    window.Activate();  // draws anew
    EXPECT_EQ(lesson()["step"].toInt(), 0);
}

}  // namespace

/*
 * Describes the lesson now playing as JSON. A played file or built-in lesson reports its host's
 * source name, file, pressed steps and values. The compiled lesson reports a fixed name, an empty
 * file, the session's step count and its three numbers.
 */
#include "tools/scene/LessonDump.h"

#include <QJsonArray>

#include "app/LessonHost.h"
#include "app/MultipleDemo.h"
#include "tools/scene/LessonSession.h"
#include "ui/paint/Text_qt.h"
#include "ui/shell/Runtime.h"

namespace {

// The compiled lesson's name in a dump.
constexpr char kCompiledLessonName[] = "compiled";

// A whole rational becomes a JSON integer and any other rational becomes a double, so 3 gives 3
// and 1/2 gives 0.5. Lists recurse item by item, and any other alternative is written as the name
// KindOf gives its kind.
QJsonValue ValueJson(const TValue& value) {
    if (const auto* number = std::get_if<TRational>(&value))
        return number->IsWhole() ? QJsonValue(qint64(number->Numerator())) : QJsonValue(number->ToDouble());
    if (const auto* text = std::get_if<UnicodeString>(&value)) return ToQString(*text);
    if (const auto* truth = std::get_if<bool>(&value)) return *truth;
    if (const auto* list = std::get_if<TList>(&value)) {
        QJsonArray items;
        for (const TValue& item : list->items) items.append(ValueJson(item));
        return items;
    }
    return QString::fromUtf8(KindOf(value));
}

// The compiled lesson's numbers are its number row's.
QJsonObject CompiledLessonJson(TLessonSession& session) {
    const TfMultipleDemo& window = session.Lesson();
    // The numbers are read back from the number row's text through StrToInt, so they are whatever
    // the row shows at the moment of the dump.
    const QJsonObject values{{"a", StrToInt(window.txtNbr1->Text())},
                             {"b", StrToInt(window.txtNbr2->Text())},
                             {"c", StrToInt(window.txtNbr3->Text())}};
    return {{"name", kCompiledLessonName},
            {"file", ""},
            {"step", session.CompiledStepsPressed()},
            {"values", values}};
}

}  // namespace

QJsonObject LessonJson(TLessonSession& session) {
    const TfLessonHost* host = session.LessonHost();
    if (!host) return CompiledLessonJson(session);
    QJsonObject values;
    for (const auto& [name, value] : host->Values()) values[QString::fromStdString(name)] = ValueJson(value);
    return {{"name", QString::fromStdString(host->Source().name)},
            {"file", QString::fromStdString(host->Source().file)},
            {"step", host->StepsPressed()},
            {"values", values}};
}

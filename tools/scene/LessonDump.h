#pragma once
// Which lesson plays and where it stands: its name, its file (empty for a
// built-in lesson and the compiled one), how many steps were pressed since
// the draw, and every drawn number and computed value.

#include <QJsonObject>

class TLessonSession;

QJsonObject LessonJson(TLessonSession& session);

#pragma once

// What the configuration pages share while they build their forms in
// code: named widgets (the object names tests and styles find them by), the
// sunken line under a title, the days a holiday lasts, and the names of the
// groups as shown (the default group translated).

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtWidgets/QFrame>

#include <QtCore/QMap>

#include <functional>
#include <string>

class TelvarAttendanceGroup;

namespace attendanceform {

template<class W>
W *named(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline QFrame *sunkenLine(QWidget *parent, const char *name, int height = 2)
{
    auto *l = named<QFrame>(parent, name);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    l->setFixedHeight(height);
    return l;
}

inline QString utf8(const std::string &text)
{
    return QString::fromStdString(text);
}

// Days from the start to the end, both counted; 0 when either does not read
// as "yyyy-MM-dd hh:mm:ss" (a clock change between them counts no day).
int holidayDays(const std::string &start, const std::string &end);

// The group's name as lists show it: "TK_DefaultGroup" translated.
QString groupName(const TelvarAttendanceGroup &group);

// A name of a group or a holiday: empty text when it may be stored, else
// the reason (empty, special characters, over 20 characters).
QString nameProblem(const QString &name);

// The full paths ("parent/child", names translated) of every face library,
// by id, read without waiting; paths runs in context once they are in (an
// empty map after a failure).
void askLibraryPaths(QObject *context, std::function<void(const QMap<int, QString> &paths)> paths);

} // namespace attendanceform

#pragma once

// What the configuration pages share while they build their forms in
// code: named widgets (the object names tests and styles find them by), the
// sunken line under a title, the days a holiday lasts, and the names of the
// groups as shown (the default group translated).

#include "common/named.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtWidgets/QFrame>

#include <QtCore/QHash>
#include <QtCore/QMap>

#include <functional>
#include <string>

class BaseWidget;
class QHBoxLayout;
class QLabel;
class QPushButton;
class TelvarAttendanceGroup;

namespace attendanceform {

using ::namedChild;

inline QFrame *sunkenLine(QWidget *parent, const char *name, int height = 2)
{
    auto *l = namedChild<QFrame>(parent, name);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    l->setFixedHeight(height);
    return l;
}

// A list page's title ("labelTitle", at least 240 wide, whole) with the
// sunken line ("line") beside it; a page of two sections names each title
// and line.
QHBoxLayout *titleRow(QWidget *parent, QLabel *&title, const char *titleName = "labelTitle",
                      const char *lineName = "line");
// A tool button named name showing the picture at icon.
QPushButton *iconButton(QWidget *parent, const char *name, const char *icon);
// A dialog's title bar: its icon, its title, a stretch and the close button
// ("pushButtonClose", flat, the delete picture); the caller sizes the
// labels and adds the bar.
QHBoxLayout *titleBar(QWidget *dialog, QLabel *&icon, const char *iconName, QLabel *&title, const char *titleName,
                      QPushButton *&close);
// A dialog's confirm and cancel buttons (80 by 28 at least) at the end of a
// row; the caller adds the row and sets its margins.
QHBoxLayout *okCancelRow(QWidget *parent, QPushButton *&ok, const char *okName, QPushButton *&cancel);

// A tip of an editor (BaseWidget::setTips) at the foot of its page, where
// it covers none of the fields at its top (the name the operator just
// saved); it lasts as every tip does.
void footTip(BaseWidget *page, const QString &text, int kind);
// The tip the page shows now (a refused name's, say) moved there.
void tipToFoot(BaseWidget *page);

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
// The same into shown, a member of context: replaced once the paths are
// in, then arrived runs; after a failure the paths shown stay and nothing
// runs.
void askLibraryPaths(QObject *context, QHash<int, QString> *shown, std::function<void()> arrived);

} // namespace attendanceform

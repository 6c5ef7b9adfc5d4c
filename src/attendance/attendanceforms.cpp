#include "attendance/attendanceforms.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "dm/airecords.h"
#include "message/aimessages.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/basewidget.h"
#include "dm/attendancerecords.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <map>

namespace attendanceform {

void footTip(BaseWidget *page, const QString &text, int kind)
{
    page->setTips(text, kind);
    tipToFoot(page);
}

void tipToFoot(BaseWidget *page)
{
    // The page's own tip, placed at its top by the base.
    if (auto *tip = page->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly))
        tip->move(tip->x(), std::max(0, page->height() - tip->height() - 12));
}

QHBoxLayout *titleRow(QWidget *parent, QLabel *&title, const char *titleName, const char *lineName)
{
    auto *row = new QHBoxLayout;
    title = namedChild<QLabel>(parent, titleName);
    // The line begins 240 in, or after a longer title, never over it.
    title->setMinimumWidth(240);
    row->addWidget(title);
    row->addWidget(sunkenLine(parent, lineName), 1);
    return row;
}

QPushButton *iconButton(QWidget *parent, const char *name, const char *icon)
{
    auto *button = namedChild<QPushButton>(parent, name);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    return button;
}

QHBoxLayout *titleBar(QWidget *dialog, QLabel *&icon, const char *iconName, QLabel *&title, const char *titleName,
                      QPushButton *&close)
{
    auto *bar = new QHBoxLayout;
    icon = namedChild<QLabel>(dialog, iconName);
    title = namedChild<QLabel>(dialog, titleName);
    close = iconButton(dialog, "pushButtonClose", ":/images/home/common/common_16/delete_16.png");
    close->setFlat(true);
    bar->addWidget(icon);
    bar->addWidget(title);
    bar->addStretch();
    bar->addWidget(close);
    return bar;
}

QHBoxLayout *okCancelRow(QWidget *parent, QPushButton *&ok, const char *okName, QPushButton *&cancel)
{
    auto *row = new QHBoxLayout;
    ok = namedChild<QPushButton>(parent, okName);
    cancel = namedChild<QPushButton>(parent, "cancelPushButton");
    ok->setMinimumSize(80, 28);
    cancel->setMinimumSize(80, 28);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

int holidayDays(const std::string &start, const std::string &end)
{
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDate from = QDateTime::fromString(QString::fromStdString(start), format).date();
    const QDate to = QDateTime::fromString(QString::fromStdString(end), format).date();
    if (!from.isValid() || !to.isValid())
        return 0;
    return int(from.daysTo(to)) + 1;
}

QString groupName(const TelvarAttendanceGroup &group)
{
    const std::string &name = group.get_attendance_group_name();
    return name == "TK_DefaultGroup" ? AppLanguageTr::translate("TK_DefaultGroup") : QString::fromStdString(name);
}

QString nameProblem(const QString &name)
{
    if (name.isEmpty())
        return AppLanguageTr::translate("TK_NameEmpty");
    QString message;
    if (APPTextValidator::isStringWithSpecialChar(name, message))
        return message;
    if (!APPTextValidator::isStringLengthValid(name, message, 0, 20))
        return message;
    return QString();
}

void askLibraryPaths(QObject *context, std::function<void(const QMap<int, QString> &paths)> paths)
{
    ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            TelvarGetPersonGroupListRequestMessage(), context,
            [paths](TelvarGetPersonGroupListResponseMessage &answer) {
                std::map<int, const TelvarPersonGroup *> byId;
                for (const TelvarPersonGroup &g : answer.get_person_groups())
                    byId[g.get_id()] = &g;
                QMap<int, QString> out;
                for (const auto &entry : byId) {
                    QStringList names;
                    const TelvarPersonGroup *g = entry.second;
                    // Bounded by the number of groups, so a loop of parents ends.
                    for (size_t steps = 0; g && steps <= byId.size(); ++steps) {
                        names.prepend(AppTranslationHelper::getStringAfterTranslation(g->get_group_name()));
                        const auto parent = byId.find(g->get_parent_id());
                        g = parent == byId.end() || parent->second == g ? nullptr : parent->second;
                    }
                    out.insert(entry.first, names.join(QLatin1Char('/')));
                }
                paths(out);
            },
            [paths](const ClientRequestError &) { paths({}); });
}

void askLibraryPaths(QObject *context, QHash<int, QString> *shown, std::function<void()> arrived)
{
    askLibraryPaths(context, [shown, arrived](const QMap<int, QString> &paths) {
        if (paths.isEmpty())
            return;
        shown->clear();
        for (auto it = paths.cbegin(); it != paths.cend(); ++it)
            shown->insert(it.key(), it.value());
        arrived();
    });
}

} // namespace attendanceform

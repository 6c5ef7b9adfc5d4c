#pragma once

// What the area people-counting configuration page's files share: its Private
// part and small helpers.

#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>


#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "peoplecount/peoplecountlogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/peoplecount/daxclientmultipletarget.h"
#include "clientlib/widgets/scheduletime.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "common/scheduletimedialog.h"
#include "dm/devicerecords.h"
#include "dm/linkagerecords.h"
#include "dm/userrecords.h"
#include "message/linkagemessages.h"
#include "message/peoplecountmessages.h"
#include "peoplecount/areaadddevdialog.h"
#include "peoplecount/arearules.h"
#include "peoplecount/io/iolinkagerows.h"
#include "peoplecount/io/ioinputlinkagelistwidget.h"
#include "peoplecount/io/linkageiooutputlistwidget.h"
#include "peoplecount/modifydirectiondialog.h"
#include "peoplecount/regiondevicerequest.h"

#include <QtCore/QEvent>
#include <QtCore/QMultiHash>
#include <QtCore/QRegExp>
#include <QtCore/QTimer>
#include <QtGui/QIntValidator>
#include <QtGui/QRegExpValidator>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QListView>

#include <cmath>


namespace areaconfig {

constexpr int kUnset = -99999;
constexpr int kPageSize = 50;
// One page that holds every channel an area may have.
constexpr int kWholeArea = 1000;
const QString kModule = QStringLiteral("TK_RegionPersonFlowConfig");

inline QString tr_(const char *key)
{
    return AppLanguageTr::translate(QString::fromLatin1(key));
}

// Seven whole days, as the defence time of a strategy that sets none.
inline ScheduleTimeParam wholeWeek()
{
    QVector<ScheduleTime> days;
    for (int day = 0; day < 7; ++day)
        days.append(ScheduleTime(day, quint32(ScheduleTime::timeFormatConvert(QStringLiteral("00-00"))),
                                 quint32(ScheduleTime::timeFormatConvert(QStringLiteral("24-00")))));
    ScheduleTimeParam param;
    param.setScheduleTimeList(days);
    return param;
}

inline QListWidgetItem *areaItem(const TelvarRegion &region)
{
    auto *item = new QListWidgetItem(QIcon(QStringLiteral(":/images/home/common/common_16/file_16.png")),
                                     AppLanguageTr::translate(QString::fromStdString(region.get_region_name())));
    item->setData(Qt::UserRole, region.get_id());
    item->setSizeHint(QSize(40, 40));
    return item;
}

} // namespace areaconfig

class PeopleStatisticsAreaConfig::Private : public QObject
{
public:
    explicit Private(PeopleStatisticsAreaConfig *page) : page(page) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The schedule dialog closed: what it shows is the week last
        // accepted with OK (OK's own notice comes after the close).
        if (watched == scheduleDialog && event->type() == QEvent::Hide) {
            QTimer::singleShot(0, this, [this] {
                if (scheduleDialog)
                    scheduleDialog->setScheduleTimeParam(acceptedSchedule);
            });
        }
        return QObject::eventFilter(watched, event);
    }

    PeopleStatisticsAreaConfig *page;
    ScheduleTimeDialog *scheduleDialog = nullptr;
    AreaAddDevDialog *addDialog = nullptr;
    ModifyDirectionDialog *directionDialog = nullptr;
    ZNMessageDialog *confirm = nullptr;
    ZNLoaddingWidget *loading = nullptr;
    int areaId = areaconfig::kUnset;
    QString areaName;
    std::vector<ST_MSGRegionChnUidDirectionType> channels;
    ST_MSGPeopleFlowControlStrategyInfo strategy;
    int strategyId = areaconfig::kUnset;
    ScheduleTimeParam acceptedSchedule = areaconfig::wholeWeek();
    // Clears this page asked for, by area and kind, until their outcome is
    // pushed: another operator's clear is not this page's to announce.
    QMultiHash<int, int> clearsAsked;
    // One clear asked of that area and kind is over; false when none was.
    bool takeClear(int area, int kind)
    {
        const auto it = clearsAsked.find(area, kind);
        if (it == clearsAsked.end())
            return false;
        clearsAsked.erase(it);
        return true;
    }
    // Loads of the area chosen; the answers of an earlier choice are dropped.
    int selection = 0;
    int loadsLeft = 0;
    ClientRequest::Ticket mailTicket = 0;

    // One of the three loads of a selection ended.
    void loadEnded(int ofSelection)
    {
        if (ofSelection != selection || loadsLeft <= 0)
            return;
        if (--loadsLeft == 0) {
            if (loading)
                loading->stop();
            Q_EMIT page->areaLoaded();
        }
    }
};


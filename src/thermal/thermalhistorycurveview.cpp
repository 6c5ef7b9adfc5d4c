// The curve view of the temperature history page: the curve's device and
// day, the channel's areas, and the fetch of every area's records page by
// page, one request after another, handed to the curve when all are in.

#include "thermal/thermalhistorytemperaturewidget_p.h"

#include "thermal/models/thermalhistoryrows.h"

#include "common/zncalendarwidget.h"

#include "clientlib/core/clientsession.h"
#include "clientlib/thermal/daxclientthermalhistorymanager.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "message/thermalmessages.h"
#include "util/wallclock.h"

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

const QString kPlainDateTime = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// Records asked per page: the platform's store answers larger pages.
constexpr int kCameraPageSize = 1000;
// Used whenever cameraMode is off: 1200 records of one area then take four requests, where the
// camera size needs two.
constexpr int kRecorderPageSize = 300;

} // namespace

// The day lives in the line edit's text, so whatever writes there must use this same format. Text
// that does not parse, empty text included, gives today.
QDate ThermalHistoryTemperatureWidget::Private::curveDate() const
{
    const QDate day = QDate::fromString(lineEditCurve->text(), thermalhistory::dateDisplayFormat());
    return day.isValid() ? day : WallClock::currentDate();
}

void ThermalHistoryTemperatureWidget::Private::refreshCurveAreas()
{
    const ThermalChannelChoice choice = currentChannel(comboBoxDevCurve, curveTree, false);
    if (choice.result != 3)
        return;
    // Each refresh outdates the one before it: after two quick device changes the first answer
    // finds its number passed and is dropped. The ids are cleared right away, so a fetch started
    // before the answer finds no areas and ends without records.
    const int generation = ++curveAreaGeneration;
    curveAreaIds.clear();
    requestAreas(choice, [this, generation](int, QMap<int, QString> areas) {
        if (generation != curveAreaGeneration)
            return;
        curveAreaIds = areas.keys();
        if (viewMode == 1) {
            const QDate day = curveDate();
            fetchCurveData(QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)), 0);
        }
    });
}

void ThermalHistoryTemperatureWidget::slot_CurveDevChanged(int)
{
    d->curve->setAreasChanged(true);
    d->refreshCurveAreas();
}

void ThermalHistoryTemperatureWidget::slot_showCurveZNCalendarWidget(bool)
{
    // The calendar's right edge lands 200 pixels past the edit's. With the edit at x = 600 and 150
    // wide and a calendar 300 wide, x is 600 + 150 - 300 + 200 = 650.
    const QPoint at(d->lineEditCurve->x() + d->lineEditCurve->width() - d->curveCalendar->width() + 200,
                    d->lineEditCurve->y() + d->lineEditCurve->height() + 15);
    d->curveCalendar->move(mapToGlobal(at));
    const QDate day = d->curveDate();
    d->curveCalendar->showWithTimes(QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)));
}

void ThermalHistoryTemperatureWidget::slot_CurveCalendarChanged(QDateTime start, QDateTime)
{
    // The text and the level are set before the fetch because slot_timeCoefficientChanged reads
    // the day back from this edit and the level from the curve. Level 0 makes it fetch the whole
    // day, whatever the hour.
    d->lineEditCurve->setText(start.date().toString(thermalhistory::dateDisplayFormat()));
    d->curveCalendar->hide();
    d->curve->setTimeLevel(0);
    slot_timeCoefficientChanged(0);
}

void ThermalHistoryTemperatureWidget::slot_timeCoefficientChanged(int hour)
{
    // The curve names an hour of the day; nothing outside it is asked for.
    hour = thermalhistory::clampHour(hour);
    const QDate day = d->curveDate();
    // At a level other than 0 the fetch covers a single hour: hour 14 asks for 14:00:00 to
    // 14:59:59.
    const int level = d->curve->getTimeLevel();
    if (level != 0)
        d->fetchCurveData(QDateTime(day, QTime(hour, 0)), QDateTime(day, QTime(hour, 59, 59)), level);
    else
        d->fetchCurveData(QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)), level);
}

void ThermalHistoryTemperatureWidget::Private::setCurveControlsEnabled(bool enabled)
{
    curve->setInteractive(enabled);
    pushButtonSearch->setEnabled(enabled);
    comboBoxDevCurve->setEnabled(enabled);
    lineEditCurve->setEnabled(enabled);
}

void ThermalHistoryTemperatureWidget::Private::fetchCurveData(const QDateTime &start, const QDateTime &end, int level)
{
    // The controls stay off until finishCurveFetch turns them on again. A run overtaken by a newer
    // one simply stops, leaving the controls and the loading display to the newer run.
    setCurveControlsEnabled(false);
    loading->start(0);
    curveRecords.clear();
    // A copy, so that refreshCurveAreas clearing or replacing curveAreaIds midway cannot shift the
    // list this run is indexing.
    fetchAreaIds = curveAreaIds;
    fetchTimer.start();
    const ThermalChannelChoice choice = currentChannel(comboBoxDevCurve, curveTree, false);
    const QDateTime now = WallClock::currentDateTime();
    const int generation = ++curveGeneration;
    // The end is cut to the present: today's curve fetched at 10:20 ends at 10:20, while a past
    // day keeps its 23:59:59.
    fetchCurveArea(generation, 0, start, end > now ? now : end, level, choice);
}

namespace {

TelvarQueryHistAreaTemp curveQuery(const ThermalChannelChoice &choice, int areaId, const QDateTime &start,
                                   const QDateTime &end, int level, bool camera, int searchId)
{
    TelvarQueryHistAreaTemp query;
    if (choice.result == 3) {
        ST_MsgChannelUidInfo info;
        info.cmu_id = ClientSession::getLoginServerUid();
        info.channel_uid = choice.channelUid;
        info.device_id = choice.deviceId;
        query.setChannelUidList({info});
    }
    query.setAreaIdList({areaId});
    query.setStartTime(start.toString(kPlainDateTime).toStdString());
    query.setEndTime(end.toString(kPlainDateTime).toStdString());
    query.setMinTemperature(-50.0f);
    query.setMaxTemperature(1000.0f);
    query.setTemperatureType(1);
    // Level 1 asks for the finer interval, 5 for a camera and 10 otherwise; other levels use 60.
    query.setInterval(level == 1 ? (camera ? 5 : 10) : 60);
    if (!camera) {
        query.setQueryKind(2);
        query.setSearchId(searchId);
    }
    return query;
}

} // namespace

void ThermalHistoryTemperatureWidget::Private::fetchCurveArea(int generation, int index, const QDateTime &start,
                                                              const QDateTime &end, int level,
                                                              const ThermalChannelChoice &choice)
{
    if (generation != curveGeneration)
        return;
    // Reached after the last area, or on the very first call when there are no areas; the run then
    // finishes before fetchCurveData returns.
    if (index >= fetchAreaIds.size()) {
        finishCurveFetch(level);
        return;
    }
    // Each area starts with -1. fetchCurvePage then stores the id from every answer, so an area's
    // later pages carry it; curveQuery sends it only when cameraMode is off.
    searchId = -1;
    fetchCurvePage(generation, index, 1, 1, start, end, level, choice);
}

void ThermalHistoryTemperatureWidget::Private::fetchCurvePage(int generation, int index, int page, int pageCount,
                                                              const QDateTime &start, const QDateTime &end, int level,
                                                              const ThermalChannelChoice &choice)
{
    const int areaId = fetchAreaIds.at(index);
    TelvarGetThermalHistoryAreaTemperatureRequestMessage request;
    thermalHistoryRequest(request, curveQuery(choice, areaId, start, end, level, cameraMode, searchId), page,
                          cameraMode ? kCameraPageSize : kRecorderPageSize);
    DAXClientThermalHistoryManager *manager = DAXClientThermalHistoryManager::instance();
    manager->getThermalHistoryInfo(
            request, q,
            [this, generation, index, page, pageCount, start, end, level, choice, areaId,
             manager](const DAXClientThermalHistoryManager::HistoryAnswer &answer,
                      std::vector<ST_MsgGetThermalHistAreaTemp> &records) {
                if (generation != curveGeneration)
                    return;
                searchId = answer.searchId;
                // The 1 passed in for the first page is only a starting value; the first good
                // answer sets the real count and later pages hand it on. If it reports 3 pages,
                // pages 2 and 3 follow, and after page 3 the next area begins.
                int count = pageCount;
                if (answer.ok) {
                    const DAXClientThermalHistoryManager::PageInfo info = manager->pageInfo();
                    if (page == 1) {
                        count = info.pageCount;
                        if (info.totalCount == 0)
                            count = 0;
                    }
                    if (count > 0) {
                        // operator[] creates the area's entry, so an area whose first answer
                        // reports no records, or fails, gets no key in curveRecords.
                        std::vector<ST_MsgGetThermalHistAreaTemp> &kept = curveRecords[areaId];
                        kept.insert(kept.end(), std::make_move_iterator(records.begin()),
                                    std::make_move_iterator(records.end()));
                    }
                } else if (page == 1) {
                    count = 0; // a failed first page gives the area nothing
                }
                // A failed later page loses only its own records: count is unchanged, so the page
                // after it is still asked for.
                if (page < count)
                    fetchCurvePage(generation, index, page + 1, count, start, end, level, choice);
                else
                    fetchCurveArea(generation, index + 1, start, end, level, choice);
            });
}

void ThermalHistoryTemperatureWidget::Private::finishCurveFetch(int level)
{
    loading->stop();
    qDebug() << "ThermalHistoryTemperatureWidget get history data time=" << fetchTimer.elapsed();
    curve->setTimeLevel(level);
    curve->clearShownLines();
    fetchTimer.restart();
    curve->setHistoryData(curveRecords);
    qDebug() << "ThermalHistoryTemperatureWidget setData time=" << fetchTimer.elapsed();
    setCurveControlsEnabled(true);
    // Sent last, when the curve has its data and the controls are enabled again.
    Q_EMIT q->curveFetched();
}

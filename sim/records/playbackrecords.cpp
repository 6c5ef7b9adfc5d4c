#include "sim/records/playbackrecords.h"

#include "dm/recordrecords.h"

#include <QtCore/QDate>
#include <QtCore/QTime>

#include <algorithm>

namespace simrecordindex {

void addDemoDay(std::vector<TelvarRecord> &rows, const std::string &channelUid, int deviceId, int streamId,
                const QDate &day, int seed, int untilSecond)
{
    // The recorder was off one day a week, a different one per channel;
    // never on the day still being recorded (cut short by the clock), so that
    // every camera has the last hours to play back.
    if (untilSecond >= 86399 && (day.toJulianDay() + seed) % 7 == 0)
        return;
    const int mix = int(day.toJulianDay() % 97) * 31 + seed * 17;
    const auto add = [&](int type, int alarmType, int fromSecond, int toSecond) {
        // Nothing is recorded ahead of the clock.
        toSecond = std::min(toSecond, untilSecond);
        if (fromSecond >= toSecond)
            return;
        rows.push_back(segmentOf(channelUid, deviceId, streamId, day, type, alarmType, fromSecond, toSecond));
    };
    // Continuous, with a maintenance gap of 10 to 40 minutes in the night;
    // none on the day still being recorded while the clock is in it or within
    // the hour after it, so that the last hour always plays back.
    const int gapStart = 2 * 3600 + (mix % 120) * 60;
    const int gapEnd = gapStart + 600 + (mix % 4) * 600;
    if (untilSecond < 86399 && untilSecond >= gapStart && untilSecond < gapEnd + 3600) {
        add(Continuous, 0, 0, 86399);
    } else {
        add(Continuous, 0, 0, gapStart - 1);
        add(Continuous, 0, gapEnd, 86399);
    }
    // Motion in working hours.
    for (int k = 0; k < 3; ++k) {
        const int start = (8 + k * 3) * 3600 + ((mix + k * 13) % 50) * 60;
        add(Motion, 201, start, start + 120 + ((mix + k) % 5) * 60);
    }
    // An alarm on about every third day.
    if (mix % 3 == 0) {
        const int start = 14 * 3600 + (mix % 180) * 60;
        add(Alarm, 1, start, start + 300);
    }
}

TelvarRecord segmentOf(const std::string &channelUid, int deviceId, int streamId, const QDate &day, int type,
                       int alarmType, int fromSecond, int toSecond)
{
    TelvarRecord r;
    r.set_device_id(deviceId);
    r.setChannelUID(channelUid);
    r.set_stream_id(streamId);
    r.set_record_type(type);
    r.set_alarm_type(alarmType);
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    const QTime from = QTime(0, 0).addSecs(fromSecond);
    const QTime to = QTime(0, 0).addSecs(toSecond);
    r.setBeginTime(QString(date + from.toString(QStringLiteral(" HH:mm:ss"))).toStdString());
    r.setEndTime(QString(date + to.toString(QStringLiteral(" HH:mm:ss"))).toStdString());
    const QString file = QString::fromStdString(channelUid).replace(QLatin1Char('#'), QLatin1Char('_'));
    r.set_file_name(QStringLiteral("%1_%2%3.mp4")
                            .arg(file, day.toString(QStringLiteral("yyyyMMdd")), from.toString(QStringLiteral("HHmmss")))
                            .toStdString());
    r.set_file_size((toSecond - fromSecond) * 256); // about 2 Mbit/s
    return r;
}

} // namespace simrecordindex

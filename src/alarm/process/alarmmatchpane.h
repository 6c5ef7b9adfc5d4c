#pragma once

// The snapshot and the matched person of a temperature, comparison or
// without-mask alarm in the processing dialog: the alarm's details asked of
// the server, its snapshot and the person's photo fetched into the picture
// cache (one transfer an alarm), and the two pictures, the similarity
// circle and the person's group and name drawn on the dialog's widgets.
// Nothing waits: an answer or a picture of an alarm dropped (drop(), or
// another ask) never lands. What the dialog's form shows of the alarm
// follows the signals.

#include "dm/alarmrecords.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <string>

class CircleWidget;
class FileRequestError;
class Piclab;
class QLabel;

class AlarmMatchPane : public QObject
{
    Q_OBJECT
public:
    // The widgets of one picture page: the snapshot, the circle, the person,
    // and the measured temperature's label (temperature page only).
    struct Widgets
    {
        Piclab *snapshot = nullptr;
        CircleWidget *circle = nullptr;
        Piclab *person = nullptr;
        QLabel *temperature = nullptr;
    };

    AlarmMatchPane(const Widgets &temperaturePage, const Widgets &matchPage, QObject *parent);

    // The target's over-temperature alarm; its channel names the snapshot.
    void askTemperature(const TelvarSnapTargetSource &target);
    void askComparison(int alarmId);
    void askMask(int alarmId);
    // Drops the details still asked and the pictures still fetched.
    void drop();
    // A question of the pane waits for its answer.
    bool isAsking() const;

Q_SIGNALS:
    // The over-temperature details came; their pictures follow.
    void temperatureDetailsCame(const OverTemperatureAlarmRecord &details);
    // The pictures of an alarm are drawn (or their stand-ins).
    void temperatureShown(const OverTemperatureAlarmRecord &details);
    void comparisonShown(const TelvarAlarmMessage &alarm);
    void maskShown(const TelvarAlarmMessage &alarm);
    // A failure for the dialog's tip (text, tip kind).
    void tip(const QString &text, int kind);

private:
    enum Kind { Temperature, Comparison, Mask };

    // shown(answer): false when the answer holds no record ("get failed").
    template <typename Response, typename Request, typename Shown>
    void askDetail(Kind kind, const Request &request, Shown shown);
    // Runs download once the analysis servers are known, unless another
    // alarm is asked by then; a failure is a tip.
    void fetchPictures(bool (AlarmMatchPane::*download)());
    bool downloadPersonPictures();
    bool downloadMaskPictures();
    // The pictures of the alarm came (error null) or one did not.
    void picturesEnded(const FileRequestError *error, bool snapFetched);
    void showPersonMatch();
    void showMaskMatch();
    void setSnapshot(Piclab *snapshot, const QString &picture, const std::string &channelUid);
    void setPerson(Piclab *person, const QString &name, int gender, int groupId, const QString &photo);

    Widgets m_temperaturePage;
    Widgets m_matchPage;
    Kind m_kind = Temperature;
    TelvarSnapTargetSource m_target;
    OverTemperatureAlarmRecord m_overTemp;
    CompareAlarmRecord m_compare;
    TargetCompareAlarmRecord m_mask;
    // The details asked; 0 when none waits.
    quint64 m_detailTicket = 0;
    // Counts the alarms asked for: a late ready callback of another is dropped.
    quint64 m_asked = 0;
    // The download of the alarm's pictures; 0 when none runs.
    quint64 m_pictures = 0;
};

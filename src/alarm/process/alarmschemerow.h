#pragma once

// The scheme row of the processing dialog: whether alarms of the shown
// alarm's type open the dialog (the type's alarm scheme, stored as the
// operator ticks it), and, for a channel alarm, the channel notice: whether
// its channel's alarms of its type come again only after a delay (30 min,
// 2 h, 6 h or 24 h), shown from the setting kept for that channel, area and
// type, and stored when a confirmation changed it. The notice is offered
// only by the owners whose alarms it delays.

#include "clientlib/alarm/channelalarmnotice.h"

#include <QtCore/QObject>

class QCheckBox;
class QComboBox;
class TelvarAlarmMessage;

class AlarmSchemeRow : public QObject
{
public:
    AlarmSchemeRow(QCheckBox *openDialog, QCheckBox *notice, QComboBox *delay, QObject *parent);

    // The texts in the language chosen now; the delay shown stays.
    void retranslate();
    // The open-dialog flag and the notice, kept only by the title bar's dialog.
    void setShown(bool shown);
    void setNoticeOffered(bool offered);
    // The flag of the alarm's type; none: the flag stays and a change of it
    // stores nothing.
    void showOpenDialogOf(const TelvarAlarmMessage *alarm);
    // The notice for the alarm shown: the setting of a channel alarm when
    // the notice is offered, else hidden.
    void showNoticeFor(const TelvarAlarmMessage *channelAlarm);
    // Stores the notice when it differs from the setting it showed.
    void saveNotice();

private:
    void storeOpenDialog(bool checked);

    QCheckBox *m_openDialog;
    // The alarm type whose flag is shown.
    int m_typeCode;
    QCheckBox *m_notice;
    QComboBox *m_delay;
    bool m_offered = false;
    // The setting of the channel alarm shown.
    CHANNELALARMNOTICECONFIG m_shown;
};

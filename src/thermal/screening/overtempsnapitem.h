#pragma once

// One card of the over-temperature strip: the picture (Piclab, kind 8, with
// its add, temperature and search actions) above the temperature, a "NEW"
// tag for its first minute, the private mode's placeholder or mosaic.

#include "clientlib/widgets/basewidget.h"
#include "dm/ailiverecords.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "dm/alarmrecords.h"

class Piclab;
class QLabel;

class OverTempSnapItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit OverTempSnapItem(QWidget *parent = nullptr);

    void setSnapSource(const TelvarSnapTargetSource &source) { m_source = source; }
    const TelvarSnapTargetSource &snapSource() const { return m_source; }
    void setStrategy(const TelvarAiCompareVoiceBroadcastStrategy &strategy);
    void hideNewTag(bool hide);
    bool isNewTagShown() const;
    int createSeconds() const { return m_createSeconds; }

    Piclab *picture() const { return m_picture; }
    QLabel *temperatureLabel() const { return m_labelTemp; }

Q_SIGNALS:
    void signalAdd();
    void signalTemperature();
    void signalSearch();

protected:
    void doAfterWidgetShow() override;
    void initForm() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Piclab *m_picture;
    QLabel *m_labelTemp;
    QWidget *m_newTag;
    QWidget *m_border;
    TelvarSnapTargetSource m_source;
    TelvarAiCompareVoiceBroadcastStrategy m_strategy;
    int m_createSeconds = 0;
};

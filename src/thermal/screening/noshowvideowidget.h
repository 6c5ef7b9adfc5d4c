#pragma once

// Painted over the screening page's video in private mode with custom
// content: the latest temperature (value or judgement) and the window's
// prompt texts of its state, large, in the state's colour.

#include "clientlib/widgets/basewidget.h"
#include "dm/ailiverecords.h"

#include <QtGui/QColor>

class NoshowVideoWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit NoshowVideoWidget(QWidget *parent = nullptr);

    // Takes effect with the next setTemperatureState.
    void setStrategy(const ST_MSGVoiceBroadcastStrategy &strategy);
    void setTemperatureState(const QString &temperature, int state);

    QString firstLine() const { return m_first; }
    QString secondLine() const { return m_second; }
    QColor textColour() const { return m_colour; }
    int firstPointSize() const;
    int secondPointSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void retranslateUi() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ST_MSGVoiceBroadcastStrategy m_strategy;
    QString m_first;
    QString m_second;
    int m_state = 0;
    QString m_temperature;
    QColor m_colour;
};

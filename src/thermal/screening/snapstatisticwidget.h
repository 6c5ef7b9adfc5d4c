#pragma once

// Today's screening totals of one organisation: asked from the server on a
// timer (30 s with recorders' snapshots, 10 minutes for the platform's
// alone), the page's live snapshots counted in between. Only the newest
// answer counts; nothing reaches a widget gone meanwhile.

#include "clientlib/widgets/basewidget.h"

class QLabel;
class QTimer;
class StatisticsCircle;

class SnapStatisticWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit SnapStatisticWidget(QWidget *parent = nullptr);
    ~SnapStatisticWidget() override;

    // type 1 platform, 2 recorders, 3 both, 999 neither (zeros, nothing asked).
    void querySnapStatistic(int orgaId, const QString &orgaName, int type);
    // One live snapshot: source 1 platform, 3 recorder.
    void addSnapStatistic(bool snap, bool overTemp, bool noMask, int source);
    void setNoMaskVisible(bool visible);

    int total() const { return m_total; }
    int overTemp() const { return m_overTemp; }
    int noMask() const { return m_noMask; }
    int type() const { return m_type; }
    bool isPending() const { return m_pending; }
    QTimer *timer() const { return m_timer; }
    StatisticsCircle *circle() const { return m_circle; }

public Q_SLOTS:
    void slot_querySnapStatistic();

protected:
    void initForm() override;
    void retranslateUi() override;

private:
    void showCounts(int total, int overTemp, int noMask);
    QString title() const;

    int m_orgaId = -99999;
    QString m_orgaName;
    quint64 m_ticket = 0;
    QTimer *m_timer;
    int m_total = -99999;
    int m_overTemp = -99999;
    int m_noMask = -99999;
    bool m_pending = false;
    int m_type = 3;
    QLabel *m_title;
    StatisticsCircle *m_circle;
    QLabel *m_totalText;
    QLabel *m_totalNum;
    QLabel *m_overText;
    QLabel *m_overNum;
    QLabel *m_noMaskFlag;
    QLabel *m_noMaskText;
    QLabel *m_noMaskNum;
};

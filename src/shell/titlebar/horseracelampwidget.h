#pragma once

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <functional>

namespace Ui { class HorseRaceLampWidget; }
class QLabel;
class QTimer;

// The alarm lamp of the main window's title bar: alarm texts scroll into a
// 500 x 32 strip from above, one after the other, with a badge counting the
// alarms and a button that opens the real-time alarm page.
//
// Two message labels take turns: one shows the current text, the other waits
// above the strip (y = -32) for the next one. Every 100 ms tick of the
// animation timer runs one phase: 0 takes the next waiting text, 1 scrolls
// (11 ticks: the shown text leaves downwards, then the next comes in and
// rests one pixel below the top, so that the strip never shows two cut lines
// at once), 2 lets it rest (10 ticks). The last text stays on screen while
// nothing waits.
class HorseRaceLampWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 100;
    // Texts waiting beyond this are all dropped: after a burst the lamp shows
    // what comes next, not a backlog minutes old.
    static constexpr int kMaxQueued = 100;

    explicit HorseRaceLampWidget(QWidget *parent = nullptr);
    ~HorseRaceLampWidget() override;

    void retranslateUi() override;
    // (Re)starts the animation; drops the waiting texts, keeps the shown ones.
    void startLamp();
    // Clears texts and badge; the animation stops at its next phase 0.
    void stopLamp();
    void showNextMessage();
    void scrollStep();
    // Texts waiting to scroll in, oldest first, in the language shown now.
    QStringList queuedMessages() const;
    // Queues a text made when it scrolls in, so that one waiting through a
    // language change comes in the new language.
    void queueMessage(std::function<QString()> text);
    bool isRunning() const;

public Q_SLOTS:
    // An empty text clears both message labels instead of being queued.
    void slotRealMessage(const QString &text);
    // Above 99 the badge shows "99+"; 0 hides it.
    void slotRealMessageCount(int count);
    void slotLampTimeout();
    void on_pushButtonAlarm_clicked();

Q_SIGNALS:
    void lampClicked();

private:
    void applyMessageStyle();
    void wakeForText();

    Ui::HorseRaceLampWidget *ui = nullptr;
    int m_nPhase = 0;
    int m_nDwell = 2000;  // ms of rest left, lowered by 200 per tick
    QTimer *m_timer = nullptr;
    QLabel *m_incoming = nullptr;  // the label the next text scrolls in on
    QVector<std::function<QString()>> m_queue;
    bool m_bDisabled = false;
    // Running with nothing to show: the timer rests until a text is queued,
    // so an idle client does not wake ten times a second for the strip.
    bool m_bResting = false;
    int m_nCount = 0; // the count the badge shows (0: hidden)
};

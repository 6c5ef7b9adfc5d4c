#include "shell/titlebar/horseracelampwidget.h"
#include "ui_horseracelampwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"

#include <QtCore/QTimer>

#include <algorithm>

namespace {
constexpr int kStepPx = 3;
constexpr int kDwellMs = 2000;
constexpr int kDwellStepMs = 200;
constexpr int kWaitingY = -32;
// The strip shows what lies inside its height, a label's.
constexpr int kStripHeight = -kWaitingY;
// Where a text rests: one pixel below the top, as eleven slow steps from
// kWaitingY bring it.
constexpr int kRestY = kWaitingY + 11 * kStepPx;
// A shown text leaves the 32-pixel strip in five ticks; the next then
// comes in within six.
constexpr int kLeaveStepPx = 7;
constexpr int kEnterStepPx = 6;
} // namespace

HorseRaceLampWidget::HorseRaceLampWidget(QWidget *parent)
    : BaseWidget(parent), ui(new Ui::HorseRaceLampWidget), m_timer(new QTimer(this))
{
    ui->setupUi(this);
    ui->labelNumber->hide();
    m_timer->setObjectName(QStringLiteral("timerLamp"));
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &HorseRaceLampWidget::slotLampTimeout);
    retranslateUi();
    applyMessageStyle();
    const QssFormatHelper *colours = QssFormatHelper::getInstance();
    ui->labelNumber->setStyleSheet(QStringLiteral("background-color: %1;border-radius:6px;color:%2;")
                                           .arg(colours->findColorStrByKey(QStringLiteral("$word_show_alarminfo")),
                                                colours->findColorStrByKey(
                                                        QStringLiteral("$word_show_alarminfo_bubble"))));
}

HorseRaceLampWidget::~HorseRaceLampWidget()
{
    delete ui;
}

void HorseRaceLampWidget::applyMessageStyle()
{
    const QString colour = QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$word_show_alarminfo"));
    const QString sheet =
            QStringLiteral("background-color: transparent;border:1px;border-color:%1;color: %2;").arg(colour, colour);
    // Called for every alarm text: an unchanged sheet is not set again, since
    // each setStyleSheet re-polishes the label.
    if (ui->labelMessage1->styleSheet() != sheet)
        ui->labelMessage1->setStyleSheet(sheet);
    if (ui->labelMessage2->styleSheet() != sheet)
        ui->labelMessage2->setStyleSheet(sheet);
}

void HorseRaceLampWidget::retranslateUi()
{
    ui->pushButtonAlarm->setToolTip(AppLanguageTr::translate("TK_Alarm"));
    ui->labelNumber->setText(QStringLiteral("0"));
    ui->labelMessage1->clear();
    ui->labelMessage2->clear();
    ui->pushButtonAlarm->setText(QString());
    // The form's "0" would stand in a badge left visible by a count: the
    // badge shows the count it showed before, or stays hidden.
    if (!ui->labelNumber->isHidden())
        slotRealMessageCount(m_nCount);
}

void HorseRaceLampWidget::startLamp()
{
    m_bDisabled = false;
    m_incoming = ui->labelMessage1->y() < 0 ? ui->labelMessage1 : ui->labelMessage2;
    m_queue.clear();
    m_bResting = false;
    m_timer->start();
}

void HorseRaceLampWidget::stopLamp()
{
    m_bDisabled = true;
    m_bResting = false;
    m_queue.clear();
    ui->labelNumber->hide();
    ui->labelNumber->clear();
    ui->labelMessage1->clear();
    ui->labelMessage2->clear();
}

bool HorseRaceLampWidget::isRunning() const
{
    return m_timer->isActive() || m_bResting;
}

void HorseRaceLampWidget::wakeForText()
{
    if (!m_bResting)
        return;
    m_bResting = false;
    m_timer->start();
}

void HorseRaceLampWidget::slotRealMessage(const QString &text)
{
    applyMessageStyle();
    if (m_queue.size() >= kMaxQueued)
        m_queue.clear();
    if (text.isEmpty()) {
        ui->labelMessage1->clear();
        ui->labelMessage2->clear();
        return;
    }
    m_queue.append([text] { return text; });
    wakeForText();
}

void HorseRaceLampWidget::queueMessage(std::function<QString()> text)
{
    applyMessageStyle();
    if (m_queue.size() >= kMaxQueued)
        m_queue.clear();
    m_queue.append(std::move(text));
    wakeForText();
}

QStringList HorseRaceLampWidget::queuedMessages() const
{
    QStringList texts;
    for (const std::function<QString()> &text : m_queue)
        texts << text();
    return texts;
}

void HorseRaceLampWidget::slotRealMessageCount(int count)
{
    m_nCount = count;
    if (count > 99) {
        ui->labelNumber->setText(QStringLiteral("99+"));
        ui->labelNumber->show();
    } else if (count == 0) {
        ui->labelNumber->hide();
        ui->labelNumber->clear();
    } else {
        ui->labelNumber->setText(QString::number(count));
        ui->labelNumber->show();
    }
}

void HorseRaceLampWidget::slotLampTimeout()
{
    switch (m_nPhase) {
    case 0:
        showNextMessage();
        break;
    case 1:
        scrollStep();
        break;
    case 2:
        m_nDwell -= kDwellStepMs;
        if (m_nDwell <= 0)
            m_nPhase = 0;
        break;
    default:
        m_nPhase = 0;
        break;
    }
}

void HorseRaceLampWidget::showNextMessage()
{
    if (m_bDisabled) {
        m_timer->stop();
        return;
    }
    if (m_queue.isEmpty()) {
        m_timer->stop();
        m_bResting = true;
        return;
    }
    if (!m_incoming)
        m_incoming = ui->labelMessage1->y() < 0 ? ui->labelMessage1 : ui->labelMessage2;
    m_incoming->setText(m_queue.takeFirst()());
    m_nPhase = 1;
}

void HorseRaceLampWidget::scrollStep()
{
    // One line at a time: the shown text leaves downwards in five ticks,
    // then the next comes in from above in six, landing one pixel below the
    // top; the eleven ticks of a scroll stay, but the strip never shows two
    // cut lines on top of each other. A strip showing nothing has nothing to
    // leave: the text comes in at the slow step, in the same eleven ticks.
    QLabel *first = ui->labelMessage1;
    QLabel *second = ui->labelMessage2;
    QLabel *outgoing = m_incoming == first ? second : first;
    const int x = first->x();
    if (outgoing->text().isEmpty() && outgoing->y() < kStripHeight)
        outgoing->move(x, kStripHeight);
    if (outgoing->y() < kStripHeight) {
        outgoing->move(x, outgoing->y() + kLeaveStepPx);
        return;
    }
    const bool afterALine = outgoing->y() > kStripHeight;
    const int step = afterALine ? kEnterStepPx : kStepPx;
    m_incoming->move(x, std::min(m_incoming->y() + step, kRestY));
    if (m_incoming->y() < kRestY)
        return;
    m_nPhase = 2;
    m_incoming = outgoing;
    m_incoming->move(x, kWaitingY);
    m_nDwell = kDwellMs;
}

void HorseRaceLampWidget::on_pushButtonAlarm_clicked()
{
    Q_EMIT lampClicked();
}

/*
 * Keeps three counts, total, over-temperature and no-mask, and shows them as numbers and in a
 * ring. querySnapStatistic sets the organisation and type, cancels the request under way and asks
 * for fresh totals; the timer repeats that call with the stored values. Between answers
 * addSnapStatistic adds live snapshots to the same counts, but not while a request is pending,
 * since its answer overwrites them. The value -99999 stands for "not set yet", both for the
 * organisation and for the counts.
 */
#include "thermal/screening/snapstatisticwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/thermal/daxclientscreeningmanager.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "thermal/screening/screeningrules.h"
#include "thermal/screening/statisticscircle.h"

#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

// The title, whole in its tool tip too (a long organisation name is cut by
// the panel's width).
void adjustShowLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setToolTip(text);
}

} // namespace

SnapStatisticWidget::SnapStatisticWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("SnapStatisticWidget"));
    resize(400, 300);
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(10);
    vertical->setContentsMargins(6, 0, 0, 0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelOverTempStatistics"));
    m_title->setMaximumHeight(30);
    m_title->setAlignment(Qt::AlignCenter);
    // Plain text keeps an organisation name from being read as markup.
    m_title->setTextFormat(Qt::PlainText);
    vertical->addWidget(m_title, 1);
    auto *body = new QHBoxLayout;
    body->setObjectName(QStringLiteral("horizontalLayout_11"));
    body->setSpacing(5);
    m_circle = new StatisticsCircle(this);
    m_circle->setObjectName(QStringLiteral("widgetChart"));
    m_circle->setMinimumSize(100, 100);
    body->addWidget(m_circle, 5);
    auto *lines = new QVBoxLayout;
    lines->setObjectName(QStringLiteral("verticalLayout_4"));
    lines->setSpacing(20);
    lines->addStretch();
    // Builds one row of flag, caption and number and hands the labels back through the pointers.
    // flagOut may be null for a row whose flag is not needed later; the other two outputs must be
    // given.
    auto line = [&](const char *layoutName, const char *flag, const char *text, const char *number, QLabel **flagOut,
                    QLabel **textOut, QLabel **numberOut) {
        auto *row = new QHBoxLayout;
        row->setObjectName(QLatin1String(layoutName));
        row->setSpacing(0);
        row->setContentsMargins(0, 0, 20, 0);
        auto *f = new QLabel(this);
        f->setObjectName(QLatin1String(flag));
        f->setFixedSize(15, 15);
        auto *t = new QLabel(this);
        t->setObjectName(QLatin1String(text));
        // A longer name takes a second line rather than being cut.
        t->setWordWrap(true);
        auto *n = new QLabel(QStringLiteral("0"), this);
        n->setObjectName(QLatin1String(number));
        n->setMinimumWidth(44);
        n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(f);
        row->addWidget(t);
        row->addStretch();
        row->addWidget(n);
        lines->addLayout(row);
        if (flagOut)
            *flagOut = f;
        *textOut = t;
        *numberOut = n;
    };
    line("horizontalLayout_6", "label_Count", "labelTotalText", "labelTotal", nullptr, &m_totalText, &m_totalNum);
    line("horizontalLayout_9", "label_ill", "labelOverTempText", "labelOverTempNum", nullptr, &m_overText, &m_overNum);
    // This row's flag is kept because setNoMaskVisible hides the whole row, flag included.
    line("hLytNoMask", "label_NoMaskFlag", "labelNoMask", "labelNoMaskNum", &m_noMaskFlag, &m_noMaskText, &m_noMaskNum);
    lines->addStretch();
    body->addLayout(lines, 4);
    vertical->addLayout(body, 6);
    m_timer = new QTimer(this);
    // Must come last: initForm uses the timer, the ring and the labels made above. Called from a
    // constructor, the virtual call runs this class's own version.
    initForm();
}

SnapStatisticWidget::~SnapStatisticWidget()
{
    if (m_timer->isActive())
        m_timer->stop();
}

void SnapStatisticWidget::initForm()
{
    connect(m_timer, &QTimer::timeout, this, &SnapStatisticWidget::slot_querySnapStatistic);
    AppStyleHelper::updateWidgetStyle(m_title, 8);
    // No organisation is known yet, so the title has empty brackets until the first query brings a
    // name.
    retranslateUi();
    m_type = 3;
    // The timer runs from the start, but its slot asks nothing until an organisation has been set.
    m_timer->start(30000);
    m_circle->setValues(0, 0, 0);
    m_totalNum->setText(QStringLiteral("0"));
    m_overNum->setText(QStringLiteral("0"));
    m_noMaskNum->setText(QStringLiteral("0"));
}

QString SnapStatisticWidget::title() const
{
    return AppLanguageTr::translate("TK_BracketsLeft") + m_orgaName + AppLanguageTr::translate("TK_BracketsRight")
           + AppLanguageTr::translate("TK_OverTemperatureDataStatistic");
}

void SnapStatisticWidget::retranslateUi()
{
    m_totalText->setText(AppLanguageTr::translate("TK_PageTotalSize"));
    m_overText->setText(AppLanguageTr::translate("TK_OverTemperature"));
    m_noMaskText->setText(AppLanguageTr::translate("TK_NoMask"));
    m_circle->setText(AppLanguageTr::translate("TK_SnapTotal"));
    // The title is built anew because its brackets and its ending are translated, while the name
    // between them stays.
    adjustShowLabelText(m_title, title());
}

void SnapStatisticWidget::showCounts(int total, int overTemp, int noMask)
{
    m_circle->setValues(total, overTemp, noMask);
    m_totalNum->setText(QString::number(total));
    m_overNum->setText(QString::number(overTemp));
    m_noMaskNum->setText(QString::number(noMask));
}

void SnapStatisticWidget::querySnapStatistic(int orgaId, const QString &orgaName, int type)
{
    // The new type is compared with the old one, so this has to run before m_type is overwritten.
    // A result of 0 leaves the timer as it is; any other value restarts it with that period.
    if (const int period = screening::statisticsPeriodMs(type, m_type)) {
        m_timer->stop();
        m_timer->start(period);
    }
    m_type = type;
    // Without an organisation the type and period are still taken over, but the title stays and
    // nothing is asked.
    if (orgaId == -99999)
        return;
    m_orgaName = orgaName;
    m_orgaId = orgaId;
    adjustShowLabelText(m_title, title());
    // An answer still on its way is replaced by this one.
    ClientRequest::cancel(m_ticket);
    m_ticket = 0;
    // With no source chosen there is nothing to ask: zeros are shown and no request is left
    // pending. The cancel above has already dropped an older request, so its answer cannot replace
    // the zeros.
    if (type == 999) {
        showCounts(0, 0, 0);
        m_total = m_overTemp = 0;
        m_pending = false;
        return;
    }
    // Set before the request goes out, so live snapshots are held off from here until totals
    // arrive.
    m_pending = true;
    m_ticket = DAXClientScreeningManager::queryTotals(
            type, orgaId, this, [this](int code, const DAXClientScreeningManager::Totals &totals) {
                // The request is finished, so its ticket is forgotten and the next query has
                // nothing of it to cancel.
                m_ticket = 0;
                if (code != 0) {
                    // The counts shown stay; live counting waits for an answer.
                    ZNMessageBoxFlowDownWidget::showMessage(ClientRequestError(code).text(), this, 2);
                    return;
                }
                m_total = totals.total;
                m_overTemp = totals.overTemperature;
                m_noMask = totals.noMask;
                showCounts(m_total, m_overTemp, m_noMask);
                // Live counting resumes only now, on top of the totals just stored.
                m_pending = false;
            });
}

void SnapStatisticWidget::slot_querySnapStatistic()
{
    // The stored values are passed back in, so a timer tick takes the same path as a call from
    // outside, including the cancel.
    if (m_orgaId != -99999)
        querySnapStatistic(m_orgaId, m_orgaName, m_type);
}

void SnapStatisticWidget::addSnapStatistic(bool snap, bool overTemp, bool noMask, int source)
{
    // Counts below zero mean no totals have been received yet. Adding to -99999 would show
    // nonsense, so the snapshot is left to the server's next answer.
    if (m_pending || m_total < 0 || m_overTemp < 0 || m_noMask < 0)
        return;
    // A snapshot from a source that the chosen type does not cover must not change the counts.
    if (!screening::countsLive(m_type, source))
        return;
    // The three flags count independently. From 120, 5 and 8, a snapshot with snap and overTemp
    // set gives 121, 6 and 8.
    if (snap)
        ++m_total;
    if (overTemp)
        ++m_overTemp;
    if (noMask)
        ++m_noMask;
    showCounts(m_total, m_overTemp, m_noMask);
}

void SnapStatisticWidget::setNoMaskVisible(bool visible)
{
    // Ring and row are switched together, so the inner arc does not appear without its number
    // beside it.
    m_circle->setSecondRingVisible(visible);
    m_noMaskNum->setVisible(visible);
    m_noMaskText->setVisible(visible);
    m_noMaskFlag->setVisible(visible);
}

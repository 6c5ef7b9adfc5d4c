#include "server/performanceinservwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "message/servermessages.h"
#include "server/usepercentlabel.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCore/QDebug>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

using namespace QtCharts;

namespace {
const char *const kOtherColor = "#2CACCE";
const char *const kRestColor = "#5A5A5A";

QString ownColor()
{
    return QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$background_chart_color_1"));
}
} // namespace

PerformanceInServWidget::PerformanceInServWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("PerformanceInServWidget"));
    resize(535, 412);
    setWindowTitle(QStringLiteral("Widget"));
    auto *row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    auto makeSide = [this, row](const char *side, const char *outer, const char *inner, const char *title,
                                const char *host, const char *infoRow, const char *info, QLabel **titleOut,
                                QWidget **hostOut, UsePercentLabel **infoOut) {
        auto *w = new QWidget(this);
        w->setObjectName(QLatin1String(side));
        auto *outerLayout = new QVBoxLayout(w);
        outerLayout->setObjectName(QLatin1String(outer));
        auto *innerLayout = new QVBoxLayout;
        innerLayout->setObjectName(QLatin1String(inner));
        innerLayout->setSpacing(0);
        QMargins m = innerLayout->contentsMargins();
        m.setBottom(18);
        innerLayout->setContentsMargins(m);
        outerLayout->addLayout(innerLayout);
        *titleOut = new QLabel(w);
        (*titleOut)->setObjectName(QLatin1String(title));
        *hostOut = new QWidget(w);
        (*hostOut)->setObjectName(QLatin1String(host));
        auto *legendRow = new QHBoxLayout;
        legendRow->setObjectName(QLatin1String(infoRow));
        *infoOut = new UsePercentLabel(w);
        (*infoOut)->setObjectName(QLatin1String(info));
        legendRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        legendRow->addWidget(*infoOut);
        legendRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        legendRow->setStretch(0, 1);
        legendRow->setStretch(2, 1);
        innerLayout->addWidget(*titleOut, 0);
        innerLayout->addWidget(*hostOut, 5);
        innerLayout->addLayout(legendRow, 1);
        row->addWidget(w);
    };
    makeSide("widgetCPU", "verticalLayout_3", "verticalLayout", "labelCpuUseTitle", "widgetCpuView",
             "horizontalLayout_2", "widgetLeftInfo", &m_cpuTitle, &m_cpuHost, &m_leftInfo);
    makeSide("widgetMemory", "verticalLayout_4", "verticalLayout_2", "labelMemoryUseTitle", "widgetMemoryView",
             "horizontalLayout", "widgetRightInfo", &m_memoryTitle, &m_memoryHost, &m_rightInfo);
    initForm();
}

PerformanceInServWidget::~PerformanceInServWidget() = default;

void PerformanceInServWidget::initForm()
{
    const QString panel = QStringLiteral("QWidget{background-color:%1;}")
                                  .arg(QssFormatHelper::getInstance()->findColorStrByKey(
                                          QStringLiteral("$background_transparent_white_0_1")));
    findChild<QWidget *>(QStringLiteral("widgetCPU"))->setStyleSheet(panel);
    findChild<QWidget *>(QStringLiteral("widgetMemory"))->setStyleSheet(panel);
    m_cpuHost->setStyleSheet(QStringLiteral("QWidget{background-color:transparent;}"));
    m_memoryHost->setStyleSheet(QStringLiteral("QWidget{background-color:transparent;}"));
    const QString wordColor = QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$word_color_2"));
    for (QLabel *title : {m_cpuTitle, m_memoryTitle}) {
        QFont font = title->font();
        font.setPointSize(12);
        title->setFont(font);
        title->setAttribute(Qt::WA_TranslucentBackground);
        title->setStyleSheet(QStringLiteral("color:") + wordColor);
        title->setMargin(20);
    }
    setTitleText();
}

void PerformanceInServWidget::setTitleText()
{
    m_cpuTitle->setText(AppLanguageTr::translate("TK_CpuUsePercent"));
    m_memoryTitle->setText(AppLanguageTr::translate("TK_MemoryUsePercent"));
}

void PerformanceInServWidget::retranslateUi()
{
    setTitleText();
    updatePerformance();
}

void PerformanceInServWidget::slotServerUIDChanged(QString strServName, QString strUID)
{
    m_strServerUID = strUID;
    m_strServName = strServName;
    if (!isBuilt())
        doAfterWidgetShow();
}

// Asks the payload of the server last announced; then runs with the
// answer. A request still waiting is replaced; a failure shows its text.
void PerformanceInServWidget::request(const char *where, std::function<void(TelvarGetServerPayloadResponseMessage &)> then)
{
    TelvarGetServerPayloadRequestMessage req;
    req.setUID(m_strServerUID.toStdString());
    ClientRequest::cancel(m_ticket);
    m_ticket = ClientRequest::send<TelvarGetServerPayloadResponseMessage>(
            req, this,
            [this, then = std::move(then)](TelvarGetServerPayloadResponseMessage &reply) {
                m_ticket = 0;
                then(reply);
            },
            [this, where](const ClientRequestError &error) {
                m_ticket = 0;
                qDebug().noquote() << QStringLiteral("PerformanceInServWidget::%1 getServPayload error").arg(QLatin1String(where));
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
            });
}

void PerformanceInServWidget::doAfterWidgetShow()
{
    if (m_strServerUID.isEmpty() || m_strServName.isEmpty()) {
        qDebug("PerformanceInServWidget::doAfterWidgetShow m_strServerUID empty");
        return;
    }
    if (isBuilt()) {
        updatePerformance();
        return;
    }
    request("doAfterWidgetShow", [this](TelvarGetServerPayloadResponseMessage &reply) { build(reply); });
}

void PerformanceInServWidget::build(const TelvarGetServerPayloadResponseMessage &reply)
{
    if (isBuilt()) {
        refill(reply);
        return;
    }
    Q_EMIT P2PState(reply.get_p2p_state());
    if (reply.get_memory().get_total_mb() <= 0) {
        qDebug("PerformanceInServWidget::doAfterWidgetShow data error");
        ZNMessageBoxFlowDownWidget::showMessage(QStringLiteral("data error"), this, 3, 0);
        return;
    }
    m_cpuSeries = new QPieSeries;
    m_memorySeries = new QPieSeries;
    fillCpu(reply);
    m_cpuView = makeView(m_cpuHost, m_cpuSeries, &m_cpuCentre, true);
    fillMemory(reply);
    m_memoryView = makeView(m_memoryHost, m_memorySeries, &m_memoryCentre, false);
    m_cpuCentre->setText(percentLabelText(22, reply.get_cpu().get_total_percent()));
    const TelvarMemory &mem = reply.get_memory();
    m_memoryCentre->setText(percentLabelText(22, mem.get_used_mb() * 100 / mem.get_total_mb()));
    resizeEvent(nullptr);
}

void PerformanceInServWidget::updatePerformance()
{
    if (!m_cpuSeries || !m_memorySeries)
        return;
    request("updatePerformance", [this](TelvarGetServerPayloadResponseMessage &reply) { refill(reply); });
}

void PerformanceInServWidget::refill(const TelvarGetServerPayloadResponseMessage &reply)
{
    fillCpu(reply);
    m_cpuCentre->setText(percentLabelText(22, reply.get_cpu().get_total_percent()));
    Q_EMIT P2PState(reply.get_p2p_state());
    const TelvarMemory &mem = reply.get_memory();
    if (mem.get_total_mb() <= 0) {
        qDebug("PerformanceInServWidget::updatePerformance memory data error");
        ZNMessageBoxFlowDownWidget::showMessage(QStringLiteral("data error"), this, 3, 0);
        return;
    }
    fillMemory(reply);
    m_memoryCentre->setText(percentLabelText(22, mem.get_used_mb() * 100 / mem.get_total_mb()));
    Q_EMIT iauRunEnvUpdate(reply.get_run_env());
}

void PerformanceInServWidget::fillCpu(const TelvarGetServerPayloadResponseMessage &reply)
{
    const int total = reply.get_cpu().get_total_percent();
    const int own = reply.get_cpu().get_server_percent();
    const QString format = QStringLiteral("%1 | %2%");
    const QString ownText = format.arg(m_strServName).arg(own);
    const QString otherText = format.arg(AppLanguageTr::translate("TK_Other")).arg(total - own);
    const QString restText = format.arg(AppLanguageTr::translate("TK_Remain")).arg(100 - total);
    m_cpuSeries->clear();
    m_cpuSeries->setHoleSize(0.55);
    m_cpuSeries->append(ownText, own)->setColor(QssFormatHelper::getInstance()->findColorByKey(
            QStringLiteral("$background_chart_color_1")));
    m_cpuSeries->append(otherText, total - own)->setColor(QColor(QLatin1String(kOtherColor)));
    m_cpuSeries->append(restText, 100 - total)->setColor(QColor(QLatin1String(kRestColor)));
    m_leftInfo->setFirstInfo(ownColor(), ownText);
    m_leftInfo->setSecondInfo(QLatin1String(kOtherColor), otherText);
    m_leftInfo->setThirdInfo(QLatin1String(kRestColor), restText);
    if (!isBuilt())
        m_leftInfo->setFourInfo(QString(), QString(), 3);
}

void PerformanceInServWidget::fillMemory(const TelvarGetServerPayloadResponseMessage &reply)
{
    const TelvarMemory &mem = reply.get_memory();
    const int total = mem.get_total_mb();
    const int used = mem.get_used_mb();
    const int own = mem.get_server_mb();
    const int usedPercent = used * 100 / total;
    const int ownPercent = own * 100 / total;
    const QString format = QStringLiteral("%1 | %2% %3 MB");
    const QString ownText = format.arg(m_strServName).arg(ownPercent).arg(own);
    const QString otherText =
            format.arg(AppLanguageTr::translate("TK_Other")).arg(usedPercent - ownPercent).arg(used - own);
    const QString restText =
            format.arg(AppLanguageTr::translate("TK_Remain")).arg(100 - usedPercent).arg(total - used);
    m_memorySeries->clear();
    m_memorySeries->setHoleSize(0.55);
    m_memorySeries->append(ownText, ownPercent)
            ->setColor(QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$background_chart_color_1")));
    m_memorySeries->append(otherText, usedPercent - ownPercent)->setColor(QColor(QLatin1String(kOtherColor)));
    m_memorySeries->append(restText, 100 - usedPercent)->setColor(QColor(QLatin1String(kRestColor)));
    m_rightInfo->setFirstInfo(ownColor(), ownText);
    m_rightInfo->setSecondInfo(QLatin1String(kOtherColor), otherText);
    m_rightInfo->setThirdInfo(QLatin1String(kRestColor), restText);
    m_rightInfo->setFourInfo(QString(),
                             QStringLiteral("%1 : %2 MB  %3 : %4 MB")
                                     .arg(AppLanguageTr::translate("TK_MemoryTotal"))
                                     .arg(total)
                                     .arg(AppLanguageTr::translate("TK_UsedSize"))
                                     .arg(used),
                             3);
}

QChartView *PerformanceInServWidget::makeView(QWidget *host, QPieSeries *series, QLabel **centre, bool vertical)
{
    auto *view = new QChartView(host);
    view->setRenderHint(QPainter::Antialiasing);
    QChart *chart = view->chart();
    chart->addSeries(series);
    chart->setBackgroundVisible(false);
    chart->setBackgroundBrush(QBrush(Qt::transparent));
    chart->setAnimationOptions(QChart::SeriesAnimations);
    view->setStyleSheet(QStringLiteral("background:transparent"));
    view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QBoxLayout *fill = vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(host))
                                : static_cast<QBoxLayout *>(new QHBoxLayout(host));
    if (vertical)
        fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(view);
    *centre = new QLabel(view);
    (*centre)->setAttribute(Qt::WA_TranslucentBackground);
    (*centre)->setAlignment(Qt::AlignCenter);
    (*centre)->setFixedSize(80, 80);
    auto *centreLayout = new QHBoxLayout(view);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->addWidget(*centre);
    (*centre)->show();
    connect(series, &QPieSeries::hovered, this, &PerformanceInServWidget::slotPieSelected);
    return view;
}

void PerformanceInServWidget::slotPieSelected(QPieSlice *pieSlice, bool state)
{
    if (!pieSlice)
        return;
    pieSlice->setExploded(state);
    pieSlice->setLabelColor(QColor(QStringLiteral("#FFFFFF")));
    pieSlice->setExplodeDistanceFactor(0.1);
    pieSlice->setLabelVisible(state);
}

void PerformanceInServWidget::resizeEvent(QResizeEvent *event)
{
    qDebug() << "width=" << width() << "height=" << height();
    if (isBuilt()) {
        m_cpuView->chart()->legend()->hide();
        m_memoryView->chart()->legend()->hide();
    }
    if (event)
        BaseWidget::resizeEvent(event);
}

QString PerformanceInServWidget::percentLabelText(int size, int percent)
{
    return QStringLiteral("<html><head><style>font{ font-size:%1px; color:%2; white-space:pre; line-height:20px}"
                          "                                   </style> </head> <body><font> %3%</font></body></html>")
            .arg(size)
            .arg(QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$word_color_2")))
            .arg(percent);
}

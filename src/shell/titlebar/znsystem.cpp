/*
 * Fills the CPU and memory gauges from the System singleton. The figures are read once while the
 * panel is built, then at each timer tick between doAfterWidgetShow and doAfterWidgetHide.
 * m_bConnected pairs those two calls, so that repeated shows or hides change nothing.
 */
#include "shell/titlebar/znsystem.h"
#include "ui_znsystem.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "util/system.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>

namespace {
constexpr int kRefreshMs = 1500;
// Circle type of a gauge open at the bottom.
constexpr int kGaugeType = 2;
// The panel's background when the colour style has none.
const QColor kDefaultBackground(42, 43, 49, 255);
} // namespace

ZNSystem::ZNSystem(QWidget *parent) : BaseWidget(parent), ui(new Ui::ZNSystem), m_timer(new QTimer(this))
{
    ui->setupUi(this);
    m_timer->setObjectName(QStringLiteral("timerSystemPanel"));
    initForm();
}

ZNSystem::~ZNSystem()
{
    delete ui;
}

void ZNSystem::initForm()
{
    // Gives the gauges figures before the panel is first shown; the timer is not running yet.
    slotGetSys();
    ui->widgetCPU->setCircleType(kGaugeType);
    ui->widgetMemory->setCircleType(kGaugeType);
}

void ZNSystem::doAfterWidgetShow()
{
    qDebug() << "ZNSystem::doAfterWidgetShow";
    // A second show without a hide would add another connection, and each tick would then read the
    // figures twice.
    if (m_bConnected)
        return;
    m_timerConnection = connect(m_timer, &QTimer::timeout, this, &ZNSystem::slotGetSys);
    if (m_timerConnection)
        m_bConnected = true;
    else
        qWarning() << "connect fail";
    // The first tick comes 1.5 s after showing; until then the gauges keep their last figures.
    m_timer->start(kRefreshMs);
}

void ZNSystem::doAfterWidgetHide()
{
    qDebug() << "ZNSystem::doAfterWidgetHide";
    if (!m_bConnected)
        return;
    m_bConnected = false;
    m_timer->stop();
    disconnect(m_timerConnection);
}

// The readings must stay between init() and unInit(); an early return added in between would skip
// the latter.
void ZNSystem::slotGetSys()
{
    System *system = System::getInstance();
    system->init();

    unsigned int cpuUsage = 0, cpuCount = 0;
    system->getSystemCpuInfo(cpuUsage, cpuCount, 0);

    QssFormatHelper *colors = QssFormatHelper::getInstance();
    QColor background = colors->findColorByKey(QStringLiteral("$background_cpuinfo_Circle"));
    if (!background.isValid())
        background = kDefaultBackground;
    const QColor text = colors->findColorByKey(QStringLiteral("$word_color_2"));

    ui->widgetCPU->setCircleInfo(static_cast<int>(cpuUsage), AppLanguageTr::translate("TK_CPU"), QString(), text,
                                 background, background, Qt::transparent, Qt::cyan);

    unsigned int totalKiB = 0, usedKiB = 0, availableKiB = 0;
    system->getSystemMemoryInfo(totalKiB, usedKiB, availableKiB, 0);
    // Also keeps the division from a zero total. The percentage is cut, not rounded: 6291456 of
    // 16777216 KiB is 37.5 and shows as 37.
    if (totalKiB != 0) {
        // 64 bits: used × 100 overflows 32 bits above 40 GiB.
        const int memoryUsage = static_cast<int>(quint64(usedKiB) * 100 / totalKiB);
        ui->widgetMemory->setCircleInfo(memoryUsage, AppLanguageTr::translate("TK_Memory"), QString(), text,
                                        background, background, Qt::transparent, Qt::cyan);
    }

    system->unInit();
}

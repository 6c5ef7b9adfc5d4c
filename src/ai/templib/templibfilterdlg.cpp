#include "ai/templib/templibfilterdlg.h"
#include "common/buttonrow.h"
#include "common/search/searchperiod.h"
#include "ai/templib/templibform.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <limits>

namespace {
constexpr char kWireTime[] = "yyyy-MM-dd hh:mm:ss";
constexpr int kAllTimes = -99999;
} // namespace

TempLibFilterDlg::TempLibFilterDlg(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("TempLibFilterDlg"));
    resize(377, 281);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 12);
    outer->setSpacing(18);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(18);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);
    m_labelDev = new QLabel(this);
    m_labelDev->setObjectName(QStringLiteral("labelDev"));
    m_devices = new ZNCheckboxComboBox(this);
    m_devices->setObjectName(QStringLiteral("comboBoxDevList"));
    m_labelOccurs = new QLabel(this);
    m_labelOccurs->setObjectName(QStringLiteral("labelOccurs"));
    m_occurs = new QLineEdit(this);
    m_occurs->setObjectName(QStringLiteral("lineEditOccurs"));
    m_labelTime = new QLabel(this);
    m_labelTime->setObjectName(QStringLiteral("labelTime"));
    m_time = new QComboBox(this);
    m_time->setObjectName(QStringLiteral("comboBoxTime"));
    m_start = new QDateTimeEdit(this);
    m_start->setObjectName(QStringLiteral("dateTimeEditStart"));
    m_end = new QDateTimeEdit(this);
    m_end->setObjectName(QStringLiteral("dateTimeEditEnd"));
    grid->addWidget(m_labelDev, 0, 0);
    grid->addWidget(m_devices, 0, 1);
    grid->addWidget(m_labelOccurs, 1, 0);
    grid->addWidget(m_occurs, 1, 1);
    grid->addWidget(m_labelTime, 2, 0);
    grid->addWidget(m_time, 2, 1);
    grid->addWidget(new QLabel(this), 3, 0);
    grid->addWidget(m_start, 3, 1);
    grid->addWidget(new QLabel(this), 4, 0);
    grid->addWidget(m_end, 4, 1);
    outer->addLayout(grid);
    templibform::addSeparator(this, outer);
    const FilterButtons buttons = filterButtons(this, ButtonWidth::Fixed, Qt::NoFocus);
    buttons.row->setSpacing(6);
    m_reset = buttons.reset;
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    outer->addLayout(buttons.row);
    connect(m_ok, &QPushButton::clicked, this, &TempLibFilterDlg::on_pushButtonOk_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &TempLibFilterDlg::on_pushButtonCancel_clicked);
    connect(m_reset, &QPushButton::clicked, this, &TempLibFilterDlg::on_pushButtonReset_clicked);
    m_period = new SearchPeriod(m_start, m_end, this);
    formDefaults();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    hide();
}

void TempLibFilterDlg::initForm()
{
    formDefaults();
    hide();
}

void TempLibFilterDlg::formDefaults()
{
    m_labelDev->setText(AppLanguageTr::translate("TK_DevName"));
    m_labelOccurs->setText(AppLanguageTr::translate("TK_Occurs")
                           + QStringLiteral("(%1)").arg(AppLanguageTr::translate("TK_MoreThan")));
    m_labelTime->setText(AppLanguageTr::translate("TK_SnapTime"));
    m_reset->setText(AppLanguageTr::translate("TK_RetoreDefault"));
    m_ok->setText(AppLanguageTr::translate("TK_Confirm"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    for (QPushButton *b : {m_reset, m_ok, m_cancel})
        AppStyleHelper::updateWidgetStyle(b, 1);
    for (QLabel *l : {m_labelOccurs, m_labelDev, m_labelTime})
        AppStyleHelper::updateWidgetStyle(l, 10);
    AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QStringLiteral("line")), 14);
    m_start->setEnabled(false);
    m_end->setEnabled(false);
    m_occurs->setText(QStringLiteral("0"));
}

void TempLibFilterDlg::doAfterWidgetShow()
{
    showInitialisation();
}

void TempLibFilterDlg::retranslateUi()
{
    showInitialisation();
    formDefaults();
    m_occurs->setPlaceholderText(QString());
}

void TempLibFilterDlg::showInitialisation()
{
    m_devices->clearItems();
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    DeviceTreeNodes::filtDeviceByShowType(devices, 10);
    const std::map<int, std::vector<TelvarChannel>> channels = SessionDevices::getCurUserChannels();
    // One entry a device: its first channel, named by the device.
    QVector<NODE> entries;
    for (const TelvarDevice &d : devices) {
        const auto it = channels.find(d.get_id());
        if (it == channels.end() || it->second.empty())
            continue;
        NODE n;
        n.id = it->second.front().get_id();
        n.uid = QString::fromStdString(it->second.front().get_channel_uid());
        n.name = QString::fromStdString(d.get_device_name());
        n.checked = true;
        entries.push_back(n);
    }
    m_deviceCount = 0;
    if (!entries.isEmpty()) {
        m_devices->appendItems(entries);
        m_devices->setCurrentIndex(0);
        AppStyleHelper::updateWidgetStyle(m_devices, 23);
        m_deviceCount = entries.size();
        m_allDevices = entries;
    } else {
        m_allDevices.clear();
        if (isVisible())
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoDevice"), this, 2, 0);
    }
    disconnect(m_time, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &TempLibFilterDlg::slotTimeTypeChanged);
    m_time->clear();
    m_time->addItem(AppLanguageTr::translate("TK_ALL"), kAllTimes);
    m_time->addItem(AppLanguageTr::translate("TK_Custom"), 1);
    m_time->setCurrentIndex(0);
    slotTimeTypeChanged(0);
    connect(m_time, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &TempLibFilterDlg::slotTimeTypeChanged);
    m_period->reset();
    m_savedDevices = entries;
    m_savedOccurs = QStringLiteral("0");
    m_savedTimeType = kAllTimes;
}

void TempLibFilterDlg::slotTimeTypeChanged(int)
{
    const bool all = m_time->currentData().toInt() == kAllTimes;
    m_start->setEnabled(!all);
    m_end->setEnabled(!all);
}

QVector<NODE> TempLibFilterDlg::checkedEntries() const
{
    QVector<NODE> out;
    for (int i = 0; i < m_allDevices.size() && i < m_devices->count(); ++i)
        if (m_devices->isItemChecked(i))
            out.push_back(m_allDevices.at(i));
    return out;
}

void TempLibFilterDlg::setSelectedDevices(const QVector<NODE> &devices)
{
    for (int i = 0; i < m_allDevices.size() && i < m_devices->count(); ++i) {
        bool chosen = false;
        for (const NODE &n : devices)
            chosen = chosen || (n.id == m_allDevices.at(i).id && n.uid == m_allDevices.at(i).uid);
        m_devices->setItemChecked(i, chosen);
    }
}

void TempLibFilterDlg::setOccurs(int occurs)
{
    m_occurs->setText(QString::number(occurs));
}

void TempLibFilterDlg::setTimeTypeIndex(int index)
{
    m_time->setCurrentIndex(index);
}

void TempLibFilterDlg::on_pushButtonOk_clicked()
{
    const QString text = m_occurs->text();
    if (text.isEmpty()) {
        m_occurs->clear();
        m_occurs->setPlaceholderText(AppLanguageTr::translate("TK_StrCanNotEmpty"));
        return;
    }
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,}$"));
    bool fits = false;
    const qlonglong value = text.toLongLong(&fits);
    // A number past an int is refused as well, never taken as no condition.
    if (!digits.match(text).hasMatch() || !fits || value > std::numeric_limits<int>::max()) {
        m_occurs->clear();
        m_occurs->setPlaceholderText(AppLanguageTr::translate("TK_FormatError"));
        return;
    }
    TempLibFilterParam param;
    param.occurs = int(value);
    const QVector<NODE> checked = checkedEntries();
    setSelectedDevices(checked);
    for (const NODE &n : checked)
        if (const TelvarChannel *c = SessionDevices::getChannelById(n.id))
            param.channelUids.push_back(c->get_channel_uid());
    if (m_time->currentData().toInt() != kAllTimes) {
        param.startTime = m_start->dateTime().toString(QLatin1String(kWireTime));
        param.endTime = m_end->dateTime().toString(QLatin1String(kWireTime));
    }
    if (checked.size() == m_deviceCount)
        param.deviceText = AppLanguageTr::translate("TK_SelectAll");
    else if (checked.isEmpty() || param.channelUids.empty())
        param.deviceText = AppLanguageTr::translate("TK_UNSelectAll");
    else
        param.deviceText = QString::fromStdString(param.channelUids.front());
    hide();
    m_savedOccurs = text;
    m_savedDevices = checked;
    m_savedTimeType = m_time->currentIndex();
    Q_EMIT startFilterSearch(param);
}

void TempLibFilterDlg::on_pushButtonCancel_clicked()
{
    m_occurs->setText(m_savedOccurs);
    setSelectedDevices(m_savedDevices);
    if (m_savedTimeType == kAllTimes)
        m_savedTimeType = 0;
    m_time->setCurrentIndex(m_savedTimeType);
    hide();
}

void TempLibFilterDlg::on_pushButtonReset_clicked()
{
    m_occurs->setText(QStringLiteral("0"));
    m_time->setCurrentIndex(0);
    for (int i = 0; i < m_devices->count(); ++i)
        m_devices->setItemChecked(i, true);
    m_period->reset();
}

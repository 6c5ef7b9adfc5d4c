#include "plate/lib/addipclicenseplateinfo.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "plate/platelogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "message/platemessages.h"
#include "plate/lib/platelibrules.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
const char kCameraEditorModule[] = "TK_LicensePlateLibManage";
} // namespace

AddIPCLicensePlateInfo::AddIPCLicensePlateInfo(QWidget *parent)
    : ZNDialog(parent), m_title(new QLabel(this)), m_plateLabel(new QLabel(this)), m_listLabel(new QLabel(this)),
      m_timeLabel(new QLabel(this)), m_plate(new QLineEdit(this)), m_list(new QComboBox(this)),
      m_begin(new QDateTimeEdit(this)), m_end(new QDateTimeEdit(this)), m_saveNew(new QPushButton(this)),
      m_save(new QPushButton(this)), m_cancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("AddIPCLicensePlateInfo"));
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_plate->setObjectName(QStringLiteral("lineEditName"));
    m_list->setObjectName(QStringLiteral("comboBoxPlateLib"));
    m_begin->setObjectName(QStringLiteral("dateTimeEditBegin"));
    m_end->setObjectName(QStringLiteral("dateTimeEditEnd"));
    m_saveNew->setObjectName(QStringLiteral("saveNewPushButton"));
    m_save->setObjectName(QStringLiteral("savePushButton"));
    m_cancel->setObjectName(QStringLiteral("cancelPushButton"));
    m_plate->setMaxLength(40);
    for (QDateTimeEdit *e : {m_begin, m_end}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(DateTimeFormat::chosen(QLatin1String(PlateLibRules::kTimeFormat)));
    }
    resize(420, 220);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    auto *grid = new QGridLayout;
    grid->addWidget(m_plateLabel, 0, 0);
    grid->addWidget(m_plate, 0, 1, 1, 2);
    grid->addWidget(m_listLabel, 1, 0);
    grid->addWidget(m_list, 1, 1, 1, 2);
    grid->addWidget(m_timeLabel, 2, 0);
    grid->addWidget(m_begin, 2, 1);
    grid->addWidget(m_end, 2, 2);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_saveNew, m_save, m_cancel}) {
        b->setMinimumSize(80, 28);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    // From now for a day when first opened; later openings keep the window
    // chosen last.
    const QDateTime now = QDateTime::currentDateTime();
    m_begin->setDateTime(now);
    m_end->setDateTime(now.addDays(1));
    connect(m_saveNew, &QPushButton::clicked, this, &AddIPCLicensePlateInfo::on_saveNewPushButton_clicked);
    connect(m_save, &QPushButton::clicked, this, &AddIPCLicensePlateInfo::on_savePushButton_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &AddIPCLicensePlateInfo::close);
    retranslateUi();
}

void AddIPCLicensePlateInfo::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_AddLicensePlateInfo"));
    m_plateLabel->setText(AppLanguageTr::translate("TK_LicensePlate"));
    m_listLabel->setText(AppLanguageTr::translate("TK_LicensePlateLib"));
    m_timeLabel->setText(AppLanguageTr::translate("TK_ValidTime"));
    const int list = m_list->currentIndex();
    m_list->clear();
    m_list->addItem(AppLanguageTr::translate("TK_BlackList"), 0);
    m_list->addItem(AppLanguageTr::translate("TK_WhiteName"), 1);
    m_list->setCurrentIndex(list < 0 ? 1 : list);
    m_saveNew->setText(AppLanguageTr::translate("TK_SaveAndNew"));
    m_save->setText(AppLanguageTr::translate("TK_Save"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
}

void AddIPCLicensePlateInfo::showDialog(const QString &listType)
{
    m_plate->clear();
    m_plate->setPlaceholderText(QString());
    const int list = listType.toInt() == 0 ? 0 : 1;
    m_list->setCurrentIndex(m_list->findData(list));
    m_saveNew->setEnabled(true);
    m_save->setEnabled(true);
    showZNDialog();
}

bool AddIPCLicensePlateInfo::recordFromForm(TelvarVehiclePlateInfo &record, QString &problem) const
{
    if (!PlateLibRules::checkPlateNumber(m_plate->text(), &problem))
        return false;
    if (m_begin->dateTime() > m_end->dateTime()) {
        problem = QStringLiteral("TK_InvalidValidTime");
        return false;
    }
    // A window may begin in the past, not have ended already.
    if (m_end->dateTime() < QDateTime::currentDateTime()) {
        problem = QStringLiteral("TK_TimeWrong");
        return false;
    }
    record.plateNumber = m_plate->text().trimmed().toUpper().toStdString();
    record.listType = m_list->currentData().toInt();
    record.beginTime = m_begin->dateTime().toString(QLatin1String(PlateLibRules::kTimeFormat)).toStdString();
    record.endTime = m_end->dateTime().toString(QLatin1String(PlateLibRules::kTimeFormat)).toStdString();
    return true;
}

void AddIPCLicensePlateInfo::shortcutEnter()
{
    on_savePushButton_clicked();
}

void AddIPCLicensePlateInfo::on_savePushButton_clicked()
{
    m_closeAfterSave = true;
    save();
}

void AddIPCLicensePlateInfo::on_saveNewPushButton_clicked()
{
    m_closeAfterSave = false;
    save();
}

void AddIPCLicensePlateInfo::save()
{
    TelvarVehiclePlateInfo record;
    QString problem;
    if (!recordFromForm(record, problem)) {
        setTips(AppLanguageTr::translate(problem), problem == QLatin1String("TK_TimeWrong") ? 3 : 2);
        return;
    }
    if (m_deviceId <= 0) {
        setTips(AppLanguageTr::translate("TK_SelectCamera"), 2);
        return;
    }
    TelvarVehiclePlateOperateRequestMessage request;
    TelvarVehiclePlateInfoList list;
    list.operation = 0;
    list.plates.push_back(record);
    request.setVPlateInfoList(list);
    request.deviceId = m_deviceId;
    m_saveNew->setEnabled(false);
    m_save->setEnabled(false);
    const QString plate = QString::fromStdString(record.get_plateNumber());
    ClientRequest::send<TelvarVehiclePlateOperateResponseMessage>(
            request, this,
            [this, plate](TelvarVehiclePlateOperateResponseMessage &) {
                m_saveNew->setEnabled(true);
                m_save->setEnabled(true);
                CuDAXClientLogManager::instance()->addLog(LogKind::AddCameraPlate, plate, QLatin1String(kCameraEditorModule));
                // Ready for the next plate: the list and the window stay.
                m_plate->clear();
                Q_EMIT signalAddIPCLicensePlateInfo();
                Q_EMIT saveAnswered(true);
                if (m_closeAfterSave)
                    close();
            },
            [this](const ClientRequestError &error) {
                m_saveNew->setEnabled(true);
                m_save->setEnabled(true);
                setTips(AppLanguageTr::translate("TK_AddFailed") + error.text(), 3);
                Q_EMIT saveAnswered(false);
            });
}

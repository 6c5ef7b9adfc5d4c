#include "access/accesscontrolsystemparamwidget.h"
#include "access/accessforms.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "dm/devicerecords.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using accessform::tr_;

using namespace accessconfig;

AccessControlSystemParamWidget::AccessControlSystemParamWidget(QWidget *parent) : ControllerTab(parent)
{
    setObjectName(QStringLiteral("AccessControlSystemParamWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    const auto section = [&](const char *name, const char *key, const char *lineName) {
        auto *row = new QHBoxLayout;
        auto *title = new QLabel(this);
        title->setObjectName(QLatin1String(name));
        AppStyleHelper::updateWidgetStyle(title, 8);
        m_captions.append({title, key});
        auto *line = new QFrame(this);
        line->setObjectName(QLatin1String(lineName));
        line->setFrameShape(QFrame::HLine);
        AppStyleHelper::updateWidgetStyle(line, 14);
        row->addWidget(title);
        row->addWidget(line, 1);
        layout->addLayout(row);
    };
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(15);
    const auto field = [&](QGridLayout *g, int row, const char *labelName, const char *key, const char *editName) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(labelName));
        label->setFixedWidth(250);
        m_captions.append({label, key});
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(editName));
        edit->setEnabled(false);
        g->addWidget(label, row, 0);
        g->addWidget(edit, row, 1);
        return edit;
    };
    section("labelTimeSetting", "TK_Time", "line");
    auto *timeGrid = new QGridLayout;
    m_time = field(timeGrid, 0, "labelCurrentTime", "TK_CurrentTime", "lineEditCurrentTime");
    layout->addLayout(timeGrid);
    section("labelStorageSetting", "TK_Storage", "line_2");
    m_total = field(grid, 0, "labelCardTotalSize", "TK_DeviceCardTotalSize", "lineEditCardTotalSize");
    m_used = field(grid, 1, "labelUsedSize", "TK_DeviceCardUsedSize", "lineEditUsedSize");
    m_records = field(grid, 2, "labelRecordSize", "TK_DeviceCardRecordSize", "lineEditRecordSize");
    m_notRecords = field(grid, 3, "labelNotRecordSize", "TK_DeviceCardNotRecordSize", "lineEditNotRecordSize");
    layout->addLayout(grid);
    section("labelReadCardSetting", "TK_CardReader", "line_3");
    auto *verifyRow = new QHBoxLayout;
    auto *verifyLabel = new QLabel(this);
    verifyLabel->setObjectName(QStringLiteral("labelReadCardDataVerify"));
    verifyLabel->setFixedWidth(250);
    m_captions.append({verifyLabel, "TK_CardReaderDataVerify"});
    m_verify = new QComboBox(this);
    m_verify->setObjectName(QStringLiteral("comboBoxDataVerify"));
    verifyRow->addWidget(verifyLabel);
    verifyRow->addWidget(m_verify, 1);
    layout->addLayout(verifyRow);
    section("labelMaintainSetting", "TK_Maintain", "line_4");
    auto *maintain = new QHBoxLayout;
    maintain->setSpacing(18);
    m_init = new QPushButton(this);
    m_init->setObjectName(QStringLiteral("pushButtonDevInit"));
    m_init->setFixedSize(120, 28);
    m_captions.append({m_init, "TK_InitDevice"});
    maintain->addWidget(m_init);
    maintain->addStretch(1);
    layout->addLayout(maintain);
    layout->addStretch(1);
    initForm();
}

void AccessControlSystemParamWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_init, 1);
    m_confirm = new ZNMessageDialog(this);
    connect(m_init, &QPushButton::clicked, this, [this] {
        m_confirm->ask(this, tr_("TK_InitDevice"), tr_("TK_IsConfirmInitDevice"), [this] { Q_EMIT resetDevice(); });
    });
    retranslateUi();
}

void AccessControlSystemParamWidget::retranslateUi()
{
    for (const auto &[widget, key] : qAsConst(m_captions)) {
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(tr_(key));
        else if (auto *button = qobject_cast<QPushButton *>(widget))
            button->setText(tr_(key));
    }
    showFigures();
    fillList(m_verify, {{0, "TK_CardNotOpenVerify"}, {1, "TK_CardOpenVerify"}, {2, "TK_CardOpenVerifyAndRecvError"}});
}

void AccessControlSystemParamWidget::queryParam(const TelvarDevice *device)
{
    const TelvarDevice controller = device ? *device : TelvarDevice();
    read(device, {Storage, CardVerify}, [this, controller](const TelvarGetAccessControlConfigsResponseMessage &a, int serial) {
        m_loadedVerify = a.cardReaderParam.verificationType;
        // A check no item stands for shows none and goes back as loaded.
        m_verify->setCurrentIndex(m_verify->findData(m_loadedVerify));
        m_figures = a.storageParam;
        m_hasFigures = true;
        showFigures();
        m_loaded = controller.get_id();
        readClock(controller, serial);
    });
}

void AccessControlSystemParamWidget::showFigures()
{
    if (!m_hasFigures)
        return;
    const QString unit = tr_("TK_Pieces");
    m_total->setText(QString::number(m_figures.cardTotalSize) + unit);
    m_used->setText(QString::number(m_figures.cardUsedSize) + unit);
    m_records->setText(QString::number(m_figures.recordSize) + unit);
    m_notRecords->setText(QString::number(m_figures.notRecordSize) + unit);
}

void AccessControlSystemParamWidget::readClock(const TelvarDevice &device, int serial)
{
    ST_MSGACTimeDevice listed;
    listed.deviceId = device.get_id();
    listed.uid = device.get_device_uid();
    TelvarGetAccessControlTimeRequestMessage r;
    r.setCMUID(ClientSession::getLoginServerUid());
    r.setQueryMode(kTimeOfListed);
    r.setACTimeDeviceList({listed});
    DAXClientAccessControlManager::instance()->getAccessControlTime(
            r, this, [this, serial](int code, const TelvarGetAccessControlTimeResponseMessage &a) {
                if (serial != m_serial)
                    return;
                if (code != 0 || a.timeInfoList.empty()) {
                    Q_EMIT queried(false, code != 0 ? failureText(code) : tr_("TK_UnknownError"));
                    return;
                }
                m_time->setText(QString::fromStdString(a.timeInfoList.front().deviceTime));
                Q_EMIT queried(true, QString());
            });
}

void AccessControlSystemParamWidget::applyParam(int deviceId)
{
    TelvarSetAccessControlConfigsRequestMessage request;
    if (!writeRequest(deviceId, {CardVerify}, request)) {
        Q_EMIT applied(false, tr_("TK_UnknownError"));
        return;
    }
    ST_MSGACCardReaderParam reader;
    reader.verificationType = m_verify->currentIndex() < 0 ? m_loadedVerify : m_verify->currentData().toInt();
    request.setVerificationType(reader);
    write(request);
}

#include "ai/strategy/facestrategycameras.h"

#include "ai/strategy/addfacecomparewidget.h"
#include "ai/strategy/strategycameras.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntableview.h"
#include "message/aimessages.h"

#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

FaceStrategyCameras::FaceStrategyCameras(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("FaceStrategyCameras"));
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_add = new QPushButton(QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")), QString(), this);
    m_add->setObjectName(QStringLiteral("pushButtonAdd"));
    AppStyleHelper::updateWidgetStyle(m_add, AppStyleHelper::StyleButtonTool);
    buttons->addWidget(m_add);
    layout->addLayout(buttons);
    m_table = new ZNTableView(this);
    m_table->setObjectName(QStringLiteral("FaceCameraTable"));
    layout->addWidget(m_table, 1);
    connect(m_add, &QPushButton::clicked, this, [this] { openEditor(0, QString()); });
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this, [this](ZNOperatorType type, const QString &uid) {
        if (type == ZNOperatorEdit)
            openEditor(1, uid);
    });
    retranslateUi();
}

FaceStrategyCameras::~FaceStrategyCameras()
{
    delete m_editor.data();
}

void FaceStrategyCameras::retranslateUi()
{
    m_add->setText(AppLanguageTr::translate("TK_Add"));
    const QVector<ZNTableColumn> columns{
            {AppLanguageTr::translate("TK_Id"), 0.08, ZNCompareNumber},
            {AppLanguageTr::translate("TK_VideoCamera"), 0.25, ZNCompareText},
            {AppLanguageTr::translate("TK_Ip"), 0.15, ZNCompareIp},
            {AppLanguageTr::translate("TK_Type"), 0.15, ZNCompareText},
            {AppLanguageTr::translate("TK_FaceStrategyCount"), 0.12, ZNCompareNumber},
            {AppLanguageTr::translate("TK_EnableStatus"), 0.1, ZNCompareText},
            {AppLanguageTr::translate("TK_Operation"), 0.1, ZNCompareText},
    };
    if (m_table->model() && m_table->model()->columnCount() == columns.size())
        m_table->updateTableHeader(columns, false);
    else
        m_table->initTableView(columns, false, ZNOperatorEdit, true);
    showRows();
}

void FaceStrategyCameras::doAfterWidgetShow()
{
    reload();
}

void FaceStrategyCameras::reload()
{
    TelvarGetFaceCompareParamRequestMessage request;
    request.setCmd("get_face_compare_param");
    request.set_user_id(DaxClient::instance()->getCurUserId());
    request.set_strategy_type(1);
    ClientRequest::send<TelvarGetFaceCompareParamResponseMessage>(
            request, this,
            [this](TelvarGetFaceCompareParamResponseMessage &answer) {
                m_strategies = std::move(answer.params);
                showRows();
                emit listLoaded();
            },
            [this](const ClientRequestError &error) {
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 2, 0);
                m_strategies.clear();
                showRows();
                emit listLoaded();
            });
}

void FaceStrategyCameras::showRows()
{
    DaxClient *client = DaxClient::instance();
    QVector<ZNTableRow> rows;
    int number = 0;
    for (const StrategyCamera &c : StrategyCameras::faceCameras(*client)) {
        int count = 0;
        int enable = 1;
        for (const TelvarArchiveCompareParam &p : m_strategies) {
            if (p.get_group_map().count(c.uid.toStdString())) {
                if (count++ == 0)
                    enable = p.get_enable_strategy();
            }
        }
        const StrategyCameras::CameraTexts texts = StrategyCameras::cameraTexts(*client, c.uid);
        ZNTableRow row(6);
        row[0].isKey = true;
        row[0].text = QString::number(++number);
        row[0].key = c.uid;
        row[1].text = c.text;
        row[2].text = texts.ip;
        row[3].text = texts.type;
        row[4].text = QString::number(count);
        row[5].text = count == 0 ? QString()
                                 : AppLanguageTr::translate(enable != 0 ? "TK_StrategyEnabled" : "TK_StrategyDisabled");
        rows.append(row);
    }
    m_table->updateDatas(rows);
}

void FaceStrategyCameras::openEditor(int mode, const QString &uid)
{
    dropEditor();
    m_editor = new AddFaceCompareWidget(this, mode);
    m_modify = mode == 1;
    if (mode == 1) {
        std::vector<TelvarArchiveCompareParam> mine;
        for (const TelvarArchiveCompareParam &p : m_strategies)
            if (p.get_group_map().count(uid.toStdString()))
                mine.push_back(p);
        m_editor->setTitle(AppLanguageTr::translate("TK_EditFaceStrategy"));
        m_editor->setStrategies(mine);
        m_editor->setChannelUid(uid);
    } else {
        m_add->setEnabled(false);
        m_editor->setTitle(AppLanguageTr::translate("TK_NewFaceStrategy"));
        m_editor->setExistingStrategies(m_strategies);
    }
    connect(m_editor, &CompareStrategyEditor::signal_CloseWin, this, &FaceStrategyCameras::closeEditor);
    connect(m_editor, &CompareStrategyEditor::signal_NewAddFaceCompSuccess, this, [this] {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate(m_modify ? "TK_ModifySuccess" : "TK_AddSuccess"),
                                                this, 1, 0);
        m_add->setEnabled(true);
        reload();
    });
    m_editor->showZNDialog();
}

void FaceStrategyCameras::closeEditor()
{
    dropEditor();
    // A deletion in the editor counts at once.
    reload();
}

void FaceStrategyCameras::dropEditor()
{
    if (m_editor) {
        disconnect(m_editor, nullptr, this, nullptr);
        m_editor->hide();
        m_editor->deleteLater();
        m_editor = nullptr;
    }
    m_add->setEnabled(true);
}

AddFaceCompareWidget *FaceStrategyCameras::editor() const
{
    return m_editor;
}

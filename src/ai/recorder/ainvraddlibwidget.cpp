#include "ai/recorder/ainvraddlibwidget.h"

#include "ai/aitextcheck.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "ai/ailogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "message/aiimportmessages.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
const char *const kLogModule = "TK_PersonFaceLibManage";
constexpr int kMaxNameLength = 20;

ST_MsgChannelUidInfo recorderOf(const NvrLibNode &node)
{
    ST_MsgChannelUidInfo info;
    info.device_id = node.deviceId();
    return info;
}
} // namespace

AINVRAddLibWidget::AINVRAddLibWidget(QWidget *parent)
    : ZNEditorDialog(parent), m_logo(new QLabel(this)), m_title(new QLabel(this)), m_close(new QPushButton(this)),
      m_nameLabel(new QLabel(this)), m_name(new QLineEdit(this)), m_saveNew(new QPushButton(this)),
      m_save(new QPushButton(this)), m_cancel(new QPushButton(this))
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setObjectName(QStringLiteral("AINVRAddLibWidget"));
    resize(478, 154);
    m_logo->setObjectName(QStringLiteral("logoLabel"));
    m_logo->setMinimumSize(30, 30);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_title->setMaximumHeight(40);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    m_nameLabel->setObjectName(QStringLiteral("libNameLabel"));
    m_name->setObjectName(QStringLiteral("lineEditLibName"));
    m_name->setMinimumHeight(30);
    m_saveNew->setObjectName(QStringLiteral("saveNewPushButton"));
    m_save->setObjectName(QStringLiteral("savePushButton"));
    m_cancel->setObjectName(QStringLiteral("cancelPushButton"));
    for (QPushButton *b : {m_saveNew, m_save, m_cancel})
        b->setMinimumSize(80, 28);

    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(9, 4, 9, 5);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(1);
    titleRow->setContentsMargins(0, 5, 0, 1);
    titleRow->addWidget(m_logo);
    titleRow->addWidget(m_title);
    titleRow->addStretch(1);
    titleRow->addWidget(m_close);
    auto *grid = new QGridLayout;
    grid->setSpacing(15);
    grid->setContentsMargins(30, 20, 30, 10);
    grid->addWidget(m_nameLabel, 1, 0);
    grid->addWidget(m_name, 1, 1, 1, 3);
    grid->addWidget(m_saveNew, 2, 1);
    grid->addWidget(m_save, 2, 2);
    grid->addWidget(m_cancel, 2, 3);
    grid->setColumnStretch(4, 1);
    outer->addLayout(titleRow, 1);
    outer->addLayout(grid, 8);
    QMetaObject::connectSlotsByName(this);
    initForm();
}

AINVRAddLibWidget::~AINVRAddLibWidget() = default;

void AINVRAddLibWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_title, 8);
    for (QPushButton *b : {m_save, m_cancel, m_saveNew})
        AppStyleHelper::updateWidgetStyle(b, 1);
    retranslateUi();
    connect(m_close, &QPushButton::clicked, this, &AINVRAddLibWidget::on_cancelPushButton_clicked,
            Qt::UniqueConnection);
}

void AINVRAddLibWidget::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate(m_mode == EditMode ? "TK_EditLib" : "TK_AddLib"));
    m_nameLabel->setText(AppLanguageTr::translate("TK_libName"));
    m_saveNew->setText(AppLanguageTr::translate("TK_SaveAndNew"));
    m_save->setText(AppLanguageTr::translate("TK_Save"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    // At least 80 wide, wider where a translation needs it.
    for (QPushButton *b : {m_saveNew, m_save, m_cancel})
        b->setMinimumWidth(qMax(80, b->fontMetrics().horizontalAdvance(b->text()) + 24));
}

void AINVRAddLibWidget::showLibDialog(int mode, const NvrLibNode &node, const QStringList &knownNames)
{
    m_node = node;
    m_mode = mode == EditMode ? EditMode : AddMode;
    m_knownNames = knownNames;
    if (m_mode == EditMode) {
        m_logo->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/edit_16.png")));
        m_name->setText(node.node.name);
        // Renaming makes one library at a time.
        m_saveNew->setVisible(false);
    } else {
        m_logo->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/add_16.png")));
        m_saveNew->setVisible(true);
    }
    setWindowTitle(AppLanguageTr::translate(m_mode == EditMode ? "TK_EditLib" : "TK_AddLib"));
    m_title->setText(windowTitle());
    showZNDialog();
}

bool AINVRAddLibWidget::checkName(const QString &text, QString &errorText)
{
    return aiCheckRequiredText(text, "TK_LibNameEmpty", kMaxNameLength, errorText);
}

bool AINVRAddLibWidget::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    return edit != m_name || checkName(edit->text(), errorText);
}

void AINVRAddLibWidget::on_cancelPushButton_clicked()
{
    if (isSaving())
        return;
    m_name->clear();
    close();
}

void AINVRAddLibWidget::shortcutClose()
{
    on_cancelPushButton_clicked();
}

void AINVRAddLibWidget::on_savePushButton_clicked()
{
    saveAndClose();
}

void AINVRAddLibWidget::on_saveNewPushButton_clicked()
{
    saveAndContinue();
}

void AINVRAddLibWidget::setButtonEnable(bool enabled)
{
    for (QPushButton *b : {m_saveNew, m_save, m_cancel})
        b->setEnabled(enabled);
}

ZNEditorDialog::SaveResult AINVRAddLibWidget::saveRecord(AfterSave next)
{
    Q_UNUSED(next)
    if (!verifyLineEditText(m_name))
        return SaveResult::Refused;
    const QString name = m_name->text().trimmed();
    if (m_mode == EditMode && name == m_node.node.name) {
        // Nothing changed: nothing to ask. The dialog closes once the save
        // it is in has ended.
        QMetaObject::invokeMethod(
                this, [this] { on_cancelPushButton_clicked(); }, Qt::QueuedConnection);
        return SaveResult::Refused;
    }
    if (m_knownNames.contains(name)) {
        setTips(AppLanguageTr::translate(m_mode == EditMode ? "TK_ModifyFailed" : "TK_AddFailed")
                        + QStringLiteral(": ") + AppLanguageTr::translate("TK_GroupExsit"),
                2);
        return SaveResult::Refused;
    }
    setButtonEnable(false);
    m_savedName = name;
    ST_MSGFaceDatabaseInfo library;
    const auto failed = [this](const char *key) {
        return [this, key](const ClientRequestError &error) {
            setButtonEnable(true);
            setTips(AppLanguageTr::translate(key) + QStringLiteral(": ") + error.text(), 2);
            finishSave(false);
        };
    };
    if (m_mode == EditMode) {
        library.lib_name = m_node.node.name.toStdString();
        library.lib_text = name.toStdString();
        if (!m_node.libraryIds.isEmpty())
            library.lib_id = m_node.libraryIds.first();
        TelvarModifyArchiveGroupRequestMessage request;
        request.setDeviceInfo(recorderOf(m_node));
        request.setNvrGroupList({library});
        ClientRequest::send<TelvarModifyArchiveGroupResponseMessage>(
                request, this,
                [this](TelvarModifyArchiveGroupResponseMessage &) {
                    CuDAXClientLogManager::instance()->addLog(LogKind::RenameRecorderLibrary, m_savedName, kLogModule);
                    finishSave(true);
                },
                failed("TK_ModifyFailed"));
    } else {
        library.lib_name = name.toStdString();
        TelvarAddArchiveGroupRequestMessage request;
        request.setDeviceInfo(recorderOf(m_node));
        request.setNvrGroupList({library});
        ClientRequest::send<TelvarAddArchiveGroupResponseMessage>(
                request, this,
                [this](TelvarAddArchiveGroupResponseMessage &) {
                    CuDAXClientLogManager::instance()->addLog(LogKind::AddRecorderLibrary, m_savedName, kLogModule);
                    finishSave(true);
                },
                failed("TK_AddFailed"));
    }
    return SaveResult::Pending;
}

void AINVRAddLibWidget::recordStored(AfterSave next)
{
    Q_UNUSED(next)
    setButtonEnable(true);
    // The next library of the same recorder must not repeat this one.
    m_knownNames.append(m_savedName);
    if (m_mode == EditMode) {
        m_node.node.name = m_savedName;
        Q_EMIT signalModifyLib();
    } else {
        Q_EMIT signalAddLib();
    }
    m_name->clear();
}

void AINVRAddLibWidget::startNextRecord()
{
    m_name->clear();
    m_name->setFocus();
}

#include "plate/lib/addlicenseplatelib.h"
#include "common/buttonrow.h"

#include "clientlib/ai/daxclientaiplatemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "plate/platelogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "plate/lib/platelibrules.h"
#include "message/aiimportmessages.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
const char kLibDialogModule[] = "TK_LicensePlateLibManage";
} // namespace

AddLicensePlateLib::AddLicensePlateLib(QWidget *parent)
    : ZNDialog(parent), m_title(new QLabel(this)), m_nameLabel(new QLabel(this)), m_tagLabel(new QLabel(this)),
      m_noteLabel(new QLabel(this)), m_display(new QLabel(this)), m_name(new QLineEdit(this)),
      m_note(new QLineEdit(this)), m_parent(new QComboBox(this)), m_save(new QPushButton(this)),
      m_saveNew(new QPushButton(this)), m_cancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("AddLicensePlateLib"));
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_nameLabel->setObjectName(QStringLiteral("libNameLabel"));
    m_tagLabel->setObjectName(QStringLiteral("tagLabel"));
    m_noteLabel->setObjectName(QStringLiteral("labelNote"));
    m_display->setObjectName(QStringLiteral("displayLabel"));
    m_name->setObjectName(QStringLiteral("lineEditLibName"));
    m_note->setObjectName(QStringLiteral("lineEditNote"));
    m_parent->setObjectName(QStringLiteral("comboBox"));
    m_save->setObjectName(QStringLiteral("savePushButton"));
    m_saveNew->setObjectName(QStringLiteral("saveNewPushButton"));
    m_cancel->setObjectName(QStringLiteral("cancelPushButton"));
    resize(420, 240);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    auto *grid = new QGridLayout;
    grid->addWidget(m_tagLabel, 0, 0);
    grid->addWidget(m_parent, 0, 1);
    grid->addWidget(m_nameLabel, 1, 0);
    grid->addWidget(m_name, 1, 1);
    grid->addWidget(m_noteLabel, 2, 0);
    grid->addWidget(m_note, 2, 1);
    grid->addWidget(m_display, 3, 1);
    layout->addLayout(grid);
    auto *buttons = buttonsAtRight({m_saveNew, m_save, m_cancel});
    layout->addLayout(buttons);
    m_name->setMaxLength(40);
    m_note->setMaxLength(100);
    connect(m_save, &QPushButton::clicked, this, &AddLicensePlateLib::on_savePushButton_clicked);
    connect(m_saveNew, &QPushButton::clicked, this, &AddLicensePlateLib::on_saveNewPushButton_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &AddLicensePlateLib::on_cancelPushButton_clicked);
    initForm();
}

void AddLicensePlateLib::initForm()
{
    m_libId = -1;
    m_display->hide();
    m_parent->setEditable(false);
    retranslateUi();
}

void AddLicensePlateLib::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_AddLicensePlateLib"));
    m_nameLabel->setText(AppLanguageTr::translate("TK_libName"));
    m_tagLabel->setText(AppLanguageTr::translate("TK_LicensePlateLib"));
    m_noteLabel->setText(AppLanguageTr::translate("TK_remark"));
    m_saveNew->setText(AppLanguageTr::translate("TK_SaveAndNew"));
    m_save->setText(AppLanguageTr::translate("TK_Save"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
}

void AddLicensePlateLib::setLibraries(const std::vector<TelvarArchiveGroup> &libraries)
{
    m_libraries = libraries;
}

void AddLicensePlateLib::showDialog(int libId, int parentId, const QString &code)
{
    m_libId = libId;
    m_parentId = parentId;
    m_code = code;
    const bool adding = libId < 1;
    if (adding)
        m_hasKept = false;
    m_title->setText(AppLanguageTr::translate(adding ? "TK_AddLicensePlateLib" : "TK_EditLicensePlateLib"));
    setWindowTitle(m_title->text());
    setWindowIcon(QIcon(adding ? QStringLiteral(":/images/home/common/common_16/add_16.png")
                               : QStringLiteral(":/images/home/common/common_16/edit_16.png")));
    m_saveNew->setVisible(adding);
    m_tagLabel->setVisible(adding);
    m_parent->setVisible(adding);
    initLibCombo();
    setButtonsEnabled(true);
    showZNDialog();
}

void AddLicensePlateLib::setData(const TelvarArchiveGroup *group)
{
    if (!group) {
        qDebug("AddLicensePlateLib::setData fail personGroup is null");
        return;
    }
    m_name->setText(AppTranslationHelper::getStringAfterTranslation(group->get_group_name()));
    m_libId = group->get_id();
    m_parentId = group->get_parent_id();
    m_code = QString::fromStdString(group->get_code());
    m_kept = *group;
    m_hasKept = true;
    m_note->setText(QString::fromStdString(group->get_note()));
}

void AddLicensePlateLib::initLibCombo()
{
    m_parent->clear();
    if (m_libraries.empty()) {
        m_parent->hide();
        m_tagLabel->hide();
        return;
    }
    const int target = m_libId > 0 ? m_libId : m_parentId;
    for (const TelvarArchiveGroup &g : m_libraries) {
        m_parent->addItem(DAXClientAIPlateManager::plateLibraryPath(g.get_id(), m_libraries), g.get_id());
        if (g.get_id() == target)
            m_parent->setCurrentIndex(m_parent->count() - 1);
    }
    m_parent->setEnabled(m_libId <= 0);
}

int AddLicensePlateLib::parentChosen() const
{
    return m_parent->count() > 0 ? m_parent->currentData().toInt() : 1;
}

bool AddLicensePlateLib::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    const bool name = edit == m_name;
    return PlateLibRules::checkDialogText(edit->text(), name, name ? 20 : 50, errorText);
}

void AddLicensePlateLib::setButtonsEnabled(bool enabled)
{
    m_save->setEnabled(enabled);
    m_saveNew->setEnabled(enabled);
    m_cancel->setEnabled(enabled);
}

void AddLicensePlateLib::shortcutEnter()
{
    on_savePushButton_clicked();
}

void AddLicensePlateLib::shortcutClose()
{
    m_name->clear();
    m_display->clear();
    close();
}

void AddLicensePlateLib::on_cancelPushButton_clicked()
{
    shortcutClose();
}

void AddLicensePlateLib::on_savePushButton_clicked()
{
    if (!verifyLineEditText(m_name) || !verifyLineEditText(m_note))
        return;
    m_closeAfterSave = true;
    saveLibrary();
}

void AddLicensePlateLib::on_saveNewPushButton_clicked()
{
    if (!verifyLineEditText(m_name) || !verifyLineEditText(m_note))
        return;
    m_closeAfterSave = false;
    saveLibrary();
}

void AddLicensePlateLib::saveLibrary()
{
    setButtonsEnabled(false);
    const QString name = m_name->text().trimmed();
    TelvarArchiveGroup group;
    group.group_name = name.toStdString();
    group.note = m_note->text().toStdString();
    group.archive_group_type = 2;
    auto failed = [this](const char *key) {
        return [this, key](const ClientRequestError &error) {
            setButtonsEnabled(true);
            setTips(AppLanguageTr::translate(key) + error.text(), 1);
            Q_EMIT saveAnswered(false);
        };
    };
    auto done = [this, name](int logKind) {
        CuDAXClientLogManager::instance()->addLog(logKind, name, QLatin1String(kLibDialogModule));
        setButtonsEnabled(true);
        m_name->clear();
        m_display->clear();
        if (m_closeAfterSave)
            close();
    };
    if (m_libId <= 0) {
        const int parent = parentChosen();
        group.parent_id = parent;
        group.code = DAXClientAIPlateManager::archiveLibCode(parent, m_libraries).toStdString();
        TelvarAddArchiveGroupRequestMessage request;
        request.setArchiveGroup(group);
        ClientRequest::send<TelvarAddArchiveGroupResponseMessage>(
                request, this,
                [this, done, group](TelvarAddArchiveGroupResponseMessage &answer) {
                    // The next "save and new" gets a code of its own.
                    TelvarArchiveGroup added = group;
                    added.id = answer.get_id();
                    m_libraries.push_back(added);
                    m_parentId = group.get_parent_id();
                    done(LogKind::AddPlateLibrary);
                    Q_EMIT signalAddLib();
                    if (!m_closeAfterSave)
                        initLibCombo();
                    Q_EMIT saveAnswered(true);
                },
                failed("TK_AddFailed"));
        return;
    }
    group.id = m_libId;
    if (m_hasKept) {
        group.parent_id = m_kept.get_parent_id();
        group.code = m_kept.get_code();
    }
    TelvarModifyArchiveGroupRequestMessage request;
    request.setArchiveGroup(group);
    ClientRequest::send<TelvarModifyArchiveGroupResponseMessage>(
            request, this,
            [this, done](TelvarModifyArchiveGroupResponseMessage &) {
                done(LogKind::ModifyPlateLibrary);
                Q_EMIT signalModifyLib();
                Q_EMIT saveAnswered(true);
            },
            failed("TK_ModifyFailed"));
}

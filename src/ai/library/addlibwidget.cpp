#include "ai/library/addlibwidget.h"
#include "common/buttonrow.h"
#include "common/personchoices.h"

#include "ai/aitextcheck.h"
#include "ai/ailogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/aimessages.h"

#include <QtCore/QDebug>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
const char *const kLogModule = "TK_PersonFaceLibManage";
} // namespace

AddLibWidget::AddLibWidget(QWidget *parent)
    : ZNEditorDialog(parent), m_logo(new QLabel(this)), m_title(new QLabel(this)), m_close(new QPushButton(this)),
      m_nameLabel(new QLabel(this)), m_name(new QLineEdit(this)), m_tagLabel(new QLabel(this)),
      m_combo(new ZNComboBoxWithTree(this)), m_display(new QLabel(this)), m_remarkLabel(new QLabel(this)),
      m_remark(new QLineEdit(this)), m_idLabel(new QLabel(this)), m_id(new QLineEdit(this)),
      m_saveNew(new QPushButton(this)), m_save(new QPushButton(this)), m_cancel(new QPushButton(this))
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setObjectName(QStringLiteral("AddLibWidget"));
    resize(452, 289);
    m_logo->setObjectName(QStringLiteral("logoLabel"));
    m_logo->setMinimumSize(30, 30);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    m_nameLabel->setObjectName(QStringLiteral("libNameLabel"));
    m_name->setObjectName(QStringLiteral("lineEditLibName"));
    m_tagLabel->setObjectName(QStringLiteral("tagLabel"));
    m_combo->setObjectName(QStringLiteral("comboBox"));
    m_display->setObjectName(QStringLiteral("displayLabel"));
    m_remarkLabel->setObjectName(QStringLiteral("remarkLabel"));
    m_remark->setObjectName(QStringLiteral("lineEditRemark"));
    m_idLabel->setObjectName(QStringLiteral("labelLibId"));
    m_id->setObjectName(QStringLiteral("lineEditLibId"));
    m_id->setReadOnly(true);
    m_saveNew->setObjectName(QStringLiteral("saveNewPushButton"));
    m_save->setObjectName(QStringLiteral("savePushButton"));
    m_cancel->setObjectName(QStringLiteral("cancelPushButton"));
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(m_logo);
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_close);
    auto *grid = new QGridLayout;
    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(m_tagLabel, 1, 0);
    grid->addWidget(m_combo, 1, 1);
    grid->addWidget(m_display, 1, 2);
    grid->addWidget(m_remarkLabel, 2, 0);
    grid->addWidget(m_remark, 2, 1);
    grid->addWidget(m_idLabel, 3, 0);
    grid->addWidget(m_id, 3, 1);
    auto *buttons = buttonsAtRight({m_saveNew, m_save, m_cancel});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 16);
    layout->addLayout(titleRow);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    initForm();
}

// The parent tree belongs to its drop-down, which deletes it.
AddLibWidget::~AddLibWidget() = default;

void AddLibWidget::initForm()
{
    for (QPushButton *b : {m_saveNew, m_save, m_cancel})
        AppStyleHelper::updateWidgetStyle(b, 1);
    setWindowTitle(AppLanguageTr::translate("TK_AddLib"));
    m_display->hide();
    connect(m_close, &QPushButton::clicked, this, &AddLibWidget::shortcutClose, Qt::UniqueConnection);
    retranslateUi();
}

void AddLibWidget::retranslateUi()
{
    m_nameLabel->setText(AppLanguageTr::translate("TK_libName"));
    m_tagLabel->setText(AppLanguageTr::translate("TK_FaceLib"));
    m_remarkLabel->setText(AppLanguageTr::translate("TK_remark"));
    m_idLabel->setText(AppLanguageTr::translate("TK_FaceLibId"));
    m_saveNew->setText(AppLanguageTr::translate("TK_SaveAndNew"));
    m_save->setText(AppLanguageTr::translate("TK_Save"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    m_title->setText(AppLanguageTr::translate(m_libId < 1 ? "TK_AddLib" : "TK_EditLib"));
}

void AddLibWidget::setData(TelvarPersonGroup *personGroup)
{
    if (!personGroup) {
        qDebug() << "AddLibWidget::setData fail personGroup is null";
        return;
    }
    m_name->setText(AppTranslationHelper::getStringAfterTranslation(personGroup->get_group_name()));
    m_remark->setText(QString::fromStdString(personGroup->get_note()));
    m_id->setText(QString::number(personGroup->get_id()));
    m_libId = personGroup->get_id();
    m_parentId = personGroup->get_parent_id();
    m_code = QString::fromStdString(personGroup->get_code());
    m_record = *personGroup;
    m_hasRecord = true;
}

void AddLibWidget::showDialog(int libId, int parentId, const QString &code)
{
    m_libId = libId;
    m_parentId = parentId;
    m_code = code;
    const bool add = libId < 1;
    if (add)
        m_hasRecord = false;
    const QString title = AppLanguageTr::translate(add ? "TK_AddLib" : "TK_EditLib");
    setWindowTitle(title);
    m_title->setText(title);
    m_logo->setPixmap(QPixmap(QString::fromLatin1(add ? ":/images/home/common/common_16/add_16.png"
                                                      : ":/images/home/common/common_16/edit_16.png")));
    m_saveNew->setVisible(add);
    m_idLabel->setVisible(!add);
    m_id->setVisible(!add);
    m_id->setEnabled(false);
    m_tagLabel->setVisible(add);
    m_combo->setVisible(add);
    showZNDialog();
}

void AddLibWidget::doAfterWidgetShow()
{
    fillParentChoice();
}

void AddLibWidget::fillParentChoice()
{
    m_combo->clear();
    // A new library's code follows from the libraries: no save until they are in.
    ClientRequest::cancel(m_groupsTicket);
    if (m_libId < 1) {
        m_save->setEnabled(false);
        m_saveNew->setEnabled(false);
    }
    m_groupsTicket = personchoices::askLibraries(this, [this](const std::vector<NODE> &nodes) {
        m_groupsTicket = 0;
        showParentChoice(nodes);
    });
}

void AddLibWidget::showParentChoice(const std::vector<NODE> &nodes)
{
    if (!isSaving()) {
        m_save->setEnabled(true);
        m_saveNew->setEnabled(true);
    }
    if (nodes.empty()) {
        m_combo->hide();
        m_tagLabel->hide();
        return;
    }
    // The records behind the nodes, parents first.
    m_groups.clear();
    for (const NODE &n : nodes)
        m_groups.push_back(*static_cast<const TelvarPersonGroup *>(n.object));
    m_parentTree = personchoices::showLibraries(m_combo, nodes, {});
    const int target = m_libId > 0 ? m_libId : m_parentId;
    for (const NODE &n : nodes) {
        if (n.id == target) {
            m_parentTree->setCurrentItemTo(n.uid);
            break;
        }
    }
    const QModelIndex current = m_parentTree->currentIndex();
    if (current.isValid()) {
        m_combo->setRootModelIndex(current.parent());
        m_combo->setCurrentIndex(current.row());
        m_combo->setRootModelIndex(QModelIndex());
        m_combo->showTreeCurrent();
    }
    m_combo->setEnabled(m_libId < 1);
    m_combo->setEditable(false);
}

bool AddLibWidget::isWaiting() const
{
    return ClientRequest::pendingCount(this) > 0;
}

bool AddLibWidget::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    if (edit == m_name)
        return aiCheckRequiredText(edit->text(), "TK_LibNameEmpty", 20, errorText);
    return aiCheckOptionalText(edit->text(), 50, errorText);
}

void AddLibWidget::setButtonEnable(bool enabled)
{
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setEnabled(enabled);
}

void AddLibWidget::shortcutClose()
{
    on_cancelPushButton_clicked();
}

void AddLibWidget::on_savePushButton_clicked()
{
    saveAndClose();
}

void AddLibWidget::on_saveNewPushButton_clicked()
{
    saveAndContinue();
}

ZNEditorDialog::SaveResult AddLibWidget::saveRecord(AfterSave)
{
    // A new library's code needs the libraries, which are still asked.
    if (m_libId <= 0 && m_groupsTicket != 0)
        return SaveResult::Refused;
    if (!verifyLineEditText(m_name) || !verifyLineEditText(m_remark))
        return SaveResult::Refused;
    return save();
}

void AddLibWidget::startNextRecord()
{
    if (isVisible())
        fillParentChoice();
}

void AddLibWidget::on_cancelPushButton_clicked()
{
    // The texts stay until the answer of a save under way.
    if (isSaving())
        return;
    m_name->clear();
    m_remark->clear();
    m_display->clear();
    close();
}

bool AddLibWidget::isPersonGroupChanged(TelvarPersonGroup &personGroup) const
{
    if (!m_hasRecord)
        return true;
    return personGroup.get_group_name() != m_record.get_group_name() || personGroup.get_note() != m_record.get_note();
}

ZNEditorDialog::SaveResult AddLibWidget::save()
{
    const QString name = m_name->text().trimmed();
    const QString remark = m_remark->text().trimmed();
    QString error;
    if (!doVerifyLineEditText(m_name, error))
        return SaveResult::Refused;
    TelvarPersonGroup record;
    record.set_group_name(name.toStdString());
    record.set_note(remark.toStdString());
    if (m_libId > 0) {
        record.set_id(m_libId);
        if (m_hasRecord) {
            record.set_parent_id(m_record.get_parent_id());
            record.set_code(m_record.get_code());
        }
        if (!isPersonGroupChanged(record)) {
            afterSave();
            return SaveResult::Saved;
        }
    }
    // Sent; the answer ends the save (finishSave), and the buttons wait for it.
    setButtonEnable(false);
    if (!m_loading)
        m_loading = new ZNLoaddingWidget(this);
    m_loading->start();
    if (m_libId <= 0) {
        NODE parent;
        const int parentId = m_parentTree && m_parentTree->getCurrentItemData(parent) ? parent.id : 1;
        record.set_parent_id(parentId);
        record.set_code(DAXClientPersonLibManager::organizeLibCode(parentId, m_groups).toStdString());
        TelvarAddPersonGroupRequestMessage request;
        request.setPersonGroup(record);
        ClientRequest::send<TelvarAddPersonGroupResponseMessage>(
                request, this,
                [this, name](TelvarAddPersonGroupResponseMessage &) {
                    CuDAXClientLogManager::instance()->addLog(LogKind::AddFaceLibrary, name,
                                                              QString::fromLatin1(kLogModule));
                    Q_EMIT signalAddLib();
                    afterSave();
                    finishSave(true);
                },
                // A refusal is an error, whatever kind other notices use.
                [this](const ClientRequestError &error) { saveFailed("TK_AddFailed", error.text()); });
    } else {
        TelvarModifyPersonGroupRequestMessage request;
        request.setPersonGroup(record);
        ClientRequest::send<TelvarModifyPersonGroupResponseMessage>(
                request, this,
                [this, name](TelvarModifyPersonGroupResponseMessage &) {
                    CuDAXClientLogManager::instance()->addLog(LogKind::ModifyFaceLibrary, name,
                                                              QString::fromLatin1(kLogModule));
                    Q_EMIT signalModifyLib();
                    afterSave();
                    finishSave(true);
                },
                [this](const ClientRequestError &error) { saveFailed("TK_ModifyFailed", error.text()); });
    }
    return SaveResult::Pending;
}

void AddLibWidget::saveFailed(const char *key, const QString &reason)
{
    setTips(AppLanguageTr::translate(key) + reason, 2);
    m_loading->stop();
    setButtonEnable(true);
    finishSave(false);
}

void AddLibWidget::afterSave()
{
    if (m_loading)
        m_loading->stop();
    setButtonEnable(true);
    m_name->clear();
    m_remark->clear();
    m_display->clear();
}

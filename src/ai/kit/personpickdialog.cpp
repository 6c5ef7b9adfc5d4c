#include "ai/kit/personpickdialog.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "common/archivegroupprivilege.h"
#include "message/aimessages.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr int kPersonIdRole = Qt::UserRole + 1;
constexpr int kGroupIdRole = Qt::UserRole + 2;
constexpr int kMaxNameLength = 64;
} // namespace

PersonPickDialog::PersonPickDialog(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("PersonPickDialog"));
    setWindowModality(Qt::WindowModal);
    resize(380, 460);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 12);
    column->setSpacing(8);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    column->addWidget(m_title);
    auto *libraryRow = new QHBoxLayout;
    m_libraryLabel = new QLabel(this);
    m_libraries = new QComboBox(this);
    m_libraries->setObjectName(QStringLiteral("comboBoxLibrary"));
    libraryRow->addWidget(m_libraryLabel);
    libraryRow->addWidget(m_libraries, 1);
    column->addLayout(libraryRow);
    auto *nameRow = new QHBoxLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("lineEditName"));
    m_name->setMaxLength(kMaxNameLength);
    m_find = new QPushButton(this);
    m_find->setObjectName(QStringLiteral("pushButtonFind"));
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(m_find);
    column->addLayout(nameRow);
    m_persons = new QListWidget(this);
    m_persons->setObjectName(QStringLiteral("listWidgetPersons"));
    column->addWidget(m_persons, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("labelStatus"));
    column->addWidget(m_status);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pushButtonOk"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {m_ok, m_cancel}) {
        b->setFixedSize(80, 30);
        AppStyleHelper::updateWidgetStyle(b, 1);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    m_ok->setEnabled(false);
    connect(m_libraries, QOverload<int>::of(&QComboBox::activated), this, [this] { askPersons(); });
    connect(m_find, &QPushButton::clicked, this, &PersonPickDialog::askPersons);
    connect(m_name, &QLineEdit::returnPressed, this, &PersonPickDialog::askPersons);
    connect(m_persons, &QListWidget::currentRowChanged, this, [this](int row) { m_ok->setEnabled(row >= 0); });
    connect(m_persons, &QListWidget::itemDoubleClicked, this, &PersonPickDialog::accept);
    connect(m_ok, &QPushButton::clicked, this, &PersonPickDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    retranslateUi();
}

PersonPickDialog::~PersonPickDialog() = default;

void PersonPickDialog::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_SelectPersonToReplace"));
    m_libraryLabel->setText(AppLanguageTr::translate("TK_FaceLib"));
    m_name->setPlaceholderText(AppLanguageTr::translate("TK_Name"));
    m_find->setText(AppLanguageTr::translate("TK_Search"));
    m_ok->setText(AppLanguageTr::translate("TK_OK"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
}

void PersonPickDialog::open()
{
    m_libraries->clear();
    m_persons->clear();
    m_status->clear();
    showZNDialog();
    ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            TelvarGetPersonGroupListRequestMessage(), this,
            [this](TelvarGetPersonGroupListResponseMessage &answer) {
                for (const TelvarPersonGroup &g : answer.get_person_groups()) {
                    bool add = false, del = false, edit = false, temp = false;
                    parseArchiveGroupPrivilege(g.get_archive_group_privilege(), add, del, edit, temp);
                    // Replacing a face changes the person: the edit right.
                    if (edit)
                        m_libraries->addItem(AppTranslationHelper::getStringAfterTranslation(g.get_group_name()), g.get_id());
                }
                if (m_libraries->count() == 0) {
                    m_status->setText(AppLanguageTr::translate("TK_NoEditableLibrary"));
                    Q_EMIT listed();
                    return;
                }
                askPersons();
            },
            [this](const ClientRequestError &error) {
                m_status->setText(AppLanguageTr::translate("TK_GetFailed") + error.text());
                Q_EMIT listed();
            });
}

void PersonPickDialog::askPersons()
{
    if (m_libraries->currentIndex() < 0)
        return;
    if (m_ticket)
        ClientRequest::cancel(m_ticket);
    const int groupId = m_libraries->currentData().toInt();
    TelvarGetArchiveRequestMessage request;
    request.list_group_id = {groupId};
    request.page_no = 1;
    request.page_size = kPageSize;
    request.with_faces = 0;
    request.with_access = 0;
    request.archive_name = m_name->text().trimmed().toStdString();
    m_persons->clear();
    m_ok->setEnabled(false);
    m_ticket = ClientRequest::send<TelvarGetArchiveResponseMessage>(
            request, this,
            [this, groupId](TelvarGetArchiveResponseMessage &answer) {
                m_ticket = 0;
                for (const TelvarArchive &person : answer.get_archives()) {
                    auto *item = new QListWidgetItem(QString::fromStdString(person.get_name()), m_persons);
                    item->setData(kPersonIdRole, person.get_id());
                    item->setData(kGroupIdRole, groupId);
                }
                m_status->setText(m_persons->count() == 0 ? AppLanguageTr::translate("TK_Norecords") : QString());
                Q_EMIT listed();
            },
            [this](const ClientRequestError &error) {
                m_ticket = 0;
                m_status->setText(AppLanguageTr::translate("TK_GetFailed") + error.text());
                Q_EMIT listed();
            });
}

void PersonPickDialog::accept()
{
    const QListWidgetItem *item = m_persons->currentItem();
    if (!item)
        return;
    const int groupId = item->data(kGroupIdRole).toInt();
    const int personId = item->data(kPersonIdRole).toInt();
    const QString name = item->text();
    close();
    Q_EMIT picked(groupId, personId, name);
}

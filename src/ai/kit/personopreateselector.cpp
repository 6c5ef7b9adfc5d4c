#include "ai/kit/personopreateselector.h"

#include "ai/kit/personpickdialog.h"
#include "ai/kit/formaddpersoninfo.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "message/aimessages.h"

#include <QtCore/QTimer>
#include <QtWidgets/QMenu>

namespace {
// A library holds fewer persons than this in one page of the answer.
constexpr int kLibraryPage = 1000;
} // namespace

PersonOpreateSelector *PersonOpreateSelector::instance()
{
    static PersonOpreateSelector *selector = new PersonOpreateSelector;
    return selector;
}

PersonOpreateSelector::PersonOpreateSelector() = default;

FormAddPersonInfo *PersonOpreateSelector::editor() const
{
    return m_editor.data();
}

ZNMessageDialog *PersonOpreateSelector::confirmation() const
{
    return m_confirm.data();
}

FormAddPersonInfo *PersonOpreateSelector::editorFor(QWidget *parent)
{
    // One editor at a time; a new request replaces one left open.
    if (m_editor)
        m_editor->deleteLater();
    m_editor = new FormAddPersonInfo(parent);
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    watch(m_editor);
    return m_editor;
}

void PersonOpreateSelector::openPersonOpreateSelector(int type, const QString &picture, int groupId, int personId,
                                                      const QPoint &at, QWidget *parent)
{
    const bool matched = personId > 0 && groupId > 0;
    if (type == 0) {
        addPerson(picture, parent);
    } else if (type == 1) {
        if (!matched) {
            // A face that matched nobody: the operator names the person.
            if (m_picker)
                m_picker->deleteLater();
            m_picker = new PersonPickDialog(parent);
            m_picker->setAttribute(Qt::WA_DeleteOnClose);
            watch(m_picker);
            connect(m_picker, &PersonPickDialog::picked, this, [=](int pickedGroup, int pickedPerson, const QString &name) {
                confirmUpdate(picture, pickedGroup, pickedPerson, name, parent);
            });
            m_picker->open();
            return;
        }
        confirmUpdate(picture, groupId, personId, QString(), parent);
    } else if (type == 2) {
        auto *menu = new QMenu(parent);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setObjectName(QStringLiteral("menuPersonOperate"));
        menu->addAction(AppLanguageTr::translate("TK_AddToLibBtn"), this, [=] { openPersonOpreateSelector(0, picture, groupId, personId, at, parent); });
        // Unmatched, the update asks which person first.
        menu->addAction(AppLanguageTr::translate("TK_UpdateFaceBtn"), this,
                        [=] { openPersonOpreateSelector(1, picture, groupId, personId, at, parent); });
        m_menu = menu;
        watch(menu);
        menu->popup(at);
    }
}

void PersonOpreateSelector::confirmUpdate(const QString &picture, int groupId, int personId, const QString &name,
                                          QWidget *parent)
{
    if (m_confirm)
        m_confirm->deleteLater();
    m_confirm = new ZNMessageDialog(parent);
    m_confirm->setAttribute(Qt::WA_DeleteOnClose);
    watch(m_confirm);
    connect(m_confirm, &ZNMessageDialog::signalConfirmed, this, [=] { updatePerson(picture, groupId, personId, parent); });
    QString text = AppLanguageTr::translate("TK_ReplaceFaceConfirm");
    if (!name.isEmpty())
        text += QStringLiteral("\n") + name;
    m_confirm->showDialog(AppLanguageTr::translate("TK_UpdateFaceBtn"), text, 2);
}

void PersonOpreateSelector::watch(QObject *w)
{
    connect(w, &QObject::destroyed, this, [this] {
        // After the window that replaces it (the editor a menu action opens)
        // has been made.
        QTimer::singleShot(0, this, [this] {
            if (!m_editor && !m_confirm && !m_picker && !m_menu)
                Q_EMIT signalOperationClosed();
        });
    });
}

PersonPickDialog *PersonOpreateSelector::picker() const
{
    return m_picker.data();
}

QMenu *PersonOpreateSelector::menu() const
{
    return m_menu.data();
}

void PersonOpreateSelector::addPerson(const QString &picture, QWidget *parent)
{
    FormAddPersonInfo *editor = editorFor(parent);
    connect(editor, &FormAddPersonInfo::signalAddPerson, this, [this] { Q_EMIT signalAddPerson(0); });
    editor->showDialog(-1, QString());
    editor->addPicture(picture);
}

void PersonOpreateSelector::updatePerson(const QString &picture, int groupId, int personId, QWidget *parent)
{
    TelvarGetArchiveRequestMessage request;
    request.list_group_id = {groupId};
    request.page_no = 1;
    request.page_size = kLibraryPage;
    ClientRequest::send<TelvarGetArchiveResponseMessage>(
            request, parent ? static_cast<QObject *>(parent) : this,
            [=](TelvarGetArchiveResponseMessage &answer) {
                for (const TelvarArchive &person : answer.get_archives()) {
                    if (person.get_id() != personId)
                        continue;
                    FormAddPersonInfo *editor = editorFor(parent);
                    connect(editor, &FormAddPersonInfo::signalModifyPerson, this, [this] { Q_EMIT signalUpdatePerson(1); });
                    editor->showDialog(personId, QString());
                    const auto access = answer.get_access().find(personId);
                    // The found face takes the place of the stored pictures.
                    editor->setData(person, {}, access != answer.get_access().end() ? access->second : TelvarArchiveAccessInfo(),
                                    false, false);
                    editor->addPicture(picture);
                    return;
                }
                Q_EMIT signalFailed(AppLanguageTr::translate("TK_GetFailed"));
            },
            [this](const ClientRequestError &error) { Q_EMIT signalFailed(AppLanguageTr::translate("TK_GetFailed") + error.text()); });
}

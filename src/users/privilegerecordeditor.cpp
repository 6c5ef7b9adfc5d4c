/*
 * Builds the dialog in two steps, the constructor and then finishForm(), with the derived editor
 * filling m_fields in between. A showing runs through beginShowing(), openWhenReady() and the
 * derived openRecord(); the loading cover is lifted when the privilege editor emits built() or
 * when loadFailed() runs. A save starts in saveRecord(), waits as Pending, and ends in
 * saveAnswered() or saveRefused().
 */
#include "users/privilegerecordeditor.h"

#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/users/channelprivileges.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

PrivilegeRecordEditor::PrivilegeRecordEditor(const QString &name, const QSize &size, QWidget *parent)
    : ZNEditorDialog(parent)
{
    setObjectName(name);
    resize(size);
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(10);
    m_frame = buildTitleRow(this, m_layout);
    m_fields = new QGridLayout;
    m_fields->setHorizontalSpacing(40);
    m_fields->setVerticalSpacing(10);
    m_layout->addLayout(m_fields);
}

PrivilegeRecordEditor::~PrivilegeRecordEditor() = default;

void PrivilegeRecordEditor::finishForm(PrivilegeEditor::Host host, ZNComboBoxWithTree *orga,
                                       const QString &deviceTreeName, const QString &personSelectAllName,
                                       bool withDefaultAdd)
{
    m_orga = orga;
    m_tabs = buildPrivilegeTabs(this, deviceTreeName, personSelectAllName, withDefaultAdd);
    // Set before the PrivilegeEditor is made, because it gets the widgets through its constructor.
    m_tabs.widgets.orgaBox = m_orga;
    m_layout->addWidget(m_tabs.tabWidget, 1);
    buildButtonRow(this, m_layout, m_frame);
    // m_privileges is null until here, so beginShowing() and loadFailed() need finishForm() to
    // have run.
    m_privileges = new PrivilegeEditor(host, m_tabs.widgets, this);
    m_saving = new ZNLoaddingWidget(this, false);
    m_loadingCover = new ZNLoaddingWidget(this, false);
    connect(m_privileges, &PrivilegeEditor::built, this, [this] { setLoading(false); });
    setSaveButtons(m_frame.pushButtonAdd, m_frame.pushButtonContinue);
    connect(m_frame.pushButtonCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_frame.pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
}

void PrivilegeRecordEditor::beginShowing(int editedId)
{
    // A newer showing replaces one still loading.
    ClientRequest::cancel(m_opening);
    m_opening = 0;
    // A built() from the older showing would lift the loading cover from the new one.
    m_privileges->stopBuilding();
    m_privileges->disconnectSignals();
    m_privileges->setEditedId(editedId);
    m_loadFailed = false;
}

void PrivilegeRecordEditor::openWhenReady()
{
    // The answers' channel privileges are resolved against the platform's
    // list, read once per session.
    const int showing = ++m_showing;
    // Only the latest showing goes on: with two showings waiting as 1 and 2, the callback holding
    // 1 finds m_showing at 2 and does nothing.
    ChannelPrivileges::whenChannelPrivilegesKnown(this, [this, showing] {
        if (showing == m_showing)
            openRecord();
    });
}

void PrivilegeRecordEditor::loadFailed(const QString &why)
{
    // Nothing of an earlier showing may be saved under this record's id.
    m_loadFailed = true;
    m_privileges->clearTrees();
    // Needs m_loadFailed already set, as setLoading() reads the flag to keep the add button
    // disabled.
    setLoading(false);
    if (!why.isEmpty())
        ZNMessageBoxFlowDownWidget::showMessage(why, this, 3, 0);
}

void PrivilegeRecordEditor::setLoading(bool loading)
{
    m_loading = loading;
    if (loading)
        m_loadingCover->start(0);
    else
        m_loadingCover->stop();
    enableFields(!loading);
    // The list's type is spelled out because the three pointers differ in type, and a bare braced
    // list of them could not be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{m_orga, m_tabs.tabWidget, m_frame.pushButtonContinue})
        w->setEnabled(!loading);
    m_frame.pushButtonAdd->setEnabled(!loading && !m_loadFailed);
}

ZNEditorDialog::SaveResult PrivilegeRecordEditor::saveRecord(AfterSave)
{
    if (!verifyFields())
        return SaveResult::Refused;
    QString error;
    if (!sendRecord(error)) {
        if (!error.isEmpty())
            ZNMessageBoxFlowDownWidget::showMessage(error, this, 3, 0);
        return SaveResult::Refused;
    }
    // The outcome is not known yet; it comes with the answer to sendSave(), whose callbacks reach
    // finishSave().
    return SaveResult::Pending;
}

void PrivilegeRecordEditor::startSaving()
{
    m_saving->start(0);
}

void PrivilegeRecordEditor::saveAnswered(int logKind, const QString &name)
{
    m_saving->stop();
    CuDAXClientLogManager::instance()->addLog(logKind, name, QStringLiteral("TK_UserManager"));
    finishSave(true);
}

void PrivilegeRecordEditor::saveRefused(const QString &text)
{
    m_saving->stop();
    if (!text.isEmpty())
        ZNMessageBoxFlowDownWidget::showMessage(text, this, 3, 0);
    finishSave(false);
}

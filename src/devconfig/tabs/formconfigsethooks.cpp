// The channel tab host's apply, save prompts, restore and copy (through
// ChannelTabCopy): the shared frame that every tab plugs into by its hooks
// (setTabHooks). The hooks of the host's own tabs are in
// formconfigsettabs.cpp.

#include "devconfig/tabs/formconfigsetwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "devconfig/tabs/channeltabbar.h"
#include "devconfig/tabs/channeltabcopy.h"
#include "devconfig/tree/zncopytodialog.h"
#include "dm/devicerecords.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

void FormConfigSetWidget::setTabHooks(int key, TabHooks hooks)
{
    m_hooks.insert(key, std::move(hooks));
}

const FormConfigSetWidget::TabHooks *FormConfigSetWidget::tabHooks(int key) const
{
    const auto it = m_hooks.constFind(key);
    return it == m_hooks.constEnd() ? nullptr : &it.value();
}

int FormConfigSetWidget::currentTabKey() const
{
    const QWidget *current = m_tabs->currentWidget();
    return current ? keyOf(current->objectName()) : -1;
}

bool FormConfigSetWidget::currentTabCanApply() const
{
    if (m_writesPending > 0)
        return false;
    if (m_unavailable.contains(currentTabKey()) || tabPageMissing(m_tabs->currentWidget()))
        return false;
    const TabHooks *hooks = tabHooks(currentTabKey());
    return (hooks && hooks->apply) || currentPage() != nullptr;
}

bool FormConfigSetWidget::tabPageMissing(const QWidget *tab)
{
    if (!tab)
        return false;
    bool standIn = false;
    for (const DevConfigTabPage *page : tab->findChildren<DevConfigTabPage *>()) {
        if (page->metaObject() != &DevConfigTabPage::staticMetaObject)
            return false;
        standIn = true;
    }
    return standIn;
}

QString FormConfigSetWidget::currentTabUnavailable() const
{
    const QWidget *tab = m_tabs->currentWidget();
    if (tabPageMissing(tab))
        return AppLanguageTr::translate("TK_DevConfigPageNotBuilt");
    return m_unavailable.value(currentTabKey());
}

void FormConfigSetWidget::setTabUnavailable(QWidget *tab, const QString &reason)
{
    if (!tab)
        return;
    const int key = keyOf(tab->objectName());
    auto *label = tab->findChild<QLabel *>(QStringLiteral("labelTabUnavailable"), Qt::FindDirectChildrenOnly);
    if (reason.isEmpty()) {
        m_unavailable.remove(key);
        if (label)
            label->hide();
        return;
    }
    m_unavailable.insert(key, reason);
    if (!label) {
        // Over the top of the tab, whatever its layout; the tab may be
        // disabled, the reason stays readable.
        label = new QLabel(tab);
        label->setObjectName(QStringLiteral("labelTabUnavailable"));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->setMargin(8);
    }
    label->setText(reason);
    label->setGeometry(0, 0, tab->width(), label->heightForWidth(tab->width()) + 16);
    label->show();
    label->raise();
}

bool FormConfigSetWidget::canCopyTo() const
{
    for (const TabHooks &hooks : m_hooks) {
        if (hooks.copyTo)
            return true;
    }
    return false;
}

bool FormConfigSetWidget::canRestoreFactory() const
{
    for (const TabHooks &hooks : m_hooks) {
        if (hooks.restoreFactory)
            return true;
    }
    return false;
}

void FormConfigSetWidget::askWithDialog(ZNMessageDialog *dialog, const char *titleKey, const char *textKey,
                                        std::function<void()> confirmed, std::function<void()> cancelled)
{
    disconnect(dialog, nullptr, this, nullptr);
    disconnect(dialog, &ZNMessageDialog::signalConfirmed, nullptr, nullptr);
    disconnect(dialog, &ZNMessageDialog::signalCanceled, nullptr, nullptr);
    if (confirmed)
        connect(dialog, &ZNMessageDialog::signalConfirmed, this, std::move(confirmed));
    if (cancelled)
        connect(dialog, &ZNMessageDialog::signalCanceled, this, std::move(cancelled));
    dialog->showDialog(AppLanguageTr::translate(titleKey), AppLanguageTr::translate(textKey), 1, QVariant());
}

void FormConfigSetWidget::askSaveLeftEdits()
{
    for (auto it = m_hooks.constBegin(); it != m_hooks.constEnd(); ++it) {
        if (it.value().askSave && it.value().askSave())
            return;
    }
}

void FormConfigSetWidget::applyChangeSlot(bool)
{
    const int key = currentTabKey();
    // A press while a write is on its way sends nothing twice.
    if (key < 0 || m_writesPending > 0)
        return;
    if (const TabHooks *hooks = tabHooks(key); hooks && hooks->apply) {
        hooks->apply();
        return;
    }
    if (DevConfigTabPage *page = currentPage())
        page->applyChange(0, -99999);
}

void FormConfigSetWidget::slot_RestoreFactorySetting()
{
    if (const TabHooks *hooks = tabHooks(currentTabKey()); hooks && hooks->restoreFactory)
        hooks->restoreFactory();
}

void FormConfigSetWidget::copyToClickedSlot(bool)
{
    ZNCopyToDialog *dialog = m_copy->makeDialog();
    TelvarDevice *dev = device();
    if (!dev || !SessionDevices::getChannelByUid(QString::fromStdString(m_channelUid)))
        return;
    dialog->setCopyContent(m_tabs->tabText(m_tabs->currentIndex()));
    dialog->showCopyDialog(dev, currentTabKey());
}

void FormConfigSetWidget::slot_saveCopyTo(int copyType, QList<int> deviceIds)
{
    const TabHooks *hooks = tabHooks(currentTabKey());
    m_copy->copy(hooks ? hooks->copyTo : nullptr, copyType, deviceIds);
}

void FormConfigSetWidget::copyRefusedBecause(int deviceId, const QString &reason)
{
    m_copy->refusedBecause(deviceId, reason);
}

void FormConfigSetWidget::slot_copyAnswered(bool ok, int deviceId)
{
    m_copy->answered(ok, deviceId);
}

ZNCopyToDialog *FormConfigSetWidget::copyDialog() const
{
    return m_copy->dialog();
}

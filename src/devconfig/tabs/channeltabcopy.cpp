#include "devconfig/tabs/channeltabcopy.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "devconfig/facepanel/facepaneltab.h"
#include "devconfig/tree/zncopytodialog.h"
#include "dm/devicerecords.h"

ChannelTabCopy::ChannelTabCopy(QWidget *host) : QObject(host), m_host(host) {}

ZNCopyToDialog *ChannelTabCopy::makeDialog()
{
    if (!m_dialog) {
        m_dialog = new ZNCopyToDialog(m_host);
        connect(m_dialog, &ZNCopyToDialog::sig_copyTo, this, &ChannelTabCopy::chosen);
    }
    return m_dialog;
}

void ChannelTabCopy::copy(std::function<ChannelCopyOutcome(int, int)> copyTo, int copyType,
                          const QList<int> &deviceIds)
{
    if (!copyTo) {
        if (m_dialog)
            m_dialog->close();
        return;
    }
    m_waiting.clear();
    m_skipped.clear();
    m_refused.clear();
    m_reasons.clear();
    m_taken = 0;
    {
        ZNLoaddingWidget loading(m_host, true);
        loading.start(0);
        for (const int id : deviceIds) {
            switch (copyTo(copyType, id)) {
            case ChannelCopyOutcome::Written:
                break;
            case ChannelCopyOutcome::Sent:
                m_waiting.insert(id);
                break;
            case ChannelCopyOutcome::Skipped:
                m_skipped << nameOf(id, QString());
                break;
            case ChannelCopyOutcome::Refused:
                m_refused << nameOf(id, m_reasons.take(id));
                break;
            }
        }
        loading.stop();
    }
    if (m_dialog)
        m_dialog->close();
    if (m_waiting.isEmpty())
        showSummary();
}

// Copyable pages write another device through their own applyChange,
// report each write themselves and tell the summary what they refused at
// once or the device refused later (applied, answered).
ChannelCopyOutcome ChannelTabCopy::copyPage(DevConfigTabPage *page, int copyType, int deviceId)
{
    if (!page || page->metaObject() == &DevConfigTabPage::staticMetaObject)
        return ChannelCopyOutcome::Skipped;
    auto *panel = qobject_cast<FacePanelTab *>(page);
    if (panel)
        panel->setCopying(true);
    const DevConfigTabPage::ApplyOutcome outcome = page->applyTo(copyType, deviceId);
    if (panel) {
        panel->setCopying(false);
        if (outcome == DevConfigTabPage::ApplyOutcome::Refused)
            refusedBecause(deviceId, panel->takeRefusal());
    }
    switch (outcome) {
    case DevConfigTabPage::ApplyOutcome::Skipped:
        return ChannelCopyOutcome::Skipped;
    case DevConfigTabPage::ApplyOutcome::Refused:
        return ChannelCopyOutcome::Refused;
    case DevConfigTabPage::ApplyOutcome::Sent:
        return ChannelCopyOutcome::Sent;
    case DevConfigTabPage::ApplyOutcome::Written:
        break;
    }
    return ChannelCopyOutcome::Written;
}

QString ChannelTabCopy::nameOf(int deviceId, const QString &reason)
{
    const TelvarDevice *target = SessionDevices::getDevicesById(deviceId);
    const QString name = target ? QString::fromStdString(target->get_device_name()) : QString::number(deviceId);
    return reason.isEmpty() ? name : name + QStringLiteral(" (") + reason + QLatin1Char(')');
}

void ChannelTabCopy::refusedBecause(int deviceId, const QString &reason)
{
    m_reasons.insert(deviceId, reason);
}

void ChannelTabCopy::answered(bool ok, int deviceId)
{
    if (!m_waiting.remove(deviceId)) {
        m_reasons.remove(deviceId);
        return;
    }
    if (ok)
        ++m_taken;
    else
        m_refused << nameOf(deviceId, m_reasons.take(deviceId));
    if (m_waiting.isEmpty())
        showSummary();
}

void ChannelTabCopy::showSummary()
{
    QStringList lines;
    if (!m_skipped.isEmpty())
        lines << AppLanguageTr::translate("TK_CopySkipped") + m_skipped.join(QStringLiteral(", "));
    if (!m_refused.isEmpty())
        lines << AppLanguageTr::translate("TK_CopyRefused") + m_refused.join(QStringLiteral(", "));
    const bool taken = m_taken > 0;
    m_skipped.clear();
    m_refused.clear();
    m_reasons.clear();
    m_taken = 0;
    if (!lines.isEmpty())
        ZNMessageBoxFlowDownWidget::showMessage(lines.join(QLatin1Char('\n')), m_host, 2, 0);
    else if (taken)
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ModifySuccess"), m_host, 1, 0);
}

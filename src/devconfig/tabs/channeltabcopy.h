#pragma once

// The copy of the channel tab host's current tab to other devices: the
// copy-to dialog, the tab's copy hook run for each target chosen, and one
// summary once every write sent was answered: the targets skipped, each
// refused one with its reason, or the success. The targets' writes show
// nothing each (their notices would pile up over one another).

#include "devconfig/tabs/channeltabsite.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <functional>

class DevConfigTabPage;
class QWidget;
class ZNCopyToDialog;

class ChannelTabCopy : public QObject
{
    Q_OBJECT
public:
    // host: the parent of the dialog, the loading cover and the summary.
    explicit ChannelTabCopy(QWidget *host);

    // The dialog, made at the first call; null before.
    ZNCopyToDialog *makeDialog();
    ZNCopyToDialog *dialog() const { return m_dialog; }
    // Writes to each device in order through copyTo (none: the dialog just
    // closes), then tells the summary once nothing sent waits.
    void copy(std::function<ChannelCopyOutcome(int, int)> copyTo, int copyType, const QList<int> &deviceIds);
    // A copyable registered page written to one target by its applyTo; a
    // terminal's tab keeps what it refuses for the summary.
    ChannelCopyOutcome copyPage(DevConfigTabPage *page, int copyType, int deviceId);
    // Why a target refused, told before its answer.
    void refusedBecause(int deviceId, const QString &reason);
    // A target's write answered.
    void answered(bool ok, int deviceId);

Q_SIGNALS:
    // The dialog's targets: the host copies its current tab to them.
    void chosen(int copyType, QList<int> deviceIds);

private:
    // The target's name and reason as the summary lists them.
    static QString nameOf(int deviceId, const QString &reason);
    void showSummary();

    QWidget *m_host;
    ZNCopyToDialog *m_dialog = nullptr;
    // Targets sent and not answered yet, those skipped or refused so far
    // ("name (reason)", in the order the refusals came), the reasons told
    // before their answers, and the writes their device took.
    QSet<int> m_waiting;
    QStringList m_skipped;
    QStringList m_refused;
    QHash<int, QString> m_reasons;
    int m_taken = 0;
};

#pragma once

// The base of the face-panel terminals' tabs (push subscription, door
// opening, system parameters, capture): a terminal becomes the tab's device
// only when its record was read, so before a successful read and after a
// failed one Apply and copy-to send nothing; reads and writes go through
// ClientRequest and never wait on the network. A write names its target:
// the tab's own device (-99999) or a copy target; a refused or failed write
// names the device and stores nothing on the form's side.

#include "shell/pageapi/devconfigtabs.h"

#include "clientlib/core/clientrequest.h"

#include <functional>
#include <utility>

class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;

class FacePanelTab : public DevConfigTabPage
{
    Q_OBJECT
public:
    explicit FacePanelTab(QWidget *parent = nullptr);

    // The terminal whose record the form shows; -1 when none was read.
    int deviceId() const { return m_deviceId; }

    // The host's copy to other terminals sums up every target in one
    // notice: while it asks the tab to write one (copying on), a refusal is
    // kept for takeRefusal instead of shown; the answers of copy targets
    // show nothing, a refusal telling its reason by copyRefused before
    // applied.
    void setCopying(bool copying) { m_copying = copying; }
    QString takeRefusal() { return std::exchange(m_refusal, QString()); }

Q_SIGNALS:
    // A read ended: ok when the form shows the terminal's record.
    void loaded(bool ok);
    // Why a copy target did not take the write.
    void copyRefused(int deviceId, const QString &reason);

protected:
    // The message box over the host (the widget three levels up).
    void showMessage(const QString &text, int type);
    // Refuses an apply when no terminal was read; true when it refused.
    bool refuseWithoutDevice();
    // The target of an apply: the tab's terminal for -99999.
    int targetOf(int deviceId) const { return deviceId == -99999 ? m_deviceId : deviceId; }
    // Reads the record; fill runs with the answer, then the terminal is the tab's.
    template<class Resp>
    void read(const TelvarRequestMessage &request, int deviceId, std::function<void(Resp &)> fill)
    {
        ClientRequest::cancel(m_readTicket);
        m_deviceId = -1;
        m_readTicket = ClientRequest::send<Resp>(
                request, this,
                [this, deviceId, fill](Resp &answer) {
                    m_readTicket = 0;
                    fill(answer);
                    m_deviceId = deviceId;
                    Q_EMIT loaded(true);
                },
                [this](const ClientRequestError &error) { readFailed(error.text()); });
    }
    // Writes to the target; a success is shown and logged with its kind,
    // and applied() tells the answer.
    template<class Resp>
    void write(const TelvarRequestMessage &request, int deviceId, int logKind,
               std::function<void()> accepted = {})
    {
        reportApplyOutcome(ApplyOutcome::Sent);
        ClientRequest::send<Resp>(
                request, this,
                [this, deviceId, logKind, accepted](Resp &) {
                    if (accepted)
                        accepted();
                    writeDone(deviceId, logKind);
                },
                [this, deviceId](const ClientRequestError &error) { writeFailed(deviceId, error.text()); });
    }
    void readFailed(const QString &text);
    // Refuses the apply with a message (type 2).
    void refuse(const QString &text);

    // Form building: a label named labelName in the grid's row, then the
    // widget; the label's key is kept for retranslation.
    QLabel *addRow(QGridLayout *grid, int row, const char *labelName, const char *key, QWidget *field);
    // A section heading with a rule under it.
    QWidget *heading(QWidget *parent, const char *name, const char *key);
    // Relabels the items of a list in place (keeps its choice and data).
    static void relabel(QComboBox *box, const QStringList &texts);
    // Every label made by addRow and heading, relabelled.
    void retranslateLabels();

private:
    void writeDone(int deviceId, int logKind);
    void writeFailed(int deviceId, const QString &text);

    int m_deviceId = -1;
    bool m_copying = false;
    QString m_refusal;
    ClientRequest::Ticket m_readTicket = 0;
    std::vector<std::pair<QLabel *, const char *>> m_labels;
};

// "TK_..." to the current language.
QString facePanelText(const char *key);

// The face-panel terminals' tabs of the channel tab host; the push
// subscription, capture, terminal and unlocking tabs copy themselves.
void registerFacePanelTabs(DevConfigTabs &tabs);

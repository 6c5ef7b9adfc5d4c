#pragma once

// The disk view of the recorder page: one tile per disk in a strip with
// previous and next buttons, the chosen disk's name, status, used space
// and expiration, and Format. The first normal disk is chosen on a load.
//
// Requests go through ClientRequest: showDisks reads the report, choosing
// a disk reads its parameters (the expiration shown is the disk's own,
// ST_MSGDiskParam::expirationDays; a value not listed is added), Apply
// writes that record back with the chosen expiration, Format asks first and
// then follows the format to its end (the disk's report every second).
// A newer load drops the answers of an older one; Apply without a disk, or
// before the disk's parameters were read, sends nothing and says why.

#include "clientlib/widgets/basewidget.h"
#include "dm/recorderparamrecords.h"

#include <map>
#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;
class ZNMessageDialog;

class NewNvrStorageConfigWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit NewNvrStorageConfigWidget(QWidget *parent = nullptr);
    ~NewNvrStorageConfigWidget() override;

    void showDisks(int deviceId);
    // Sends the chosen disk's parameters; false when nothing was sent, with
    // the reason in refusal(). The answer comes as applied().
    bool applyDiskParam(int deviceId);
    QString refusal() const { return m_refusal; }

    int currentDiskNo() const;
    // The parameters read for the chosen disk (null until read).
    const ST_MSGDiskParam *currentDiskParam() const;
    ZNMessageDialog *formatDialog() const { return m_dialog; }
    QListWidget *strip() const { return m_list; }

    void retranslateUi() override;

Q_SIGNALS:
    void disksLoaded(bool ok, const QString &text);
    void diskParamLoaded(bool ok);
    void applied(bool ok, const QString &text);
    void formatAnswered(bool ok, const QString &text);
    // A format this view started is over: the disk's tile and figures show
    // what the recorder reports now.
    void formatEnded(int diskNo);

public Q_SLOTS:
    void listWidgetClicked(QListWidgetItem *item);
    void currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_pushButtonNvrLast_clicked();
    void on_pushButtonNext_clicked();
    void on_pushButtonFormat_clicked();
    void slotConfirmFormat();

protected:
    void initForm() override;

private:
    void buildForm();
    void fillExpirationBox();
    void showCurrentDisk();
    void readDiskParam(int diskNo);
    void showExpiration(int days);
    // Asks for the formatting disk's report until its format is over.
    void followFormat();
    void stopFollowingFormat();
    template<class Req>
    void fillTarget(Req &request, int deviceId) const;

    QListWidget *m_list = nullptr;
    QPushButton *m_last = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_format = nullptr;
    QLabel *m_diskName = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_statusValue = nullptr;
    QLabel *m_sn = nullptr;
    QLabel *m_snValue = nullptr;
    QLabel *m_used = nullptr;
    QLabel *m_usedValue = nullptr;
    QLabel *m_expirationLabel = nullptr;
    QComboBox *m_expiration = nullptr;
    ZNMessageDialog *m_dialog = nullptr;

    int m_deviceId = -1;
    std::map<int, ST_MSGDiskReport> m_disks;
    std::unique_ptr<ST_MSGDiskParam> m_param;
    QString m_refusal;
    quint64 m_reportTicket = 0;
    quint64 m_paramTicket = 0;
    quint64 m_writeTicket = 0;
    QTimer *m_followFormat = nullptr;
    int m_formatting = -1;
    quint64 m_followTicket = 0;
};

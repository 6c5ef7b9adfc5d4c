#pragma once

// Real-time plate recognition (page 25): live video of the operator's
// cameras in the saved window layout and, below it, the plates the platform
// reads and compares with its plate libraries while the page is in front,
// at most 50 rows, the newest on top; the plate read last in the detail
// pane. From a row the operator adds a plate in no library to one, or looks
// at the library record of a plate in one.
//
// A plate's picture comes from its analysis server through the transfer
// thread; the row is added when it has come (or failed: a placeholder).
// While the pointer is over the list, new rows wait and the list holds
// still, so that the row under the pointer (and its button) stays the one
// the operator aims at; they come in when the pointer leaves.

#include "clientlib/widgets/basewidget.h"
#include "plate/platerowbuttons.h"
#include "message/alarmmessages.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QRect>

#include <memory>

class AddLicensePlateInfo;
class DeviceWidget;

class FormVideoPlayer;
class LicensePlateDetails;
class PointerHold;
class ZNTableView;
struct PlateRecognition;

class LicensePlateRecognition : public BaseWidget
{
    Q_OBJECT
public:
    explicit LicensePlateRecognition(QWidget *parent = nullptr);
    ~LicensePlateRecognition() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void releaseResource() override;
    QString getCurLayoutMode() const override;
    QVector<QPair<int, int>> getCurrLayoutList() const override;

    // The most rows the list keeps.
    static constexpr int kMaxRows = 50;
    // The placeholder of a picture that did not come.
    static QString placeholderPicture();

    ZNTableView *table() const;
    LicensePlateDetails *details() const;
    FormVideoPlayer *player() const;
    DeviceWidget *deviceWidget() const;
    AddLicensePlateInfo *addDialog() const;
    AddLicensePlateInfo *viewDialog() const;
    int pendingDownloads() const;

public Q_SLOTS:
    void slot_changeStream(const int &streamId, const int &channelId);
    void slot_startPlay(const QVector<int> &channelIds);
    void slot_doubleClickedPlay(const int &channelId);
    void slot_FullScreenHandle(bool fullscreen);
    void slot_CompareNotifyReceived(const TelvarCompareNotifyMessageList &compareNotifys);
    void slotOperatorButtonClicked(ZNOperatorType type, const QString &userData);
    void on_pushButtonHideSideBar_clicked();

Q_SIGNALS:
    void changeStream(const int &streamId, const int &channelId, const bool &fromUser);
    void startPlay(const QVector<int> &channelIds, const bool &fromUser);
    void stopPlay(const QVector<int> &channelIds);
    void doubleClickedPlay(const int &channelId, const bool &fromUser);
    void fullScreen();
    void clickDevConfig(const int &id, ParamMap params);
    // A row was added, or waits while the pointer is over the list (with
    // the rows the list shows now).
    void rowAdded(int rows);

private:
    class Form;
    void restoreLayout();
    void queue(const PlateRecognition &record);
    void pictureEnded(const PlateRecognition &record, bool ok);
    void addRow(const PlateRecognition &record);
    void showHeldRows();
    static void setLibraryTexts(ZNTableRow &row, bool matched, const QString &library, const QString &begin,
                                const QString &end);
    static void relabelRow(ZNTableRow &row);
    void relabelRows();
    void readLibraries();

    std::unique_ptr<Form> ui;
    QRect m_savedGeometry;
    QString m_cameraName;
    QPointer<AddLicensePlateInfo> m_addDialog;
    QPointer<AddLicensePlateInfo> m_viewDialog;
    bool m_sideBarHidden = false;

    // Rows that came while the pointer was over the list, oldest first.
    QVector<ZNTableRow> m_heldRows;
    std::unique_ptr<PointerHold> m_hold;

    QHash<int, QString> m_libraryNames;
    quint64 m_libraryTicket = 0;
};

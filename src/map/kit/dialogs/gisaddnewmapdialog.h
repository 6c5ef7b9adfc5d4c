#pragma once

// Which map to add: a picture map (a name and a picture) or, while there is
// no map at all, the GIS map, online or from an offline tile package that
// the dialog unpacks into the tile cache on a worker thread (Confirm stays
// off until the unpack answers; only zip packages are read). It adds
// nothing itself: the owner is told what was chosen.

#include "clientlib/widgets/zndialog.h"

class DevProgressDialog;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QThread;
class ZipAndUnzip;

class GisAddNewMapDialog : public ZNDialog
{
    Q_OBJECT
public:
    static constexpr int kPictureHeight = 280;
    static constexpr int kGisHeight = 350;
    static constexpr int kOfflineHeight = 430;

    explicit GisAddNewMapDialog(QWidget *parent = nullptr);
    ~GisAddNewMapDialog() override;

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override;
    // Resets and shows the dialog; allowGis offers the GIS map.
    void showDialog(bool allowGis);
    // Where an offline package is unpacked: the online source's tile folder.
    static QString offlineTarget();
    bool isUnpacking() const { return m_unpacking; }

Q_SIGNALS:
    void signalMapSelectFinished(QString mapName, QString mapPath);
    void gisMapModeSelected();

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &message) override;

private:
    void confirm();
    void selectPicture();
    void selectPackage();
    void applyGisMode(bool gis);
    void applyOffline(bool offline);
    void startUnpack(const QString &package);
    void unzipFinished(bool ok);
    int dataOf(QComboBox *box) const;

    int m_height = kPictureHeight;
    bool m_allowGis = false;
    bool m_unpacking = false;
    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_mapTypeLabel = nullptr;
    QComboBox *m_mapType = nullptr;
    QLabel *m_dataTypeLabel = nullptr;
    QComboBox *m_dataType = nullptr;
    QLabel *m_loadTypeLabel = nullptr;
    QComboBox *m_loadType = nullptr;
    QLabel *m_offlineLabel = nullptr;
    QLineEdit *m_offlinePath = nullptr;
    QPushButton *m_selectOffline = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_pathLabel = nullptr;
    QLineEdit *m_path = nullptr;
    QPushButton *m_selectPicture = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
    QThread *m_thread = nullptr;
    ZipAndUnzip *m_zip = nullptr;
    DevProgressDialog *m_progress = nullptr;
};

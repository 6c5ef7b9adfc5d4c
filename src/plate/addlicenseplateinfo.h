#pragma once

// The plate record editor: adds one licence plate to a plate library, edits
// one (a change of library moves it in the same change) or shows one
// read-only. Opened by the plate pages (recognition, plate search, plate
// libraries) and by the person and vehicle search. The libraries and every
// write go through ClientRequest; the dialog keeps its input and shows the
// server's refusal when a write fails.

#include "clientlib/widgets/zndialog.h"
#include "dm/airecords.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>

#include <memory>

class CalendarPluginPopup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ZNComboBoxWithTree;
class ZNTreeView;

class AddLicensePlateInfo : public ZNDialog
{
    Q_OBJECT
public:
    // flags: 2 view only, 4 no Save, 8 no Cancel (14: a read-only view).
    AddLicensePlateInfo(QWidget *parent = nullptr, int flags = 0, bool customTimeVisible = false);
    ~AddLicensePlateInfo() override;

    void initForm() override;
    void retranslateUi() override;

    // mode below 1 adds, 1 or more edits; the other two are not used.
    void showDialog(int mode, int unused = -1, const QString &unusedCode = QString());
    int mode() const { return m_mode; }
    // The library to preselect (0: the first); refills the libraries.
    void setCurrentLibId(int libraryId);
    // The library the tree has current; 0 when there is none.
    int getCurrentLibId() const;
    void setLicensePlateInfo(TelvarArchive record);
    void setLibName(const QString &name);
    void setTitle(const QString &title);
    // Whether the libraries of the last refill have arrived.
    bool librariesLoaded() const { return m_loaded; }

    // The record the form holds now (for the library given); false with the
    // text key of what is wrong.
    bool recordFromForm(TelvarArchive &record, QString &problem) const;
    // Both "1970-01-01 00:00:00", both "0000-01-01 00:00:00" or both empty.
    static bool isPermanent(const std::string &begin, const std::string &end);

    void shortcutEnter() override;
    void shortcutClose() override;

public Q_SLOTS:
    void on_savePushButton_clicked();
    void on_saveNewPushButton_clicked();
    void on_cancelPushButton_clicked();
    void slot_ValidTimeIndexChanged(int index);
    void slot_ShowZNCalendarWidget(bool checked);
    void slot_CalendarChanged(const QDateTime &begin, const QDateTime &end);
    void setButtonEnable(bool enabled);

Q_SIGNALS:
    void signalAddLicensePlateInfo();
    void signalModifyLicensePlateInfo();
    void signal_closeDlg();
    // The libraries arrived (or could not be read) after a refill.
    void librariesRefilled();
    // A save was answered: ok, or the refusal shown.
    void saveAnswered(bool ok);

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void initComboBox();
    void presetCustomWindow();
    void saveLicensePlateInfo();
    void resetInput();
    void answered(bool ok, int logType, const QString &logText, const QString &failKey, const QString &error);

    struct Form;
    std::unique_ptr<Form> ui;
    int m_flags;
    int m_mode = -1;
    bool m_closeAfterSave = true;
    // The box's drop-down, which the box owns.
    QPointer<ZNTreeView> m_tree;
    CalendarPluginPopup *m_calendar = nullptr;
    int m_currentLibId = 0;
    int m_archiveId = -1;
    bool m_customTimeVisible;
    QString m_oldLibName;
    bool m_loaded = false;
    bool m_saving = false;
    quint64 m_libTicket = 0;
};

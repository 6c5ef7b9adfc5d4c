#pragma once

// Edits one permission group: name, open-door time period, openings,
// validity, holiday ban, the doors no other group holds and the persons of
// the platform's person libraries (a library whole or person by person).
// Save stores the group by itself; Upload hands the form's record to the
// page, which saves it with its upload. Everything it reads comes through
// ClientRequest and the session's caches; the form fills once the group,
// the person tree and the periods are all in.

#include "clientlib/widgets/zndialog.h"
#include "dm/accessgrouprecords.h"

#include <QtCore/QMetaType>

#include <vector>

class PlatformPersonTree;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ZNTreeView;

Q_DECLARE_METATYPE(ST_MSGACGroupInfo)

class AccessControlGroupPermissionManagementDialog : public ZNDialog
{
    Q_OBJECT
public:
    // The person tree fits its names column to the rows in view and this
    // many more, not to every person of every library (measuring 10,000
    // names was a third of a build); a longer name further down may be cut.
    static constexpr int kNameFitRows = 100;

    explicit AccessControlGroupPermissionManagementDialog(QWidget *parent = nullptr);
    ~AccessControlGroupPermissionManagementDialog() override;

    // -1 (or below 0) opens an empty form for a new group, else loads that group.
    void openGroup(int groupId);

    int groupId() const { return m_groupId; }
    // True while the group, the trees or the periods are still coming.
    bool isLoading() const { return m_pending > 0; }
    // The record the form shows now.
    ST_MSGACGroupInfo collectGroupInfo() const;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override {}
    void shortcutClose() override { close(); }

Q_SIGNALS:
    // Upload: the form's record, for the page to save with its upload.
    void sig_uploadPermission(ST_MSGACGroupInfo groupInfo);
    // After a save of the dialog's own.
    void sig_savePermission();
    // The form holds what openGroup asked for.
    void loaded();

private:
    void on_pushButtonSave_clicked();
    void on_pushButtonUploadPermissions_clicked();
    void initDevTree();
    void initPeriods();
    void resetForm();
    void loadGroupInfo(const ST_MSGACGroupInfo &info);
    void applyPersons();
    void stepDone();
    void countDoors();
    void countPersons();
    void showRefusal(const QString &key);
    // The form's group into info when refusalOf and the period choice let
    // it go; else the first refusal shown, and false (also while loading).
    bool takeSendable(QString (*refusalOf)(const ST_MSGACGroupInfo &), ST_MSGACGroupInfo &info);

    int m_groupId = -1;
    // What openGroup still waits for; answers of an older opening carry an
    // older generation and are dropped.
    int m_pending = 0;
    int m_generation = 0;
    bool m_loadFailed = false;
    ST_MSGACGroupInfo m_loadedInfo;
    bool m_hasLoaded = false;

    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_periodLabel = nullptr;
    QComboBox *m_period = nullptr;
    QLabel *m_validLabel = nullptr;
    QDateTimeEdit *m_valid = nullptr;
    QLabel *m_timesLabel = nullptr;
    QComboBox *m_times = nullptr;
    QCheckBox *m_ban = nullptr;
    QLabel *m_doorLabel = nullptr;
    QLabel *m_doorSelect = nullptr;
    QLabel *m_doorCount = nullptr;
    ZNTreeView *m_doorTree = nullptr;
    QLabel *m_personLabel = nullptr;
    QLabel *m_personSelect = nullptr;
    QLabel *m_personCount = nullptr;
    PlatformPersonTree *m_personTree = nullptr;
    QFrame *m_line2 = nullptr;
    QCheckBox *m_lower = nullptr;
    QLabel *m_tips = nullptr;
    QPushButton *m_upload = nullptr;
    QPushButton *m_save = nullptr;
};

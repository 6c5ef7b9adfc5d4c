#pragma once

// The stranger library's drop-down filter: the devices that saw a stranger,
// a minimum of occurrences and a snapshot time range. OK hands the page one
// condition; removing a chip on the page resets the matching part here
// through the setters.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/treenode.h"

#include <QtCore/QVector>

#include <string>
#include <vector>

class SearchPeriod;
class QComboBox;
class QDateTime;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class ZNCheckboxComboBox;

// A stranger list's condition: the chosen devices' channels, the minimum of
// occurrences (0 none), the snapshot times ("yyyy-MM-dd hh:mm:ss", both
// empty for any time) and the device text (the translated "TK_SelectAll"
// for every device, "TK_UNSelectAll" for none, else the first channel's uid).
struct TempLibFilterParam
{
    std::vector<std::string> channelUids;
    int occurs = 0;
    QString startTime;
    QString endTime;
    QString deviceText;
};
Q_DECLARE_METATYPE(TempLibFilterParam)

class TempLibFilterDlg : public BaseWidget
{
    Q_OBJECT
public:
    explicit TempLibFilterDlg(QWidget *parent = nullptr);

    void initForm() override;
    void doAfterWidgetShow() override;
    void retranslateUi() override;
    void shortcutEnter() override { on_pushButtonOk_clicked(); }
    void shortcutClose() override { on_pushButtonCancel_clicked(); }

    QVector<NODE> getAllDevices() const { return m_allDevices; }
    void setSelectedDevices(const QVector<NODE> &devices);
    void setSavedDevices(const QVector<NODE> &devices) { m_savedDevices = devices; }
    void setOccurs(int occurs);
    void setSavedOccurs(int occurs) { m_savedOccurs = QString::number(occurs); }
    void setTimeTypeIndex(int index);
    void setSavedTimeType(int type) { m_savedTimeType = type; }
    int savedTimeType() const { return m_savedTimeType; }

Q_SIGNALS:
    void startFilterSearch(TempLibFilterParam param);

public Q_SLOTS:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonReset_clicked();
    void slotTimeTypeChanged(int index);

private:
    void formDefaults();
    void showInitialisation();
    QVector<NODE> checkedEntries() const;

    QLabel *m_labelDev;
    ZNCheckboxComboBox *m_devices;
    QLabel *m_labelOccurs;
    QLineEdit *m_occurs;
    QLabel *m_labelTime;
    QComboBox *m_time;
    QDateTimeEdit *m_start;
    // The period of the two edits.
    SearchPeriod *m_period = nullptr;
    QDateTimeEdit *m_end;
    QPushButton *m_reset;
    QPushButton *m_ok;
    QPushButton *m_cancel;

    int m_deviceCount = 0;
    QVector<NODE> m_savedDevices;
    QString m_savedOccurs = QStringLiteral("0");
    int m_savedTimeType = -99999;
    QVector<NODE> m_allDevices;
};

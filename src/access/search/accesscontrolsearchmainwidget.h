#pragma once

// Page 53, the access record search: a time range (at most one calendar
// month: moving one end further moves the other), the doors ticked in a
// device tree of the access devices, all persons or those ticked in the
// person tree, a card number of 1 to 9 digits, and the kind of result: the
// record detail or the daily summary per door, a page at a time. Requests go
// through ClientRequest; a page asked after another drops the older answer.
// The period, page bar and loading cover are the search shell's
// (common/search/).

#include "clientlib/widgets/basewidget.h"

class PlatformPersonTree;
class QComboBox;
class QDateTime;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class SearchPageShell;
class TelvarDevice;
class ZNLoaddingWidget;
class ZNPageToolView;
class ZNTableView;
class ZNTreeView;
enum TelvarOperatorType : int;

class AccessControlSearchMainWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit AccessControlSearchMainWidget(QWidget *parent = nullptr);
    ~AccessControlSearchMainWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    // What the tests drive and read.
    QDateTimeEdit *startEdit() const { return m_start; }
    QDateTimeEdit *endEdit() const { return m_end; }
    ZNTreeView *tree() const { return m_tree; }
    PlatformPersonTree *personTree() const { return m_persons; }
    QLineEdit *cardEdit() const { return m_card; }
    QComboBox *personTypeBox() const { return m_personType; }
    QComboBox *searchTypeBox() const { return m_searchType; }
    QPushButton *queryButton() const { return m_query; }
    ZNTableView *table() const { return m_table; }
    ZNPageToolView *pageTool() const { return m_pages; }
    int treeRebuilds() const { return m_treeRebuilds; }

Q_SIGNALS:
    // A page was answered (code 0) or refused; 1 when nothing was sent.
    void pageLoaded(int code);

public Q_SLOTS:
    void on_pushButtonReset_clicked();
    void slotGoToPage(int pageNum, int pageSize);
    void on_pushButtonQuery_clicked();
    void slotDeviceInfoChanged(const TelvarDevice &device, TelvarOperatorType operatorType);
    void slotRefreshDevTree();
    void slotPersonTypeChanged(int index);

private:
    void buildForm();
    void initDevTree();
    void retranslateComboBoxes();
    void stopAt(const char *key);
    std::vector<std::string> checkedDoors() const;

    SearchPageShell *m_shell = nullptr;
    bool m_firstShowPending = true;
    QTimer *m_treeTimer = nullptr;
    int m_treeRebuilds = 0;

    QLabel *m_timeLabel = nullptr;
    QDateTimeEdit *m_start = nullptr;
    QDateTimeEdit *m_end = nullptr;
    QLabel *m_deviceLabel = nullptr;
    ZNTreeView *m_tree = nullptr;
    QWidget *m_personBlock = nullptr;
    QLabel *m_personLabel = nullptr;
    PlatformPersonTree *m_persons = nullptr;
    QLabel *m_cardLabel = nullptr;
    QLineEdit *m_card = nullptr;
    QLabel *m_personTypeLabel = nullptr;
    QComboBox *m_personType = nullptr;
    QLabel *m_searchTypeLabel = nullptr;
    QComboBox *m_searchType = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_query = nullptr;
    QLabel *m_resultTitle = nullptr;
    ZNTableView *m_table = nullptr;
    ZNPageToolView *m_pages = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;
};

#pragma once

// The person-flow statistics page's form, built in code: the guest flow tab
// (method, date, type, the channel, channels or area, the reset and search
// buttons; the export, the bar, line and table views) and the area stay tab
// (content, method, date, the month's daily time range, the area; the
// export, the line and table views). The widgets are the host's children,
// named as the page's tests find them.

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTimeEdit;
class QWidget;
class ZNComboBoxWithTree;
class ZNTableView;
class ZNTreeView;

struct AreaPeopleStatisticsForm
{
    // Lays both tabs out on host once.
    void build(QWidget *host);
    // The fixed captions in the language now in use.
    void retranslate();

    QTabWidget *tabWidget = nullptr;
    QWidget *tabTraffic = nullptr;
    QWidget *tabArea = nullptr;
    QLabel *labelTrafficStatisticalMethods = nullptr;
    QComboBox *comboBoxTrafficStatisticalMethods = nullptr;
    QLabel *labelTrafficDateTime = nullptr;
    QDateEdit *dateEditTraffic = nullptr;
    QLabel *labelTrafficStatisticalType = nullptr;
    QComboBox *comboBoxTrafficStatisticalType = nullptr;
    QLabel *labelTrafficDev = nullptr;
    ZNComboBoxWithTree *comboBoxTrafficDev = nullptr;
    ZNTreeView *treeViewTrafficDevs = nullptr;
    QComboBox *comboBoxTrafficArea = nullptr;
    QPushButton *pushButtonTrafficReset = nullptr;
    QPushButton *pushButtonTrafficSearch = nullptr;
    QPushButton *pushButtonTrafficExport = nullptr;
    QPushButton *pushButtonTrafficBar = nullptr;
    QPushButton *pushButtonTrafficLine = nullptr;
    QPushButton *pushButtonTrafficTable = nullptr;
    QStackedWidget *stackedWidgetTraffic = nullptr;
    QWidget *widgetTrafficBar = nullptr;
    QWidget *widgetTrafficLine = nullptr;
    ZNTableView *widgetTrafficTable = nullptr;
    QFrame *line = nullptr;

    QLabel *labelAreaStatisticalContent = nullptr;
    QComboBox *comboBoxAreaStatisticalContent = nullptr;
    QLabel *labelAreaStatisticalMethods = nullptr;
    QComboBox *comboBoxAreaStatisticalMethods = nullptr;
    QLabel *labelAreaDateTime = nullptr;
    QDateEdit *dateEditArea = nullptr;
    QLabel *labelAreaTimeQuantum = nullptr;
    QTimeEdit *timeEditTimeQuantumStart = nullptr;
    QLabel *label = nullptr;
    QTimeEdit *timeEditTimeQuantumEnd = nullptr;
    QLabel *labelArea = nullptr;
    QComboBox *comboBoxArea = nullptr;
    QPushButton *pushButtonAreaReset = nullptr;
    QPushButton *pushButtonAreaSearch = nullptr;
    QPushButton *pushButtonAreaExport = nullptr;
    QPushButton *pushButtonAreaLine = nullptr;
    QPushButton *pushButtonAreaTable = nullptr;
    QStackedWidget *stackedWidgetArea = nullptr;
    QWidget *widgetAreaLine = nullptr;
    ZNTableView *widgetAreaTable = nullptr;
    QFrame *line_2 = nullptr;

private:
    QWidget *buildTrafficTab();
    QWidget *buildAreaTab();
};

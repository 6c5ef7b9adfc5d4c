#pragma once

// The strangers page's widgets, built in code, by the object names the
// style sheets and tests know: the title row with the collecting switch,
// the commands (batch enrolment, settings, delete, filter, refresh by hand
// or every 60 s, list or card mode), the table and the card view on one
// stack, the page bar and the loading cover.

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QWidget;
class ZNFlowView;
class ZNLoaddingWidget;
class ZNPageToolView;
class ZNSwitchControl;
class ZNTableView;

class TempLibPageForm
{
public:
    QLabel *title = nullptr;
    QLabel *enableLabel = nullptr;
    ZNSwitchControl *enableSwitch = nullptr;
    QPushButton *batch = nullptr;
    QPushButton *settings = nullptr;
    QPushButton *remove = nullptr;
    QPushButton *filter = nullptr;
    QPushButton *manual = nullptr;
    QCheckBox *autoRefresh = nullptr;
    QLabel *countDown = nullptr;
    QPushButton *listButton = nullptr;
    QPushButton *cardButton = nullptr;
    QStackedWidget *stack = nullptr;
    ZNTableView *table = nullptr;
    ZNFlowView *cards = nullptr;
    QScrollArea *cardScroll = nullptr;
    ZNPageToolView *pager = nullptr;
    ZNLoaddingWidget *loading = nullptr;

    // Lays the widgets out on page.
    void build(QWidget *page);
    // The texts of the language chosen, the table's columns too; the
    // switch's caption follows its state.
    void retranslate();
};

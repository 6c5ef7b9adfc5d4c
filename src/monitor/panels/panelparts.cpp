/*
 * Shared building blocks for the chart panels: title row, chart area, chart and axis styling, the
 * bar tip, the drop-down's opening and closing, and the arithmetic on counts. The functions keep
 * no state of their own; labels that must outlive a call are handed back through the caller's
 * pointer or the return value. showValues, maximum and countRange work on the same value lists, so
 * bars and axis agree.
 */
#include "monitor/panels/panelparts.h"
#include "common/sunkenline.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/optionallabel.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QValueAxis>
#include <QtCore/QEvent>
#include <QtGui/QCursor>
#include <QtGui/QPen>
#include <QtWidgets/QGraphicsLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace panelparts {

// Sets title to the new label, which belongs to panel. The row itself has no parent until the
// caller adds it to a layout; the expanding spacer keeps the title at the left.
QHBoxLayout *titleRow(QWidget *panel, QLabel *&title, int indent)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    title = new QLabel(panel);
    title->setObjectName(QStringLiteral("labelTitle"));
    if (indent > 0)
        title->setIndent(indent);
    row->addWidget(title);
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

void addLine(QWidget *panel, QBoxLayout *layout)
{
    layout->addWidget(sunkenLine(panel, "line"));
}

QWidget *chartArea(QWidget *panel, QVBoxLayout *root, const char *layoutName)
{
    auto *area = new QWidget(panel);
    area->setObjectName(QStringLiteral("widgetChart"));
    auto *column = new QVBoxLayout(area);
    column->setObjectName(QLatin1String(layoutName));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the chart the height that rows without stretch leave over.
    root->addWidget(area, 1);
    return area;
}

void styleChart(QtCharts::QChart *chart, Qt::Alignment legendSide)
{
    chart->setAnimationOptions(QtCharts::QChart::SeriesAnimations);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setBackgroundRoundness(0);
    chart->setBackgroundVisible(false);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(legendSide);
    chart->legend()->setLabelColor(Qt::lightGray);
}

void styleAxes(QtCharts::QValueAxis *counts, QtCharts::QBarCategoryAxis *categories)
{
    counts->setGridLineVisible(true);
    counts->setGridLinePen(QPen(Qt::DashLine));
    counts->setLineVisible(false);
    counts->setLabelFormat(QStringLiteral("%d"));
    counts->setLabelsColor(Qt::gray);
    categories->setGridLineVisible(false);
    categories->setLabelsColor(Qt::gray);
}

// The tip is made on the first call, kept in the caller's pointer and owned by panel. A null set
// leaves it as it is.
void showBarTip(QWidget *panel, QLabel *&tip, const char *tipName, bool hovered, int index,
                QtCharts::QBarSet *set)
{
    if (!tip) {
        tip = new QLabel(panel);
        tip->setObjectName(QLatin1String(tipName));
        const QColor c = QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$background_charttips"));
        const quint32 argb = quint32(c.alpha()) << 24 | quint32(c.red()) << 16 | quint32(c.green()) << 8 | quint32(c.blue());
        tip->setStyleSheet(QStringLiteral("background-color:#%1; border: 0px;").arg(QString::number(argb, 16)));
        tip->hide();
    }
    if (!set)
        return;
    // The index is checked against the set's present size because showValues may have emptied or
    // refilled it.
    if (hovered && index >= 0 && index < set->count()) {
        tip->setText(QStringLiteral("%1").arg(set->at(index), 0, 'g', -1));
        tip->adjustSize();
        tip->move(panel->mapFromGlobal(QCursor::pos()) + QPoint(10, -10));
        tip->show();
        tip->raise();
    } else {
        tip->hide();
    }
}

QLabel *centred(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Opening gives the list the focus, so that losing it later can close the list. A request to close
// while the list still has the focus is turned down: the label goes back to clicked and the list
// stays open.
void toggleDropDown(QWidget *list, OptionalLabel *label, bool open)
{
    if (open) {
        list->show();
        list->raise();
        list->setFocus();
    } else if (list->hasFocus()) {
        label->setClickedState(true);
    } else {
        list->hide();
    }
}

// Meant to be called from the owner's event filter; true means the event was the list's loss of
// focus and has been dealt with.
bool closeDropDownOnFocusOut(QWidget *list, OptionalLabel *label, QObject *watched, QEvent *event)
{
    if (watched != list || event->type() != QEvent::FocusOut)
        return false;
    list->hide();
    label->setClickedState(false);
    return true;
}

QtCharts::QBarSet *barSet(QObject *parent, const char *key)
{
    auto *set = new QtCharts::QBarSet(AppLanguageTr::translate(key), parent);
    set->setBorderColor(Qt::transparent);
    return set;
}

// When the counts add up to 0 the set is left empty instead of holding zeros, so its count() can
// be 0.
void showValues(QtCharts::QBarSet *set, const QVector<double> &values)
{
    set->remove(0, set->count());
    if (total(values) > 0)
        set->append(values.toList());
}

// Never returns less than start, and returns start for an empty list; passing one list's maximum
// as start gives the maximum of two lists.
long long maximum(const QVector<double> &values, long long start)
{
    long long most = start;
    for (double v : values)
        most = std::max(most, (long long)v);
    return most;
}

long long total(const QVector<double> &values)
{
    long long sum = 0;
    // The sum is cut to a whole number after each value: 2.7 and 1.5 give 2, then 3.
    for (double v : values)
        sum = (long long)(double(sum) + v);
    return sum;
}

void countRange(QtCharts::QValueAxis *axis, long long most)
{
    most = std::max(most, 1LL);
    // The smallest step of 1, 2 or 5 times a power of ten that reaches most
    // in four steps or fewer.
    long long step = 1;
    // For most = 45, steps 1, 2 and 5 reach at most 20 and step 10 reaches 40, so step 20 is
    // taken. That makes 3 steps, a range of 0 to 60 and 4 ticks, one more than the steps because 0
    // has its own. Whole steps suit the "%d" labels set in styleAxes.
    for (long long power = 1; step * 4 < most; power *= 10) {
        for (const long long m : {1LL, 2LL, 5LL}) {
            step = m * power;
            if (step * 4 >= most)
                break;
        }
    }
    const long long steps = (most + step - 1) / step;
    axis->setRange(0, double(steps * step));
    axis->setTickCount(int(steps) + 1);
}

} // namespace panelparts

#pragma once

// What the monitoring panels share while they build their forms in code:
// the title row with the sunken line under it, the centred value labels,
// the chart's area, look and hover tip, and the sum their charts show.

#include <QtCore/QVector>

class QBoxLayout;
class QHBoxLayout;
class OptionalLabel;
class QEvent;
namespace QtCharts {
class QBarCategoryAxis;
class QBarSet;
class QChart;
class QValueAxis;
}
class QLabel;
class QObject;
class QVBoxLayout;
class QWidget;

#include <QtCore/Qt>

namespace panelparts {

// The panel's title ("labelTitle", indented by indent unless 0) in a row
// ("horizontalLayout") with a stretch after it; a panel adds its selector
// to the row's end.
QHBoxLayout *titleRow(QWidget *panel, QLabel *&title, int indent = 15);
// The sunken line ("line") under the title row.
void addLine(QWidget *panel, QBoxLayout *layout);
// The area the panel's chart views go in ("widgetChart", its column named
// layoutName), stretched to what root leaves.
QWidget *chartArea(QWidget *panel, QVBoxLayout *root, const char *layoutName);
// A chart drawn on the panel's own background, edge to edge, its legend on
// legendSide.
void styleChart(QtCharts::QChart *chart, Qt::Alignment legendSide);
// Grey labels, dashed count lines across, no line along the categories.
void styleAxes(QtCharts::QValueAxis *counts, QtCharts::QBarCategoryAxis *categories);
// The hovered bar's value by the pointer, in the tip (made on the first
// hover, named tipName) while the bar is hovered.
void showBarTip(QWidget *panel, QLabel *&tip, const char *tipName, bool hovered, int index,
                QtCharts::QBarSet *set);
// A centred label named name.
QLabel *centred(QWidget *parent, const char *name);
// A drop-down list under its label: shown and focused when the label opens;
// a click on the label while the list has the focus keeps both open.
void toggleDropDown(QWidget *list, OptionalLabel *label, bool open);
// Hides the list when it loses the focus, the label closed with it; true
// when event was that.
bool closeDropDownOnFocusOut(QWidget *list, OptionalLabel *label, QObject *watched, QEvent *event);
// A chart's bar set captioned by the text of key, with no border.
QtCharts::QBarSet *barSet(QObject *parent, const char *key);
// The set shows values, or no bar while they add up to nothing.
void showValues(QtCharts::QBarSet *set, const QVector<double> &values);
// The largest of values and start, each truncated, as the counts are whole.
long long maximum(const QVector<double> &values, long long start = 0);
// The sum of a chart's values, counted as the charts count it.
long long total(const QVector<double> &values);
// A count axis from 0 to at least most, its ticks (five at most) on whole
// numbers, so that each of its whole-number labels reads once: 0 to 2 reads
// 0, 1, 2, never 0, 0, 1, 2.
void countRange(QtCharts::QValueAxis *axis, long long most);

} // namespace panelparts

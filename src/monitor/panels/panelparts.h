#pragma once

// What the monitoring panels share while they build their forms in code:
// the title row with the sunken line under it, the centred value labels,
// and the sum their charts show.

#include <QtCore/QVector>

class QBoxLayout;
class QHBoxLayout;
class OptionalLabel;
class QEvent;
namespace QtCharts {
class QBarSet;
class QValueAxis;
}
class QLabel;
class QObject;
class QVBoxLayout;
class QWidget;

namespace panelparts {

// The panel's title ("labelTitle", indented by indent unless 0) in a row
// ("horizontalLayout") with a stretch after it; a panel adds its selector
// to the row's end.
QHBoxLayout *titleRow(QWidget *panel, QLabel *&title, int indent = 15);
// The sunken line ("line") under the title row.
void addLine(QWidget *panel, QBoxLayout *layout);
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
// The sum of a chart's values, counted as the charts count it.
long long total(const QVector<double> &values);
// A count axis from 0 to at least most, its ticks (five at most) on whole
// numbers, so that each of its whole-number labels reads once: 0 to 2 reads
// 0, 1, 2, never 0, 0, 1, 2.
void countRange(QtCharts::QValueAxis *axis, long long most);

} // namespace panelparts

#include "monitor/panels/panelparts.h"
#include "common/sunkenline.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/optionallabel.h"

#include <QtCharts/QBarSet>
#include <QtCharts/QValueAxis>
#include <QtCore/QEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>

#include <algorithm>

namespace panelparts {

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

QLabel *centred(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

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

void showValues(QtCharts::QBarSet *set, const QVector<double> &values)
{
    set->remove(0, set->count());
    if (total(values) > 0)
        set->append(values.toList());
}

long long total(const QVector<double> &values)
{
    long long sum = 0;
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

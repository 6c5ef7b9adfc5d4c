#pragma once

// The show colours of time rules: the palette an index 1 to 7 picks from,
// a swatch with a rule's name, and the drop-down legend of the swatches an
// owner has no room for.

#include "clientlib/widgets/zndialog.h"

#include <QtGui/QColor>
#include <QtGui/QPixmap>

#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class TelvarAttendanceTime;

namespace Ui {
class ShiftColorItemWidget;
class ShitfColorListWidget;
}

// A stored name as shown: a translation key ("TK_...") translated, any
// other name as it is.
QString attendanceShownName(const std::string &name);

// The name of a time rule or a shift: not empty, no special characters, at
// most 20 characters; false with the reason in errorText.
bool attendanceNameValid(const QString &name, QString &errorText);

// The colour of a show-colour index; an invalid colour outside 1 to 7.
QColor getAttendanceShowColor(int index);

// A 14 x 14 square of colour, as the colour choices and the legend show it.
QPixmap attendanceColorSwatch(const QColor &color);

// A 10 x 10 dot of the rule's colour and its name, elided on the right when
// it does not fit.
class ShiftColorItemWidget : public QWidget
{
public:
    explicit ShiftColorItemWidget(QWidget *parent = nullptr);
    ~ShiftColorItemWidget() override;

    // An index outside 1 to 7 shows a black dot.
    void setColor(int showColor);
    void setName(const QString &name);

private:
    std::unique_ptr<Ui::ShiftColorItemWidget> ui;
};

// A read-only legend of colours and names, filled by its owner, that closes
// when it loses the focus or its window is deactivated.
class ShitfColorListWidget : public ZNDialog
{
public:
    explicit ShitfColorListWidget(QWidget *parent = nullptr);
    ~ShitfColorListWidget() override;

    void initForm() override;
    void addColorItem(int showColor, const QString &name);
    void clearColorItems();
    int colorItemCount() const { return int(m_items.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::ShitfColorListWidget> ui;
    std::vector<ShiftColorItemWidget *> m_items;
};

// The colour legend of the time rules above a shift or a person's calendar:
// the first three rules as swatches in a row, the others in a drop-down list
// behind a button that shows only while the list holds any.
class AttendanceColorLegend
{
public:
    // owner parents the swatches and the list.
    AttendanceColorLegend(QWidget *owner, QBoxLayout *row, QAbstractButton *drop);

    void setRules(const std::vector<TelvarAttendanceTime> &rules);
    void clear();
    // Opens the list below the button.
    void popUp();
    int swatchCount() const { return int(m_swatches.size()); }
    ShitfColorListWidget *list() const { return m_list; }

private:
    QWidget *m_owner;
    QBoxLayout *m_row;
    QAbstractButton *m_drop;
    ShitfColorListWidget *m_list;
    std::vector<ShiftColorItemWidget *> m_swatches;
};

// Shows popup 30 pixels below anchor's top-left, half its width to the left,
// and gives it the focus.
void popUpBelow(QWidget *popup, QWidget *anchor);

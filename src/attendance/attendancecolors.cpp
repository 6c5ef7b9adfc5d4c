#include "attendance/attendancecolors.h"

#include "ui_shiftcoloritemwidget.h"
#include "ui_shitfcolorlistwidget.h"

#include <QtCore/QEvent>
#include <QtGui/QFontMetrics>

QColor getAttendanceShowColor(int index)
{
    static const QColor palette[] = {QColor(135, 44, 19),  QColor(135, 106, 19), QColor(152, 161, 31),
                                     QColor(40, 135, 19),  QColor(31, 161, 147), QColor(23, 84, 163),
                                     QColor(161, 31, 126)};
    return index >= 1 && index <= 7 ? palette[index - 1] : QColor();
}

ShiftColorItemWidget::ShiftColorItemWidget(QWidget *parent) : QWidget(parent), ui(new Ui::ShiftColorItemWidget)
{
    ui->setupUi(this);
}

ShiftColorItemWidget::~ShiftColorItemWidget() = default;

void ShiftColorItemWidget::setColor(int showColor)
{
    const QColor c = getAttendanceShowColor(showColor);
    // An invalid colour reads as 0, 0, 0.
    const int red = c.isValid() ? c.red() : 0;
    const int green = c.isValid() ? c.green() : 0;
    const int blue = c.isValid() ? c.blue() : 0;
    ui->colorLabel->setStyleSheet(QStringLiteral("QLabel{background-color: rgb(%1, %2, %3); border-radius:15px; "
                                                 "max-height: 10px; max-width: 10px;}")
                                          .arg(red)
                                          .arg(green)
                                          .arg(blue));
}

void ShiftColorItemWidget::setName(const QString &name)
{
    const QFontMetrics metrics(font());
    QString shown = name;
    if (metrics.horizontalAdvance(name) > width())
        shown = metrics.elidedText(name, Qt::ElideRight, ui->shitfLabel->width() - 10);
    ui->shitfLabel->setText(shown);
}

ShitfColorListWidget::ShitfColorListWidget(QWidget *parent) : ZNDialog(parent), ui(new Ui::ShitfColorListWidget)
{
    // A pop-up: a click anywhere outside it closes it.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    ui->setupUi(this);
    initForm();
}

ShitfColorListWidget::~ShitfColorListWidget() = default;

void ShitfColorListWidget::initForm()
{
    setWindowModality(Qt::NonModal);
    installEventFilter(this);
}

void ShitfColorListWidget::addColorItem(int showColor, const QString &name)
{
    auto *item = new ShiftColorItemWidget(this);
    item->setFixedSize(140, 30);
    item->setColor(showColor);
    item->setName(name);
    ui->verticalLayout_2->addWidget(item);
    m_items.push_back(item);
}

void ShitfColorListWidget::clearColorItems()
{
    for (ShiftColorItemWidget *item : m_items) {
        ui->verticalLayout_2->removeWidget(item);
        item->hide();
        delete item;
    }
    m_items.clear();
}

bool ShitfColorListWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::FocusOut:
        case QEvent::WindowDeactivate:
            close();
            return true;
        case QEvent::WindowActivate:
            return true;
        default:
            break;
        }
    }
    return ZNDialog::eventFilter(watched, event);
}

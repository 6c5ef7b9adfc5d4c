#include "attendance/attendancecolors.h"

#include "common/closeondeactivate.h"
#include "ui_shiftcoloritemwidget.h"
#include "ui_shitfcolorlistwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "dm/attendancerecords.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtGui/QFontMetrics>

QColor getAttendanceShowColor(int index)
{
    static const QColor palette[] = {QColor(135, 44, 19),  QColor(135, 106, 19), QColor(152, 161, 31),
                                     QColor(40, 135, 19),  QColor(31, 161, 147), QColor(23, 84, 163),
                                     QColor(161, 31, 126)};
    return index >= 1 && index <= 7 ? palette[index - 1] : QColor();
}

QPixmap attendanceColorSwatch(const QColor &color)
{
    QPixmap p(14, 14);
    p.fill(color);
    return p;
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
    if (watched == this && CloseOnDeactivate::handleWithFocus(this, event))
        return true;
    return ZNDialog::eventFilter(watched, event);
}

QString attendanceShownName(const std::string &name)
{
    const QString text = QString::fromStdString(name);
    return text.startsWith(QLatin1String("TK_")) ? AppLanguageTr::translate(text) : text;
}

bool attendanceNameValid(const QString &name, QString &errorText)
{
    if (name.isEmpty()) {
        errorText = AppLanguageTr::translate("TK_NameEmpty");
        return false;
    }
    return !APPTextValidator::isStringWithSpecialChar(name, errorText)
           && APPTextValidator::isStringLengthValid(name, errorText, 0, 20);
}

AttendanceColorLegend::AttendanceColorLegend(QWidget *owner, QBoxLayout *row, QAbstractButton *drop)
    : m_owner(owner), m_row(row), m_drop(drop), m_list(new ShitfColorListWidget(owner))
{
    m_list->hide();
    m_drop->hide();
}

void AttendanceColorLegend::clear()
{
    m_drop->hide();
    m_list->clearColorItems();
    for (ShiftColorItemWidget *swatch : m_swatches)
        delete swatch;
    m_swatches.clear();
}

void AttendanceColorLegend::setRules(const std::vector<TelvarAttendanceTime> &rules)
{
    clear();
    for (const TelvarAttendanceTime &rule : rules) {
        const QString name = attendanceShownName(rule.get_time_name());
        if (m_swatches.size() < 3) {
            auto *swatch = new ShiftColorItemWidget(m_owner);
            swatch->setColor(rule.get_show_color());
            swatch->setName(name);
            m_row->addWidget(swatch);
            m_swatches.push_back(swatch);
            continue;
        }
        m_drop->show();
        m_list->addColorItem(rule.get_show_color(), name);
    }
}

void AttendanceColorLegend::popUp()
{
    popUpBelow(m_list, m_drop);
}

void popUpBelow(QWidget *popup, QWidget *anchor)
{
    const QPoint at = anchor->mapToGlobal(QPoint(0, 0));
    popup->move(at.x() - popup->width() / 2, at.y() + 30);
    popup->show();
    popup->activateWindow();
    QPointer<QWidget> guard(popup);
    QTimer::singleShot(100, popup, [guard] {
        if (guard)
            guard->setFocus();
    });
}

// The chart tab's time granularity, range limits and calendar, and the
// organisation (or person-group) tree of its drop-down.

#include "statistics/basicchart.h"

#include "clientlib/widgets/treenode.h"
#include "ui_basicchart.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/zntreeview.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "common/zncalendarwidget.h"
#include "statistics/chartrules.h"

#include <QtCore/QDebug>
#include <QtGui/QMouseEvent>

// Follows queryType at the moment of the call, so the text in the line edit can be read back only
// while queryType is still the one it was written under.
QString BasicChart::rangeFormat() const
{
    return DateTimeFormat::chosen(chartrules::rawPattern(queryType));
}

void BasicChart::on_pushButtonMonth_clicked()
{
    // Has to be set before slotDataTimeChanged writes the text, because the search which a new
    // text starts sends queryType as its time unit.
    queryType = QueryByMonth;
    calendarWidget->setSelectMode(queryType);
    const QDateTime now = QDateTime::currentDateTime();
    // Run on 15 August, this asks for 15 February to 15 August. That is exactly the limit of
    // clampRange, so it passes unshortened and without a tip.
    slotDataTimeChanged(now.addMonths(-6), now, queryType);
    setButtonHighlight(ui->pushButtonMonth, true);
    setButtonHighlight(ui->pushButtonDay, false);
    setButtonHighlight(ui->pushButtonHour, false);
}

void BasicChart::on_pushButtonDay_clicked()
{
    queryType = QueryByDay;
    calendarWidget->setSelectMode(queryType);
    const QDateTime now = QDateTime::currentDateTime();
    // Seven days back is the most clampRange accepts: the 8th to the 15th passes, the 7th to the
    // 15th would be cut.
    slotDataTimeChanged(now.addDays(-7), now, queryType);
    setButtonHighlight(ui->pushButtonMonth, false);
    setButtonHighlight(ui->pushButtonDay, true);
    setButtonHighlight(ui->pushButtonHour, false);
}

void BasicChart::on_pushButtonHour_clicked()
{
    queryType = QueryByHour;
    calendarWidget->setSelectMode(queryType);
    const QDateTime now = QDateTime::currentDateTime();
    // Starts at midnight because an hourly range may not leave one calendar day.
    slotDataTimeChanged(QDateTime(now.date(), QTime(0, 0, 0)), now, queryType);
    setButtonHighlight(ui->pushButtonMonth, false);
    setButtonHighlight(ui->pushButtonDay, false);
    setButtonHighlight(ui->pushButtonHour, true);
}

// Buttons and calendar both end here, so each range is limited before it is shown. The type must
// equal queryType, or rangeFormat could not parse the text again.
void BasicChart::slotDataTimeChanged(QDateTime startTime, QDateTime stopTime, QueryType type)
{
    QString prompt;
    const chartrules::Range range =
            chartrules::clampRange(startTime, stopTime, type, QDateTime::currentDateTime(), &prompt);
    if (!prompt.isEmpty())
        setTips(AppLanguageTr::translate(prompt), 2);
    const QString format = DateTimeFormat::chosen(chartrules::rawPattern(type));
    // Only a changed text emits textChanged and so searches.
    ui->lineEdit->setText(range.start.toString(format) + QLatin1Char('~') + range.stop.toString(format));
}

bool BasicChart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lineEdit && event->type() == QEvent::MouseButtonPress) {
        showZNCalendarWidget(true);
        // Keeps the press from the line edit, so a click opens the calendar instead of placing the
        // cursor.
        return true;
    }
    return BaseWidget::eventFilter(watched, event);
}

void BasicChart::showZNCalendarWidget(bool state)
{
    Q_UNUSED(state)
    QPoint at = ui->lineEdit->pos();
    // Lines up the right edges: with an edit 200 wide and a calendar 500 wide, x moves by -300.
    // The position is relative to the edit's parent, which is why the parent maps it to the
    // screen.
    at += QPoint(ui->lineEdit->width() - calendarWidget->width(), ui->lineEdit->height() + 15);
    calendarWidget->move(ui->lineEdit->parentWidget()->mapToGlobal(at));
    const QStringList parts = ui->lineEdit->text().split(QLatin1Char('~'));
    QDateTime start;
    QDateTime stop;
    // A text that does not split into exactly two parts leaves both times invalid, and the
    // calendar is still shown with them.
    if (parts.size() == 2) {
        start = QDateTime::fromString(parts.at(0), rangeFormat());
        stop = QDateTime::fromString(parts.at(1), rangeFormat());
    } else {
        qDebug() << " timeStrs error";
    }
    calendarWidget->showWithTimes(start, stop);
}

void BasicChart::slotCalendarChanged(QDateTime startTime, QDateTime stopTime)
{
    slotDataTimeChanged(startTime, stopTime, queryType);
}

// --- the organisation tree

bool BasicChart::slotOrgaInfoLoad()
{
    qDebug() << "BasicChart::slotOrgaInfoLoad";
    // A hidden tab loads nothing and keeps its present tree.
    if (!isVisible())
        return false;
    // Clearing and refilling the box changes its current text, which would start a search for each
    // intermediate state.
    disconnect(ui->comboBox, &QComboBox::currentTextChanged, this, &BasicChart::slotSearch);
    ui->comboBox->clear();
    if (loadOrgaTree()) {
        ui->comboBox->setEditable(false);
        ui->comboBox->setMaxVisibleItems(25);
        orgaTreeView->expandThree();
        connect(ui->comboBox, &QComboBox::currentTextChanged, this, &BasicChart::slotSearch);
        return true;
    }
    qDebug() << "BasicChart::slotOrgaInfoLoad  addTreeView fail";
    return false;
}

bool BasicChart::loadOrgaTree()
{
    std::vector<NODE> nodes;
    getOrgaNodes(nodes);
    // The drop-down owns the tree it shows and deletes it when it gets the
    // next one, so the previous tree is not deleted here.
    orgaTreeView = new ZNTreeView;
    orgaTreeView->setObjectName(QStringLiteral("orgaTreeView"));
    if (nodes.empty()) {
        // The drop-down has not received this tree yet, so it is deleted here. The null pointer
        // then tells refreshOrgaTree that there is nothing to update.
        delete orgaTreeView;
        orgaTreeView = nullptr;
        ui->comboBox->setTreeView(nullptr);
        setTips(AppLanguageTr::translate("TK_orgNotExist"), 2);
        return false;
    }
    orgaTreeView->appendItemData(nodes, true);
    orgaTreeView->expandAll();
    ui->comboBox->setTreeView(orgaTreeView);
    NODE root;
    if (!orgaTreeView->getRootItemData(root)) {
        qCritical() << "get current orga failed!";
        // The drop-down already owns the tree at this point, so this failure must not delete it.
        return false;
    }
    orgaTreeView->setRootAsCurrentItem();
    ui->comboBox->showTreeCurrent();
    return true;
}

void BasicChart::getOrgaNodes(std::vector<NODE> &nodes)
{
    // Tested first because 5 and 6 also lie within 1 to 9 and would otherwise get organisations
    // instead of person groups.
    if (serviceType == 5 || serviceType == 6) {
        nodes = DAXClientPersonLibManager::instance()->getPersonGroupTreeNodes();
    } else if (serviceType >= 1 && serviceType <= 9) {
        orgaList.clear();
        for (const TelvarGroup &g : SessionDevices::getOrgaList())
            orgaList.push_back(g);
        DeviceTreeNodes::organizeOrgaNodes(orgaList, nodes);
    } else {
        qDebug() << "ServiceType is default";
    }
}

// Updates the nodes inside the existing tree instead of replacing it, with the search disconnected
// as in slotOrgaInfoLoad.
void BasicChart::refreshOrgaTree()
{
    if (!orgaTreeView)
        return;
    disconnect(ui->comboBox, &QComboBox::currentTextChanged, this, &BasicChart::slotSearch);
    std::vector<NODE> nodes;
    getOrgaNodes(nodes);
    orgaTreeView->updateNode(QVector<NODE>(nodes.begin(), nodes.end()));
    ui->comboBox->showTreeCurrent();
    connect(ui->comboBox, &QComboBox::currentTextChanged, this, &BasicChart::slotSearch);
}

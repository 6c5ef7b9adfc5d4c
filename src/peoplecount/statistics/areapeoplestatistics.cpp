#include "peoplecount/statistics/areapeoplestatistics.h"
#include "peoplecount/statistics/areapeoplestatistics_p.h"

// ---- conditions ----

void AreaPeopleStatistics::Private::unpin(QDateEdit *edit)
{
    edit->setSpecialValueText(QString());
    edit->clearMinimumDate();
    edit->clearMaximumDate();
}

void AreaPeopleStatistics::Private::setWeek(QDateEdit *edit, const QDate &date)
{
    // A range of one date shows the special text: the week.
    edit->setDateRange(date, date);
    edit->setDate(date);
    edit->setSpecialValueText(rules::weekText(date, areastats::dayFormat()));
}

void AreaPeopleStatistics::Private::methodChanged(int tab)
{
    QDateEdit *edit = tab == 0 ? dateEditTraffic : dateEditArea;
    const int method = tab == 0 ? trafficMethod() : areaMethod();
    unpin(edit);
    if (tab == 1)
        initAreaTableHeader();
    const bool month = method == rules::Month;
    if (tab == 1) {
        for (QWidget *w : std::initializer_list<QWidget *>{labelAreaTimeQuantum, timeEditTimeQuantumStart, label, timeEditTimeQuantumEnd})
            w->setVisible(month);
    }
    switch (method) {
    case rules::Month:
        edit->setDisplayFormat(areastats::monthFormat());
        edit->setDate(WallClock::currentDate());
        break;
    case rules::Day:
        edit->setDisplayFormat(areastats::dayFormat());
        edit->setDate(WallClock::currentDate());
        break;
    case rules::Week:
        setWeek(edit, WallClock::currentDate());
        break;
    default:
        break;
    }
}

void AreaPeopleStatistics::Private::typeChanged()
{
    const int type = comboBoxTrafficStatisticalType->currentData().toInt();
    treeViewTrafficDevs->setVisible(type == rules::SeveralChannels);
    comboBoxTrafficArea->setVisible(type == rules::OneArea);
    comboBoxTrafficDev->setVisible(type != rules::SeveralChannels && type != rules::OneArea);
}

void AreaPeopleStatistics::Private::initDevComboBox()
{
    comboBoxTrafficDev->clear();
    delete devDropTree;
    devDropTree = new ZNTreeView(comboBoxTrafficDev);
    devDropTree->setObjectName(QStringLiteral("treeViewTrafficDevDrop"));
    std::vector<NODE> orgas;
    DeviceTreeNodes::organizeOrgaNodes(orgas, SessionDevices::getOrgaList());
    QVector<NODE> nodes(orgas.begin(), orgas.end());
    devDropTree->clearItemData();
    devDropTree->addNode(nodes);
    QVector<NODE> devices;
    DeviceTreeNodes::organizeDevicesNodes(devices, SessionDevices::getCurUserDevices(),
                                          SessionDevices::getCurUserChannels(), 0, false, 0);
    devDropTree->addNode(areastats::countingNodes(devices));
    devDropTree->expandAll();
    devDropTree->setDropFlag(true);
    devDropTree->setSelectedRowsFlag(false);
    comboBoxTrafficDev->setTreeView(devDropTree);
    comboBoxTrafficDev->setEditable(false);
    comboBoxTrafficDev->setMaxVisibleItems(25);
    devDropTree->expandAll();
    setPlaceholder();
    connect(comboBoxTrafficDev, qOverload<int>(&QComboBox::activated), q, [this] { devChosen(); });
}

void AreaPeopleStatistics::Private::setPlaceholder()
{
    const QString text = areastats::tr_("TK_PleaseSelectChannel");
    int row = comboBoxTrafficDev->findData(rules::kUnset, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0) {
        comboBoxTrafficDev->addItem(text, rules::kUnset);
        row = comboBoxTrafficDev->count() - 1;
    }
    if (devDropTree)
        devDropTree->setRowHidden(row, devDropTree->rootIndex(), true);
    comboBoxTrafficDev->setCurrentIndex(row);
}

void AreaPeopleStatistics::Private::devChosen()
{
    NODE node;
    if (!devDropTree || !devDropTree->getCurrentItemData(node))
        return;
    const bool countable = IODeviceChoice::accepts(node, devDropTree);
    if (!countable)
        setPlaceholder();
}

void AreaPeopleStatistics::Private::initDevTreeView()
{
    treeViewTrafficDevs->showToolTip(true);
    treeViewTrafficDevs->setCheckable(true);
    DeviceTreeNodes::addOrgaNodesToTreeView(treeViewTrafficDevs);
    QVector<NODE> devices;
    DeviceTreeNodes::organizeDevicesNodes(devices, SessionDevices::getCurUserDevices(),
                                          SessionDevices::getCurUserChannels(), 1, false, 0);
    const QVector<NODE> kept = areastats::countingNodes(devices);
    if (!kept.isEmpty())
        treeViewTrafficDevs->appendItemData(kept, true);
    QStringList codes;
    SessionDevices::getOrgaCodeList(codes);
    treeViewTrafficDevs->expandTreeNodes(codes);
    treeViewTrafficDevs->setDropFlag(false);
    treeViewTrafficDevs->setSelectedRowsFlag(false);
}

void AreaPeopleStatistics::Private::initTrafficTableHeader()
{
    widgetTrafficTable->initTableView({{areastats::tr_("TK_Time"), 0.2, 4}, {areastats::tr_("TK_EnterPerson"), 0.4, 4}, {areastats::tr_("TK_LeavePerson"), 0.4, 4}},
                                      false, 0, true);
}

void AreaPeopleStatistics::Private::initAreaTableHeader()
{
    QVector<ZNTableColumn> columns{{areastats::tr_("TK_Time"), 0.2, 4}, {areastats::tr_("TK_AverageRegionalStay"), 0.4, 4}};
    if (areaMethod() == rules::Week || areaMethod() == rules::Month)
        columns.append({areastats::tr_("TK_Spike"), 0.4, 4});
    widgetAreaTable->initTableView(columns, false, 0, true);
}

// Filled once; a language change relabels the entries and keeps the one
// chosen, which the table and charts shown were searched with.
void AreaPeopleStatistics::Private::fillMethods(QComboBox *box)
{
    const char *const keys[] = {"TK_CountingDay", "TK_Weeks", "TK_Month"};
    const int methods[] = {int(rules::Day), int(rules::Week), int(rules::Month)};
    if (box->count() == 3) {
        for (int i = 0; i < 3; ++i)
            box->setItemText(i, areastats::tr_(keys[i]));
        return;
    }
    box->clear();
    for (int i = 0; i < 3; ++i)
        box->addItem(areastats::tr_(keys[i]), methods[i]);
    box->setCurrentIndex(0);
}

void AreaPeopleStatistics::Private::relabelCharts()
{
    if (barSetTrafficEnter)
        barSetTrafficEnter->setLabel(areastats::tr_("TK_AreaEnter"));
    if (barSetTrafficLeave)
        barSetTrafficLeave->setLabel(areastats::tr_("TK_AreaLeave"));
    if (lineSeriesTrafficEnter)
        lineSeriesTrafficEnter->setName(areastats::tr_("TK_AreaEnter"));
    if (lineSeriesTrafficLeave)
        lineSeriesTrafficLeave->setName(areastats::tr_("TK_AreaLeave"));
    if (lineSeriesAreaStay)
        lineSeriesAreaStay->setName(areastats::tr_("TK_AverageRegionalStay"));
    if (lineSeriesAreaPeak)
        lineSeriesAreaPeak->setName(areastats::tr_("TK_Spike"));
    const QString trafficTitle = dateEditTraffic->text() + QLatin1Char(' ') + areastats::tr_("TK_GuestFlowStatistics");
    if (chartTrafficBar)
        chartTrafficBar->setTitle(trafficTitle);
    if (chartTrafficLine)
        chartTrafficLine->setTitle(trafficTitle);
    if (chartAreaLine)
        chartAreaLine->setTitle(dateEditArea->text() + comboBoxAreaStatisticalContent->currentText());
}

void AreaPeopleStatistics::Private::setCalendarLocale()
{
    const QLocale locale(AppTranslationHelper::instance()->getCurrentLanguage(), QLocale::AnyCountry);
    for (QDateEdit *edit : {dateEditTraffic, dateEditArea}) {
        if (QCalendarWidget *cal = edit->calendarWidget()) {
            cal->setLocale(locale);
            QTextCharFormat weekend = cal->weekdayTextFormat(Qt::Monday);
            weekend.setForeground(QColor(0xCC, 0xCC, 0xCC));
            cal->setWeekdayTextFormat(Qt::Saturday, weekend);
            cal->setWeekdayTextFormat(Qt::Sunday, weekend);
        }
    }
}

std::vector<RegionFlowTarget> AreaPeopleStatistics::Private::trafficTargets() const
{
    std::vector<RegionFlowTarget> targets;
    switch (comboBoxTrafficStatisticalType->currentData().toInt()) {
    case rules::SeveralChannels:
        for (const NODE &n : treeViewTrafficDevs->getItemDataChecked()) {
            if (const TelvarChannel *c = areastats::channelOfNode(n))
                targets.push_back(rules::channelTarget(QString::fromStdString(c->get_channel_uid())));
        }
        break;
    case rules::OneArea:
        if (comboBoxTrafficArea->currentIndex() >= 0)
            targets.push_back(rules::areaTarget(comboBoxTrafficArea->currentData().toInt()));
        break;
    default: {
        NODE node;
        if (comboBoxTrafficDev->currentData().toInt() == rules::kUnset || !devDropTree || !devDropTree->getCurrentItemData(node))
            break;
        if (const TelvarChannel *c = areastats::channelOfNode(node)) {
            targets.push_back(rules::channelTarget(QString::fromStdString(c->get_channel_uid())));
        } else if (node.type == NodeTypeDevice || node.type == NodeTypeRecorder) {
            // A recorder or a device of several channels: each of its
            // counting channels, summed by the server as one slot each.
            std::vector<TelvarChannel> channels;
            SessionDevices::getChannelsByDeviceId(node.id, channels);
            for (const TelvarChannel &c : channels) {
                if (System::isHaveTheSpecificScencedetectType(c.get_capability_code(), 0))
                    targets.push_back(rules::channelTarget(QString::fromStdString(c.get_channel_uid())));
            }
        }
        break;
    }
    }
    return targets;
}

QString AreaPeopleStatistics::Private::exportName(const char *pattern) const
{
    return QString::fromLatin1(pattern).arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
}

void AreaPeopleStatistics::Private::busy(bool on)
{
    running += on ? 1 : -1;
    if (on)
        loading->start(0);
    else if (running <= 0)
        loading->stop();
}

// ---- the page ----

AreaPeopleStatistics::AreaPeopleStatistics(QWidget *parent) : BaseWidget(parent), d(std::make_unique<Private>(this))
{
    d->build();
    initForm();
    retranslateUi();
    for (QPushButton *b : {d->pushButtonTrafficReset, d->pushButtonTrafficSearch, d->pushButtonAreaReset, d->pushButtonAreaSearch})
        AppStyleHelper::updateWidgetStyle(b, 1);
    for (QPushButton *b : {d->pushButtonTrafficExport, d->pushButtonAreaExport, d->pushButtonTrafficBar, d->pushButtonTrafficLine,
                           d->pushButtonTrafficTable, d->pushButtonAreaLine, d->pushButtonAreaTable})
        AppStyleHelper::updateWidgetStyle(b, 2);
    AppStyleHelper::updateWidgetStyle(d->line, 14);
    AppStyleHelper::updateWidgetStyle(d->line_2, 14);
}

AreaPeopleStatistics::~AreaPeopleStatistics() = default;

void AreaPeopleStatistics::initForm()
{
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &AreaPeopleStatistics::slotDeviceInfoChanged);
    connect(DAXClientMultipleTarget::instance(), &DAXClientMultipleTarget::sig_RegionChanged, this, [this] { loadAreaList(); });
    loadAreaList();
    d->initDevComboBox();
    for (QDateEdit *edit : {d->dateEditTraffic, d->dateEditArea}) {
        edit->setDisplayFormat(areastats::dayFormat());
        edit->setDate(WallClock::currentDate());
        if (QCalendarWidget *cal = edit->calendarWidget())
            cal->installEventFilter(this);
    }
    d->setCalendarLocale();
    d->initTrafficTableHeader();
    d->initAreaTableHeader();
}

void AreaPeopleStatistics::retranslateUi()
{
    d->tabWidget->setTabText(0, areastats::tr_("TK_GuestFlowStatistics"));
    d->tabWidget->setTabText(1, areastats::tr_("TK_RangeStatistics"));
    d->labelTrafficStatisticalMethods->setText(areastats::tr_("TK_StatisticalMethods"));
    d->labelTrafficDateTime->setText(areastats::tr_("TK_DateSelection"));
    d->labelTrafficStatisticalType->setText(areastats::tr_("TK_StatisticalType"));
    d->labelTrafficDev->setText(areastats::tr_("TK_Device"));
    d->labelAreaStatisticalContent->setText(areastats::tr_("TK_StatisticalContent"));
    d->labelAreaStatisticalMethods->setText(areastats::tr_("TK_StatisticalMethods"));
    d->labelAreaDateTime->setText(areastats::tr_("TK_DateSelection"));
    d->labelAreaTimeQuantum->setText(areastats::tr_("TK_StatisticalTimeQuantum"));
    d->labelArea->setText(areastats::tr_("TK_Area"));
    for (QPushButton *b : {d->pushButtonTrafficReset, d->pushButtonAreaReset})
        b->setText(areastats::tr_("TK_Reset"));
    for (QPushButton *b : {d->pushButtonTrafficSearch, d->pushButtonAreaSearch})
        b->setText(areastats::tr_("TK_Search"));
    for (QPushButton *b : {d->pushButtonTrafficExport, d->pushButtonAreaExport})
        b->setText(areastats::tr_("TK_Export"));
    const int placeholder = d->comboBoxTrafficDev->findData(AreaStatisticsRules::kUnset);
    if (placeholder >= 0)
        d->comboBoxTrafficDev->setItemText(placeholder, areastats::tr_("TK_PleaseSelectChannel"));

    d->fillMethods(d->comboBoxTrafficStatisticalMethods);
    const char *const typeKeys[] = {"TK_StatisticalByDev", "TK_StatisticalByDevs", "TK_StatisticalByArea"};
    const int types[] = {int(AreaStatisticsRules::OneChannel), int(AreaStatisticsRules::SeveralChannels),
                         int(AreaStatisticsRules::OneArea)};
    if (d->comboBoxTrafficStatisticalType->count() == 3) {
        for (int i = 0; i < 3; ++i)
            d->comboBoxTrafficStatisticalType->setItemText(i, areastats::tr_(typeKeys[i]));
    } else {
        d->comboBoxTrafficStatisticalType->clear();
        for (int i = 0; i < 3; ++i)
            d->comboBoxTrafficStatisticalType->addItem(areastats::tr_(typeKeys[i]), types[i]);
        d->comboBoxTrafficStatisticalType->setCurrentIndex(2);
    }
    d->fillMethods(d->comboBoxAreaStatisticalMethods);
    if (d->comboBoxAreaStatisticalContent->count() == 1)
        d->comboBoxAreaStatisticalContent->setItemText(0, areastats::tr_("TK_RegionPeopleStayStatistics"));
    else
        d->comboBoxAreaStatisticalContent->addItem(areastats::tr_("TK_RegionPeopleStayStatistics"));
    d->comboBoxAreaStatisticalContent->setCurrentIndex(0);
    d->comboBoxAreaStatisticalContent->setEnabled(false);
    // The tree's names follow the language; its ticks stay.
    const QVector<NODE> ticked = d->treeViewTrafficDevs->getItemDataChecked();
    d->treeViewTrafficDevs->clearItemData();
    d->initDevTreeView();
    if (!ticked.isEmpty())
        d->treeViewTrafficDevs->setChecked(ticked);
    d->initTrafficTableHeader();
    d->initAreaTableHeader();
    d->relabelCharts();
    d->setCalendarLocale();
}

void AreaPeopleStatistics::doAfterWidgetShow()
{
    loadAreaList();
}

void AreaPeopleStatistics::releaseResource()
{
    disconnect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
               &AreaPeopleStatistics::slotDeviceInfoChanged);
}

int AreaPeopleStatistics::pendingRequests() const
{
    return ClientRequest::pendingCount(this);
}

void AreaPeopleStatistics::loadAreaList()
{
    TelvarGetRegionRequestMessage req;
    req.setUserId(ClientSession::getCurUserId());
    ClientRequest::send<TelvarGetRegionResponseMessage>(
            req, this,
            [this](TelvarGetRegionResponseMessage &answer) {
                d->comboBoxTrafficArea->clear();
                d->comboBoxArea->clear();
                for (const TelvarRegion &r : answer.get_regions()) {
                    // Area names are the operator's; only a name that is a key reads translated.
                    QString name = QString::fromStdString(r.get_region_name());
                    if (name.startsWith(QLatin1String("TK_")))
                        name = AppLanguageTr::translate(name);
                    d->comboBoxTrafficArea->addItem(name, r.get_id());
                    d->comboBoxArea->addItem(name, r.get_id());
                }
                d->comboBoxTrafficArea->setCurrentIndex(d->comboBoxTrafficArea->count() > 0 ? 0 : -1);
                d->comboBoxArea->setCurrentIndex(d->comboBoxArea->count() > 0 ? 0 : -1);
                emit areasLoaded();
            },
            [this](const ClientRequestError &error) {
                d->comboBoxTrafficArea->clear();
                d->comboBoxArea->clear();
                ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_("TK_GetRegionFail") + QString::number(error.code()), this, 2);
                emit areasLoaded();
            });
}

bool AreaPeopleStatistics::eventFilter(QObject *watched, QEvent *event)
{
    const bool traffic = watched == d->dateEditTraffic->calendarWidget();
    const bool area = watched == d->dateEditArea->calendarWidget();
    if ((traffic || area) && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        QDateEdit *edit = traffic ? d->dateEditTraffic : d->dateEditArea;
        const int method = traffic ? d->trafficMethod() : d->areaMethod();
        if (event->type() == QEvent::Show) {
            // Any date can be chosen, even in week mode.
            edit->clearMinimumDate();
            edit->clearMaximumDate();
        } else if (method == AreaStatisticsRules::Month) {
            edit->setDisplayFormat(areastats::monthFormat());
        } else if (method == AreaStatisticsRules::Day) {
            edit->setDisplayFormat(areastats::dayFormat());
        } else if (method == AreaStatisticsRules::Week) {
            d->setWeek(edit, edit->date());
            if (area)
                edit->setDisplayFormat(areastats::monthFormat());
        }
    }
    return BaseWidget::eventFilter(watched, event);
}

void AreaPeopleStatistics::showCallout(const QString &text, const QPoint &globalPos)
{
    d->callout.showAt(text, globalPos);
}

void AreaPeopleStatistics::slotDeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType)
{
    qDebug() << "AreaPeopleStatistics::slotDeviceInfoChanged ";
    TelvarDevice *known = SessionDevices::getDevicesById(device.get_id());
    if (!known) {
        qCritical().noquote() << "AreaPeopleStatistics::slotDeviceInfoChanged slotDeviceInfoChanged failed! device not find!"
                              << QString::fromStdString(device.get_device_name()).left(64);
        return;
    }
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, {*known}, SessionDevices::getCurUserChannels(), 1, false, 0);
    const QVector<NODE> kept = areastats::countingNodes(nodes);
    if (kept.isEmpty())
        return;
    switch (int(operatorType)) {
    case 0:
        d->treeViewTrafficDevs->appendItemData(kept, true);
        break;
    case 1:
        d->treeViewTrafficDevs->removeNode(kept);
        break;
    case 3:
        d->treeViewTrafficDevs->updateNode(kept);
        break;
    default:
        break;
    }
}

void AreaPeopleStatistics::on_pushButtonTrafficSearch_clicked()
{
    d->searchTraffic(d->isExporting ? d->exportFilePath : QString());
}

void AreaPeopleStatistics::on_pushButtonAreaSearch_clicked()
{
    d->searchArea(d->isExporting ? d->exportFilePath : QString());
}

void AreaPeopleStatistics::on_pushButtonTrafficExport_clicked()
{
    d->isExporting = true;
    d->exportFilePath.clear();
    switch (d->stackedWidgetTraffic->currentIndex()) {
    case 0:
        d->exportChart(d->widgetTrafficBar, "GuestFlowStatisticsBarExport_%1.jpg");
        break;
    case 1:
        d->exportChart(d->widgetTrafficLine, "GuestFlowStatisticsLineExport_%1.jpg");
        break;
    case 2:
        d->exportTable(0, "GuestFlowStatisticsTableExport_%1.xlsx");
        break;
    default:
        break;
    }
    d->isExporting = false;
}

void AreaPeopleStatistics::on_pushButtonAreaExport_clicked()
{
    d->isExporting = true;
    d->exportFilePath.clear();
    switch (d->stackedWidgetArea->currentIndex()) {
    case 0:
        d->exportChart(d->widgetAreaLine, "AreaStatisticsLineExport_%1.jpg");
        break;
    case 1:
        d->exportTable(1, "AreaStatisticsTableExport_%1.xlsx");
        break;
    default:
        break;
    }
    d->isExporting = false;
}

void AreaPeopleStatistics::on_pushButtonTrafficReset_clicked()
{
    d->comboBoxTrafficArea->setCurrentIndex(d->comboBoxTrafficArea->count() > 0 ? 0 : -1);
    d->dateEditTraffic->setDate(WallClock::currentDate());
    d->comboBoxTrafficStatisticalMethods->setCurrentIndex(0);
    d->comboBoxTrafficStatisticalType->setCurrentIndex(2);
    QVector<NODE> all;
    d->treeViewTrafficDevs->getAllItemData(all);
    for (NODE &n : all)
        n.checked = true;
    d->treeViewTrafficDevs->setChecked(all);
    d->setPlaceholder();
    d->widgetTrafficBar->hide();
    d->widgetTrafficLine->hide();
}

void AreaPeopleStatistics::on_pushButtonAreaReset_clicked()
{
    d->comboBoxAreaStatisticalMethods->setCurrentIndex(0);
    d->comboBoxArea->setCurrentIndex(d->comboBoxArea->count() > 0 ? 0 : -1);
    d->dateEditArea->setDate(WallClock::currentDate());
    d->widgetAreaLine->hide();
}

void AreaPeopleStatistics::slotBarSelected(bool status, int index, QBarSet *barset)
{
    if (!barset)
        return;
    if (!status) {
        d->callout.hide();
        return;
    }
    const QString name = barset == d->barSetTrafficEnter ? areastats::tr_("TK_AreaEnter") : areastats::tr_("TK_AreaLeave");
    showCallout(d->flowSlotText(index) + QLatin1Char('\n') + name + QStringLiteral("    ")
                        + QString::number(barset->at(index), 'g', 6),
                QCursor::pos());
}

void AreaPeopleStatistics::slotInLineSelected(QPointF point, bool state)
{
    d->lineHovered(d->lineSeriesTrafficLeave, 0, "TK_AreaEnter", point, state);
}

void AreaPeopleStatistics::slotOutLineSelected(QPointF point, bool state)
{
    d->lineHovered(d->lineSeriesTrafficEnter, 0, "TK_AreaLeave", point, state);
}

void AreaPeopleStatistics::slotStayLineSelected(QPointF point, bool state)
{
    d->lineHovered(d->lineSeriesAreaPeak, 1, "TK_AverageRegionalStay", point, state);
}

void AreaPeopleStatistics::slotPeakLineSelected(QPointF point, bool state)
{
    d->lineHovered(d->lineSeriesAreaStay, 1, "TK_Spike", point, state);
}

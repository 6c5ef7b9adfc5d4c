/*
 * Runs the page around its searches: builds and wires the form, loads the area list, and keeps
 * each tab's date edit and table header in step with the chosen counting method. The constructor's
 * order matters: build() creates the widgets and helpers, initForm() connects the notices and
 * loads the lists, and retranslateUi() fills the method boxes, which in turn triggers
 * methodChanged(). A table export goes through the same slot as the search button; isExporting and
 * exportFilePath tell that slot whether to pass a file path on. Loading areas and searching are
 * asynchronous, so their effects arrive later in callbacks.
 */
#include "peoplecount/statistics/areapeoplestatistics.h"
#include "peoplecount/statistics/areapeoplestatistics_p.h"

// ---- conditions ----

void AreaPeopleStatistics::Private::unpin(QDateEdit *edit)
{
    // Undoes setWeek(). With the one-date range still in place, a later setDate() would be forced
    // back to the pinned date and the old week text would stay on show.
    edit->setSpecialValueText(QString());
    edit->clearMinimumDate();
    edit->clearMaximumDate();
}

// The edit keeps a real date inside the week, which the search reads back with date(); the week
// text is display only.
void AreaPeopleStatistics::Private::setWeek(QDateEdit *edit, const QDate &date)
{
    // A range of one date shows the special text: the week.
    edit->setDateRange(date, date);
    // Must follow the new range, since a date outside the old range would be clamped to it.
    edit->setDate(date);
    edit->setSpecialValueText(rules::weekText(date, areastats::dayFormat()));
}

// Runs when a tab's method box changes (0 guest flow, 1 area stay) and moves that tab's date to
// today. The date chosen under the previous method is not kept.
void AreaPeopleStatistics::Private::methodChanged(int tab)
{
    QDateEdit *edit = tab == 0 ? f.dateEditTraffic : f.dateEditArea;
    const int method = tab == 0 ? trafficMethod() : areaMethod();
    // Has to come before the setDate() calls below: coming from week mode the range is still one
    // date, and today would be clamped to it.
    unpin(edit);
    // The area table has a peak column for weeks and months but not for a day, so its header
    // follows the method. The traffic table has the same three columns for all methods.
    if (tab == 1)
        initAreaTableHeader();
    const bool month = method == rules::Month;
    if (tab == 1) {
        // The start and end times, with their labels, are offered for a month's statistics and
        // hidden for a day or a week.
        for (QWidget *w : std::initializer_list<QWidget *>{f.labelAreaTimeQuantum, f.timeEditTimeQuantumStart, f.label, f.timeEditTimeQuantumEnd})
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
        // No display format is set here, because the week text stands in for the formatted date
        // while the range is pinned.
        setWeek(edit, WallClock::currentDate());
        break;
    default:
        break;
    }
}

void AreaPeopleStatistics::Private::initTrafficTableHeader()
{
    // The columns have the order that trafficAnswered() gives the exported workbook's header:
    // time, entered, left.
    f.widgetTrafficTable->initTableView({{areastats::tr_("TK_Time"), 0.2, 4}, {areastats::tr_("TK_EnterPerson"), 0.4, 4}, {areastats::tr_("TK_LeavePerson"), 0.4, 4}},
                                      false, 0, true);
}

void AreaPeopleStatistics::Private::initAreaTableHeader()
{
    QVector<ZNTableColumn> columns{{areastats::tr_("TK_Time"), 0.2, 4}, {areastats::tr_("TK_AverageRegionalStay"), 0.4, 4}};
    // The peak column must match the rows of the method searched; areaAnswered() adds the same
    // column to the workbook's header when the method is not Day.
    if (areaMethod() == rules::Week || areaMethod() == rules::Month)
        columns.append({areastats::tr_("TK_Spike"), 0.4, 4});
    f.widgetAreaTable->initTableView(columns, false, 0, true);
}

// Filled once; a language change relabels the entries and keeps the one
// chosen, which the table and charts shown were searched with.
void AreaPeopleStatistics::Private::fillMethods(QComboBox *box)
{
    // Runs parallel to methods below: entry i shows keys[i] and carries methods[i] as its data,
    // which trafficMethod() and areaMethod() read back.
    const char *const keys[] = {"TK_CountingDay", "TK_Weeks", "TK_Month"};
    const int methods[] = {int(rules::Day), int(rules::Week), int(rules::Month)};
    // Three entries mean the box was filled before. Changing their text leaves the index alone, so
    // methodChanged() does not run and the chosen date survives the language change.
    if (box->count() == 3) {
        for (int i = 0; i < 3; ++i)
            box->setItemText(i, areastats::tr_(keys[i]));
        return;
    }
    box->clear();
    for (int i = 0; i < 3; ++i)
        box->addItem(areastats::tr_(keys[i]), methods[i]);
    // The first fill ends on Day. The signals were connected in build(), so filling the empty box
    // also runs methodChanged() and sets up the date edit.
    box->setCurrentIndex(0);
}

void AreaPeopleStatistics::Private::setCalendarLocale()
{
    const QLocale locale(AppTranslationHelper::instance()->getCurrentLanguage(), QLocale::AnyCountry);
    for (QDateEdit *edit : {f.dateEditTraffic, f.dateEditArea}) {
        // Qt returns null here when the edit has no calendar popup.
        if (QCalendarWidget *cal = edit->calendarWidget()) {
            cal->setLocale(locale);
            // Starts from Monday's format so that a weekend day differs from a weekday in its
            // colour alone; this replaces Qt's red weekend days.
            QTextCharFormat weekend = cal->weekdayTextFormat(Qt::Monday);
            weekend.setForeground(QColor(0xCC, 0xCC, 0xCC));
            cal->setWeekdayTextFormat(Qt::Saturday, weekend);
            cal->setWeekdayTextFormat(Qt::Sunday, weekend);
        }
    }
}

QString AreaPeopleStatistics::Private::exportName(const char *pattern) const
{
    // Puts the time into the pattern's %1, so that exports made in different seconds get different
    // suggested names: at 14:07:09 a bar chart's name ends in "_140709.jpg".
    return QString::fromLatin1(pattern).arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
}

void AreaPeopleStatistics::Private::busy(bool on)
{
    // Both tabs share one loading indicator, so the running searches are counted. With a search in
    // each tab the count is 2; the first answer makes it 1 and the indicator stays, the second
    // makes it 0 and stops it. Each busy(true) therefore needs exactly one busy(false).
    running += on ? 1 : -1;
    if (on)
        loading->start(0);
    else if (running <= 0)
        loading->stop();
}

void AreaPeopleStatistics::Private::build()
{
    // The form comes first, because the channel choice and the charts are handed its widgets.
    f.build(q);
    channels = std::make_unique<FlowChannelChoice>(q, f);
    loading = new ZNLoaddingWidget(q, true);
    charts = std::make_unique<AreaStatisticsCharts>(q, f.widgetTrafficBar, f.widgetTrafficLine, f.widgetAreaLine);

    // Connected before retranslateUi() fills the boxes, so that the first selection already
    // reaches methodChanged().
    connect(f.comboBoxTrafficStatisticalMethods, qOverload<int>(&QComboBox::currentIndexChanged), q, [this] { methodChanged(0); });
    connect(f.comboBoxAreaStatisticalMethods, qOverload<int>(&QComboBox::currentIndexChanged), q, [this] { methodChanged(1); });
    connect(f.pushButtonTrafficSearch, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonTrafficSearch_clicked);
    connect(f.pushButtonAreaSearch, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonAreaSearch_clicked);
    connect(f.pushButtonTrafficExport, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonTrafficExport_clicked);
    connect(f.pushButtonAreaExport, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonAreaExport_clicked);
    connect(f.pushButtonTrafficReset, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonTrafficReset_clicked);
    connect(f.pushButtonAreaReset, &QPushButton::clicked, q, &AreaPeopleStatistics::on_pushButtonAreaReset_clicked);
    // These page numbers are the ones on_pushButtonTrafficExport_clicked() switches on: 0 bars, 1
    // lines, 2 table. Reordering the stacked pages means changing both places.
    connect(f.pushButtonTrafficBar, &QPushButton::clicked, q, [this] { f.stackedWidgetTraffic->setCurrentIndex(0); });
    connect(f.pushButtonTrafficLine, &QPushButton::clicked, q, [this] { f.stackedWidgetTraffic->setCurrentIndex(1); });
    connect(f.pushButtonTrafficTable, &QPushButton::clicked, q, [this] { f.stackedWidgetTraffic->setCurrentIndex(2); });
    // Here 0 is the line chart and 1 the table, as on_pushButtonAreaExport_clicked() expects.
    connect(f.pushButtonAreaLine, &QPushButton::clicked, q, [this] { f.stackedWidgetArea->setCurrentIndex(0); });
    connect(f.pushButtonAreaTable, &QPushButton::clicked, q, [this] { f.stackedWidgetArea->setCurrentIndex(1); });
    // Rounds the start, then pulls the end along if it now lies earlier, so start <= end holds
    // after each edit. If the start becomes 10:00 while the end is 09:00, the end becomes 10:00
    // too. setTime() does not emit editingFinished, so the two handlers do not call each other.
    connect(f.timeEditTimeQuantumStart, &QTimeEdit::editingFinished, q, [this] {
        f.timeEditTimeQuantumStart->setTime(rules::roundQuantumStart(f.timeEditTimeQuantumStart->time()));
        if (f.timeEditTimeQuantumEnd->time() < f.timeEditTimeQuantumStart->time())
            f.timeEditTimeQuantumEnd->setTime(f.timeEditTimeQuantumStart->time());
    });
    // The mirror case: an end moved before the start takes the start back with it.
    connect(f.timeEditTimeQuantumEnd, &QTimeEdit::editingFinished, q, [this] {
        f.timeEditTimeQuantumEnd->setTime(rules::roundQuantumEnd(f.timeEditTimeQuantumEnd->time()));
        if (f.timeEditTimeQuantumStart->time() > f.timeEditTimeQuantumEnd->time())
            f.timeEditTimeQuantumStart->setTime(f.timeEditTimeQuantumEnd->time());
    });
}

// ---- the page ----

AreaPeopleStatistics::AreaPeopleStatistics(QWidget *parent) : BaseWidget(parent), d(std::make_unique<Private>(this))
{
    // Everything below reaches through d into the form, the channel choice and the charts, which
    // exist only after this call.
    d->build();
    initForm();
    retranslateUi();
    for (QPushButton *b : {d->f.pushButtonTrafficReset, d->f.pushButtonTrafficSearch, d->f.pushButtonAreaReset, d->f.pushButtonAreaSearch})
        AppStyleHelper::updateWidgetStyle(b, 1);
    for (QPushButton *b : {d->f.pushButtonTrafficExport, d->f.pushButtonAreaExport, d->f.pushButtonTrafficBar, d->f.pushButtonTrafficLine,
                           d->f.pushButtonTrafficTable, d->f.pushButtonAreaLine, d->f.pushButtonAreaTable})
        AppStyleHelper::updateWidgetStyle(b, 2);
    AppStyleHelper::updateWidgetStyle(d->f.line, 14);
    AppStyleHelper::updateWidgetStyle(d->f.line_2, 14);
}

// Defined here, where Private is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
AreaPeopleStatistics::~AreaPeopleStatistics() = default;

void AreaPeopleStatistics::initForm()
{
    // Undone by releaseResource(). A second initForm() without that would connect the slot twice.
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &AreaPeopleStatistics::slotDeviceInfoChanged);
    // The page is the context, so this connection ends with the page; releaseResource() leaves it
    // in place.
    connect(DAXClientMultipleTarget::instance(), &DAXClientMultipleTarget::sig_RegionChanged, this, [this] { loadAreaList(); });
    loadAreaList();
    d->channels->loadDevices();
    for (QDateEdit *edit : {d->f.dateEditTraffic, d->f.dateEditArea}) {
        edit->setDisplayFormat(areastats::dayFormat());
        edit->setDate(WallClock::currentDate());
        // Lets eventFilter() see the popup open and close, which week mode depends on.
        if (QCalendarWidget *cal = edit->calendarWidget())
            cal->installEventFilter(this);
    }
    d->setCalendarLocale();
    d->initTrafficTableHeader();
    d->initAreaTableHeader();
}

void AreaPeopleStatistics::retranslateUi()
{
    d->f.retranslate();
    d->channels->retranslate();
    // The method boxes are filled before initAreaTableHeader() below, which reads the area method
    // to decide on the peak column.
    d->fillMethods(d->f.comboBoxTrafficStatisticalMethods);
    d->fillMethods(d->f.comboBoxAreaStatisticalMethods);
    // The box has a single entry: the first call adds it and later calls relabel it. This must
    // precede relabel(), because stayTitle() uses the entry's text.
    if (d->f.comboBoxAreaStatisticalContent->count() == 1)
        d->f.comboBoxAreaStatisticalContent->setItemText(0, areastats::tr_("TK_RegionPeopleStayStatistics"));
    else
        d->f.comboBoxAreaStatisticalContent->addItem(areastats::tr_("TK_RegionPeopleStayStatistics"));
    d->f.comboBoxAreaStatisticalContent->setCurrentIndex(0);
    d->f.comboBoxAreaStatisticalContent->setEnabled(false);
    d->initTrafficTableHeader();
    d->initAreaTableHeader();
    d->charts->relabel(d->flowTitle(), d->stayTitle());
    d->setCalendarLocale();
}

void AreaPeopleStatistics::doAfterWidgetShow()
{
    // Asks again each time the page is shown, which also puts both area boxes back on their first
    // area once the answer arrives.
    loadAreaList();
}

void AreaPeopleStatistics::releaseResource()
{
    disconnect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
               &AreaPeopleStatistics::slotDeviceInfoChanged);
}

int AreaPeopleStatistics::pendingRequests() const
{
    // Works because the requests sent from this class name the page as their context.
    return ClientRequest::pendingCount(this);
}

void AreaPeopleStatistics::loadAreaList()
{
    TelvarGetRegionRequestMessage req;
    req.setUserId(ClientSession::getCurUserId());
    ClientRequest::send<TelvarGetRegionResponseMessage>(
            req, this,
            [this](TelvarGetRegionResponseMessage &answer) {
                // Cleared when the answer arrives rather than when asking. Requests can overlap,
                // for instance from initForm() and a show, and clearing at sending would then list
                // each area twice.
                d->f.comboBoxTrafficArea->clear();
                d->f.comboBoxArea->clear();
                for (const TelvarRegion &r : answer.get_regions()) {
                    // Area names are the operator's; only a name that is a key reads translated.
                    QString name = QString::fromStdString(r.get_region_name());
                    if (name.startsWith(QLatin1String("TK_")))
                        name = AppLanguageTr::translate(name);
                    // The id travels as the entry's data; searchArea() takes it from there and not
                    // from the name, which may be translated.
                    d->f.comboBoxTrafficArea->addItem(name, r.get_id());
                    d->f.comboBoxArea->addItem(name, r.get_id());
                }
                // An index of -1 means no area at all, which searchArea() turns into
                // rules::kUnset.
                d->f.comboBoxTrafficArea->setCurrentIndex(d->f.comboBoxTrafficArea->count() > 0 ? 0 : -1);
                d->f.comboBoxArea->setCurrentIndex(d->f.comboBoxArea->count() > 0 ? 0 : -1);
                emit areasLoaded();
            },
            [this](const ClientRequestError &error) {
                // After a failure both boxes are left empty rather than offering areas from an
                // earlier answer. areasLoaded is emitted in this case as well, so a listener is
                // not left waiting.
                d->f.comboBoxTrafficArea->clear();
                d->f.comboBoxArea->clear();
                ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_("TK_GetRegionFail") + QString::number(error.code()), this, 2);
                emit areasLoaded();
            });
}

bool AreaPeopleStatistics::eventFilter(QObject *watched, QEvent *event)
{
    // Compared by pointer, as both calendars share this filter.
    const bool traffic = watched == d->f.dateEditTraffic->calendarWidget();
    const bool area = watched == d->f.dateEditArea->calendarWidget();
    if ((traffic || area) && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        QDateEdit *edit = traffic ? d->f.dateEditTraffic : d->f.dateEditArea;
        const int method = traffic ? d->trafficMethod() : d->areaMethod();
        // Opening the popup lifts the one-date range of week mode; otherwise the calendar would
        // offer just the pinned day. Closing it, below, restores what the method shows.
        if (event->type() == QEvent::Show) {
            // Any date can be chosen, even in week mode.
            edit->clearMinimumDate();
            edit->clearMaximumDate();
        } else if (method == AreaStatisticsRules::Month) {
            edit->setDisplayFormat(areastats::monthFormat());
        } else if (method == AreaStatisticsRules::Day) {
            edit->setDisplayFormat(areastats::dayFormat());
        } else if (method == AreaStatisticsRules::Week) {
            // Pins the edit again, now to the week of the date just picked.
            d->setWeek(edit, edit->date());
            if (area)
                edit->setDisplayFormat(areastats::monthFormat());
        }
    }
    // The filter only watches; the event still goes on to the calendar unless the base class stops
    // it.
    return BaseWidget::eventFilter(watched, event);
}

void AreaPeopleStatistics::showCallout(const QString &text, const QPoint &globalPos)
{
    d->charts->showCallout(text, globalPos);
}

void AreaPeopleStatistics::slotDeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType)
{
    d->channels->deviceChanged(device, operatorType);
}

void AreaPeopleStatistics::on_pushButtonTrafficSearch_clicked()
{
    // Serves the button and exportTable() alike: an empty path draws the answer, a non-empty one
    // writes it to that file.
    d->searchTraffic(d->isExporting ? d->exportFilePath : QString());
}

void AreaPeopleStatistics::on_pushButtonAreaSearch_clicked()
{
    d->searchArea(d->isExporting ? d->exportFilePath : QString());
}

void AreaPeopleStatistics::on_pushButtonTrafficExport_clicked()
{
    d->isExporting = true;
    // Forgets the path of an earlier export, so a cancelled file dialog cannot lead to writing
    // there again.
    d->exportFilePath.clear();
    switch (d->f.stackedWidgetTraffic->currentIndex()) {
    case 0:
        d->exportChart(d->f.widgetTrafficBar, "GuestFlowStatisticsBarExport_%1.jpg");
        break;
    case 1:
        d->exportChart(d->f.widgetTrafficLine, "GuestFlowStatisticsLineExport_%1.jpg");
        break;
    case 2:
        d->exportTable(0, "GuestFlowStatisticsTableExport_%1.xlsx");
        break;
    default:
        break;
    }
    // Can be reset although the answer is still to come: searchTraffic() has copied the path into
    // its callback.
    d->isExporting = false;
}

void AreaPeopleStatistics::on_pushButtonAreaExport_clicked()
{
    d->isExporting = true;
    d->exportFilePath.clear();
    switch (d->f.stackedWidgetArea->currentIndex()) {
    case 0:
        d->exportChart(d->f.widgetAreaLine, "AreaStatisticsLineExport_%1.jpg");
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
    d->f.comboBoxTrafficArea->setCurrentIndex(d->f.comboBoxTrafficArea->count() > 0 ? 0 : -1);
    // Needed when the method is Day already, since the next line then changes no index and
    // methodChanged() does not run. In week mode this call is clamped to the pinned date, and the
    // method change that follows sets today instead.
    d->f.dateEditTraffic->setDate(WallClock::currentDate());
    d->f.comboBoxTrafficStatisticalMethods->setCurrentIndex(0);
    d->f.comboBoxTrafficStatisticalType->setCurrentIndex(2);
    d->channels->reset();
    // The next answered search shows both charts again, in trafficAnswered().
    d->f.widgetTrafficBar->hide();
    d->f.widgetTrafficLine->hide();
}

void AreaPeopleStatistics::on_pushButtonAreaReset_clicked()
{
    // Before the date, so that methodChanged() has lifted a pinned week by the time setDate() runs
    // below.
    d->f.comboBoxAreaStatisticalMethods->setCurrentIndex(0);
    d->f.comboBoxArea->setCurrentIndex(d->f.comboBoxArea->count() > 0 ? 0 : -1);
    d->f.dateEditArea->setDate(WallClock::currentDate());
    d->f.widgetAreaLine->hide();
}

void AreaPeopleStatistics::slotBarSelected(bool status, int index, QtCharts::QBarSet *barset)
{
    d->charts->barHovered(status, index, barset);
}

void AreaPeopleStatistics::slotInLineSelected(QPointF point, bool state)
{
    // The four line slots differ only in the series they name; the charts object needs it to know
    // which line is pointed at.
    d->charts->lineHovered(AreaStatisticsCharts::FlowEnter, point, state);
}

void AreaPeopleStatistics::slotOutLineSelected(QPointF point, bool state)
{
    d->charts->lineHovered(AreaStatisticsCharts::FlowLeave, point, state);
}

void AreaPeopleStatistics::slotStayLineSelected(QPointF point, bool state)
{
    d->charts->lineHovered(AreaStatisticsCharts::Stay, point, state);
}

void AreaPeopleStatistics::slotPeakLineSelected(QPointF point, bool state)
{
    d->charts->lineHovered(AreaStatisticsCharts::Peak, point, state);
}

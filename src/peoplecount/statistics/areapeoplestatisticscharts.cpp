/*
 * Sends the two statistics queries and turns each answer into redrawn charts and table rows or,
 * when the search was given a path, into a workbook. Charts are created by the first answer that
 * draws and are refilled by later ones. The method and date last drawn are kept apart from the
 * form, because the hover texts must describe what is on screen even after the conditions change.
 * Picture export grabs the chart as it is, while table export runs the search again with a path.
 */
#include "peoplecount/statistics/areapeoplestatistics.h"
#include "peoplecount/statistics/areapeoplestatistics_p.h"

// The area people-counting statistics page's searches and what their answers
// become: the bar and line charts, the tables, the exports.

// ---- searches ----

void AreaPeopleStatistics::Private::searchFailed(int tab, const char *key, int code)
{
    // Closes the busy(true) of the search that failed.
    busy(false);
    ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_(key) + QString::number(code), q, 2);
    emit q->searchDone(tab, false);
}

// Both outcomes emit searchDone exactly once for the tab, so a listener hears the end of an export
// just as it does of a search.
void AreaPeopleStatistics::Private::writeWorkbook(int tab, const QString &path, const QList<QList<QVariant>> &rows)
{
    ExcelHelper *excel = ExcelHelper::instance();
    if (excel->setExcel(path, rows)) {
        ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_("TK_Exportcompleted"), q, 1);
        emit q->searchDone(tab, true);
        return;
    }
    // The detailed reason goes to the log; the user sees a general message.
    qWarning().noquote() << "AreaPeopleStatistics: the workbook could not be written:" << excel->lastError();
    ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_("TK_ExportFailed"), q, 2);
    emit q->searchDone(tab, false);
}

void AreaPeopleStatistics::Private::searchTraffic(const QString &workbook)
{
    // The form is read once, before sending. The callback works with these copies, so changes made
    // while waiting do not mix into the answer.
    const int method = trafficMethod();
    int type = comboBoxTrafficStatisticalType->currentData().toInt();
    const QDate date = dateEditTraffic->date();
    // Fetched before the type is settled, because the number of targets can change it: one device
    // picked under OneChannel that yields 4 channels is asked for as SeveralChannels.
    const std::vector<RegionFlowTarget> targets = trafficTargets();
    // A recorder chosen as the one device: its channels, summed.
    if (type == rules::OneChannel && targets.size() > 1)
        type = rules::SeveralChannels;
    TelvarGetRegionPeopleFlowStatisticsRequestMessage req;
    req.setQueryInfo(rules::flowQuery(ClientSession::getCurUserId(), method, type, date, targets));
    // Paired with the busy(false) at the start of trafficAnswered() or in searchFailed(); one of
    // the two callbacks has to run for the indicator to stop.
    busy(true);
    ClientRequest::send<TelvarGetRegionPeopleFlowStatisticsResponseMessage>(
            req, q,
            [this, method, date, workbook](TelvarGetRegionPeopleFlowStatisticsResponseMessage &answer) {
                // The captures are by value, since this runs after searchTraffic() has returned
                // and its workbook reference may be gone.
                trafficAnswered(answer.get_flows(), method, date, workbook);
            },
            [this](const ClientRequestError &error) {
                searchFailed(0, "TK_GetRegionPeopleFlowStatisticsFail", error.code());
            });
}

void AreaPeopleStatistics::Private::trafficAnswered(const std::vector<RegionFlowRecord> &rows, int method,
                                                    const QDate &date, const QString &workbook)
{
    busy(false);
    // A QMap is walked in key order, so the charts and tables below take the rows sorted by key,
    // whatever order the server sent.
    const QMap<QString, RegionFlowRecord> map = rules::rowMap(rows);
    // Returns before any drawn state is touched: an export leaves the charts, the table and their
    // hover texts as they were.
    if (!workbook.isEmpty()) {
        writeWorkbook(0, workbook,
                      rules::flowWorkbook(method, map, {areastats::tr_("TK_Time"), areastats::tr_("TK_EnterPerson"), areastats::tr_("TK_LeavePerson")},
                                          areastats::dayFormat(), areastats::minuteFormat()));
        return;
    }
    // Kept for flowSlotText(), which turns a hovered position back into a time. Reading the form
    // there would give wrong times once the user picks another date.
    trafficDrawnMethod = method;
    trafficDrawnDate = date;
    updateTrafficBarChart(map, method, date);
    updateTrafficLineChart(map, method, date);
    widgetTrafficTable->updateDatas(areastats::tableRows(rules::flowTable(method, map, areastats::dayFormat(), areastats::minuteFormat())));
    ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_("TK_SearchFinished"), q, 1);
    // A reset hides the charts, so they have to be shown again after new data.
    widgetTrafficBar->show();
    widgetTrafficLine->show();
    emit q->searchDone(0, true);
}

void AreaPeopleStatistics::Private::searchArea(const QString &workbook)
{
    const int method = areaMethod();
    const QDate date = dateEditArea->date();
    // Without a chosen area the query carries rules::kUnset in place of an id. The two times are
    // handed over for all methods, although their edits are visible for a month only.
    const ST_MSGRegionPeopleStayStatisticsReq query =
            rules::stayQuery(ClientSession::getCurUserId(), method, date, timeEditTimeQuantumStart->time(),
                             timeEditTimeQuantumEnd->time(),
                             comboBoxArea->currentIndex() >= 0 ? comboBoxArea->currentData().toInt() : rules::kUnset);
    // Shared by both kinds of request below, so they report a failure in the same way.
    const auto failed = [this](const ClientRequestError &error) {
        searchFailed(1, "TK_GetRegionPeopleStayDetailFail", error.code());
    };
    busy(true);
    // A month's statistics and a day's or week's details answer alike.
    const auto ask = [&](auto req, auto answerType) {
        using Answer = decltype(answerType);
        // The generic lambda lets two unrelated message types share one path; answerType is passed
        // only so that its type can be deduced. It may capture by reference because it is called
        // before searchArea() returns, while the answer callback inside it runs later and so
        // captures copies.
        req.setQueryInfo(query);
        ClientRequest::send<Answer>(
                req, q,
                [this, method, date, workbook](Answer &answer) {
                    areaAnswered(answer.get_stays(), method, date, workbook);
                },
                failed);
    };
    // The request and answer types must be paired correctly here, as they are chosen independently
    // of each other.
    if (method == rules::Month)
        ask(TelvarGetRegionPeopleStayStatisticsRequestMessage(), TelvarGetRegionPeopleStayStatisticsResponseMessage());
    else
        ask(TelvarGetRegionPeopleStayDetailRequestMessage(), TelvarGetRegionPeopleStayDetailResponseMessage());
}

void AreaPeopleStatistics::Private::areaAnswered(const std::vector<RegionStayRecord> &rows, int method,
                                                 const QDate &date, const QString &workbook)
{
    busy(false);
    const QMap<QString, RegionStayRecord> map = rules::rowMap(rows);
    if (!workbook.isEmpty()) {
        // The header has to fit the rows stayWorkbook() makes for the same method: two columns for
        // a day, three with the peak for a week or a month.
        QStringList header{areastats::tr_("TK_Time"), areastats::tr_("TK_AverageRegionalStay")};
        if (method != rules::Day)
            header.append(areastats::tr_("TK_Spike"));
        writeWorkbook(1, workbook, rules::stayWorkbook(method, map, header, areastats::dayFormat(), areastats::minuteFormat()));
        return;
    }
    // Read by lineHovered() to turn a position on the area chart into a time.
    areaDrawnMethod = method;
    areaDrawnDate = date;
    updateAreaLineChart(map, method, date);
    widgetAreaTable->updateDatas(areastats::tableRows(rules::stayTable(method, map, areastats::dayFormat(), areastats::minuteFormat())));
    ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_("TK_SearchFinished"), q, 1);
    widgetAreaLine->show();
    emit q->searchDone(1, true);
}

// ---- charts ----

void AreaPeopleStatistics::Private::updateTrafficBarChart(const QMap<QString, RegionFlowRecord> &rows, int method,
                                                          const QDate &date)
{
    // Looked up at each drawing, so the bars take up a changed theme with the next search.
    const QColor enterColour = areastats::themeColor("$legend_color_1", QColor(0x3b, 0x8c, 0xff));
    const QColor leaveColour = areastats::themeColor("$legend_color_2", QColor(0x2e, 0xd1, 0xa3));
    // The first set stands for the whole chart: while it is null nothing has been built. Later
    // searches reuse the objects, so the hover signals are connected once.
    if (!barSetTrafficEnter) {
        barSetTrafficEnter = new QBarSet(areastats::tr_("TK_AreaEnter"));
        barSetTrafficLeave = new QBarSet(areastats::tr_("TK_AreaLeave"));
        barSeriesTraffic = new QBarSeries;
        barSeriesTraffic->append(barSetTrafficEnter);
        barSeriesTraffic->append(barSetTrafficLeave);
        connect(barSeriesTraffic, &QBarSeries::hovered, q, &AreaPeopleStatistics::slotBarSelected);
        chartTrafficBar = areastats::newChart(false);
        // The series joins the chart before any attachAxis(), and each axis is added before it is
        // attached; Qt Charts refuses to attach across different charts. The chart then owns the
        // series and the axes.
        chartTrafficBar->addSeries(barSeriesTraffic);
        axisXTrafficBar = new QBarCategoryAxis;
        axisXTrafficBar->setGridLineVisible(false);
        axisXTrafficBar->setLabelsColor(Qt::gray);
        chartTrafficBar->addAxis(axisXTrafficBar, Qt::AlignBottom);
        barSeriesTraffic->attachAxis(axisXTrafficBar);
        axisYTrafficBar = areastats::valueAxis();
        chartTrafficBar->addAxis(axisYTrafficBar, Qt::AlignLeft);
        barSeriesTraffic->attachAxis(axisYTrafficBar);
        chartViewTrafficBar = new ZNChartView(chartTrafficBar, widgetTrafficBar);
        chartViewTrafficBar->setObjectName(QStringLiteral("chartViewTrafficBar"));
        chartViewTrafficBar->setRenderHint(QPainter::Antialiasing);
        // Keeps an open callout beside the pointer as it moves over the chart.
        connect(chartViewTrafficBar, &ZNChartView::mouseMoved, q, [this](QPoint p) { callout.follow(p); });
        widgetTrafficBar->layout()->addWidget(chartViewTrafficBar);
    }
    // The page's own colours, set on its charts rather than on the window.
    barSetTrafficEnter->setColor(enterColour);
    barSetTrafficEnter->setBorderColor(Qt::transparent);
    barSetTrafficLeave->setColor(leaveColour);
    barSetTrafficLeave->setBorderColor(Qt::transparent);
    const QStringList labels = rules::flowLabels(method, date);
    // One entry per label, starting at zero. Bars are matched to categories by position, so a slot
    // without a record needs a 0 to keep the later bars under their own labels.
    QVector<int> enter(labels.size(), 0);
    QVector<int> leave(labels.size(), 0);
    for (const RegionFlowRecord &r : rows) {
        const int slot = rules::flowSlotOf(method, date, rules::rowTime(r.get_time()));
        // Drops a record whose time falls outside the period drawn; its slot would index past the
        // vectors. Two records in one slot are not added up: the later one replaces the earlier.
        if (slot >= 0 && slot < labels.size()) {
            enter[slot] = r.get_enterCount();
            leave[slot] = r.get_leaveCount();
        }
    }
    int largest = 0;
    QList<qreal> enterValues;
    QList<qreal> leaveValues;
    for (int i = 0; i < labels.size(); ++i) {
        enterValues.append(enter[i]);
        leaveValues.append(leave[i]);
        // The value axis covers both sets: with 0, 5, 2 entering and 1, 3, 9 leaving, largest ends
        // at 9. Without records it stays 0.
        largest = std::max({largest, enter[i], leave[i]});
    }
    // append() adds to what is there, so the previous search's values must go first or the new
    // bars would start behind them.
    if (barSetTrafficEnter->count() > 0)
        barSetTrafficEnter->remove(0, barSetTrafficEnter->count());
    if (barSetTrafficLeave->count() > 0)
        barSetTrafficLeave->remove(0, barSetTrafficLeave->count());
    barSetTrafficEnter->append(enterValues);
    barSetTrafficLeave->append(leaveValues);
    chartTrafficBar->setTitle(dateEditTraffic->text() + QLatin1Char(' ') + areastats::tr_("TK_GuestFlowStatistics"));
    axisXTrafficBar->setCategories(labels);
    axisYTrafficBar->setRange(0, rules::axisTop(largest));
}

// Fills the pointers that c refers to, so the caller's own members hold the new objects
// afterwards. The caller must check that they are still null, since a second call would build
// another chart into the same container. The container needs a layout already.
void AreaPeopleStatistics::Private::buildLineChart(const areastats::LineChart &c, const std::pair<const char *, const char *> &names,
                                                  QWidget *container, const char *viewName)
{
    *c.first = areastats::newLine(areastats::themeColor("$legend_color_1", QColor(0x3b, 0x8c, 0xff)));
    (*c.first)->setName(areastats::tr_(names.first));
    *c.second = areastats::newLine(areastats::themeColor("$legend_color_2", QColor(0x2e, 0xd1, 0xa3)));
    (*c.second)->setName(areastats::tr_(names.second));
    *c.chart = areastats::newChart(true);
    (*c.chart)->addSeries(*c.first);
    (*c.chart)->addSeries(*c.second);
    *c.axisX = new QCategoryAxis;
    (*c.axisX)->setGridLineVisible(false);
    (*c.axisX)->setLabelsColor(Qt::gray);
    (*c.axisX)->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    (*c.chart)->addAxis(*c.axisX, Qt::AlignBottom);
    *c.axisY = areastats::valueAxis();
    (*c.chart)->addAxis(*c.axisY, Qt::AlignLeft);
    // Comes after the series and the axes have been added to the chart, which attachAxis()
    // requires.
    for (QLineSeries *s : {*c.first, *c.second}) {
        s->attachAxis(*c.axisX);
        s->attachAxis(*c.axisY);
    }
    *c.view = new ZNChartView(*c.chart, container);
    (*c.view)->setObjectName(QLatin1String(viewName));
    (*c.view)->setRenderHint(QPainter::Antialiasing);
    connect(*c.view, &ZNChartView::mouseMoved, q, [this](QPoint p) { callout.follow(p); });
    container->layout()->addWidget(*c.view);
}

void AreaPeopleStatistics::Private::updateTrafficLineChart(const QMap<QString, RegionFlowRecord> &rows, int method,
                                                           const QDate &date)
{
    if (!lineSeriesTrafficEnter) {
        buildLineChart(areastats::LineChart{&lineSeriesTrafficEnter, &lineSeriesTrafficLeave, &axisXTrafficLine, &axisYTrafficLine,
                                 &chartTrafficLine, &chartViewTrafficLine},
                       {"TK_AreaEnter", "TK_AreaLeave"}, widgetTrafficLine, "chartViewTrafficLine");
        // Connected here and not in buildLineChart(), because each line has its own slot to tell
        // which one is pointed at.
        connect(lineSeriesTrafficEnter, &QLineSeries::hovered, q, &AreaPeopleStatistics::slotInLineSelected);
        connect(lineSeriesTrafficLeave, &QLineSeries::hovered, q, &AreaPeopleStatistics::slotOutLineSelected);
    }
    const QStringList labels = rules::flowLabels(method, date);
    QVector<QPointF> enter;
    QVector<QPointF> leave;
    int largest = 0;
    for (const RegionFlowRecord &r : rows) {
        // Unlike the bars, a slot without a record gets no zero: it has no point, and the line
        // runs straight between its neighbours. With records in slots 2 and 5, one segment joins
        // them.
        const int slot = rules::flowSlotOf(method, date, rules::rowTime(r.get_time()));
        if (slot < 0 || slot >= labels.size())
            continue;
        enter.append(QPointF(slot, r.get_enterCount()));
        leave.append(QPointF(slot, r.get_leaveCount()));
        largest = std::max({largest, r.get_enterCount(), r.get_leaveCount()});
    }
    // Swaps in all the points at once, which redraws once and leaves nothing of the previous
    // search.
    lineSeriesTrafficEnter->replace(enter);
    lineSeriesTrafficLeave->replace(leave);
    if (!enter.isEmpty()) {
        lineSeriesTrafficEnter->setPointsVisible(true);
        lineSeriesTrafficLeave->setPointsVisible(true);
    }
    chartTrafficLine->setTitle(dateEditTraffic->text() + QLatin1Char(' ') + areastats::tr_("TK_GuestFlowStatistics"));
    // categoriesLabels() returns a copy, so removing entries inside the loop is allowed. The old
    // labels must be gone before appending: a category axis rejects a repeated label, and one
    // whose value is not above the last.
    for (const QString &l : axisXTrafficLine->categoriesLabels())
        axisXTrafficLine->remove(l);
    // The label's value is its slot number, so label i stands right under the point at x = i.
    for (int i = 0; i < labels.size(); ++i)
        axisXTrafficLine->append(labels[i], i);
    // 24 labels give a range of 0 to 23; an empty list gives 0 to 0 instead of a negative end.
    axisXTrafficLine->setRange(0, std::max(0, int(labels.size()) - 1));
    axisYTrafficLine->setRange(0, rules::axisTop(largest));
}

void AreaPeopleStatistics::Private::updateAreaLineChart(const QMap<QString, RegionStayRecord> &rows, int method,
                                                        const QDate &date)
{
    if (!lineSeriesAreaStay) {
        buildLineChart(areastats::LineChart{&lineSeriesAreaStay, &lineSeriesAreaPeak, &axisXAreaLine, &axisYAreaLine, &chartAreaLine,
                                 &chartViewAreaLine},
                       {"TK_AverageRegionalStay", "TK_Spike"}, widgetAreaLine, "chartViewAreaLine");
        connect(lineSeriesAreaStay, &QLineSeries::hovered, q, &AreaPeopleStatistics::slotStayLineSelected);
        connect(lineSeriesAreaPeak, &QLineSeries::hovered, q, &AreaPeopleStatistics::slotPeakLineSelected);
    }
    // A day has no peak line, just as its table and workbook have no peak column. The series is
    // filled all the same and merely hidden.
    lineSeriesAreaPeak->setVisible(method != rules::Day);
    QVector<QPointF> stay;
    QVector<QPointF> peak;
    int largest = 0;
    for (const RegionStayRecord &r : rows) {
        const int x = rules::staySlotOf(method, date, rules::rowTime(r.get_time()));
        // Taken before the check below, so a record without a place on the time axis still counts
        // towards the height of the value axis.
        largest = std::max({largest, r.get_averageStay(), r.get_peak()});
        // A negative slot means the record does not belong to the period drawn.
        if (x < 0)
            continue;
        stay.append(QPointF(x, r.get_averageStay()));
        peak.append(QPointF(x, r.get_peak()));
    }
    lineSeriesAreaStay->replace(stay);
    lineSeriesAreaPeak->replace(peak);
    // A line through a single point draws nothing, so the point itself is made visible then. From
    // two points on the line is enough, and the markers are switched off again.
    const bool markers = peak.size() == 1;
    lineSeriesAreaStay->setPointsVisible(markers);
    lineSeriesAreaPeak->setPointsVisible(markers);
    chartAreaLine->setTitle(dateEditArea->text() + comboBoxAreaStatisticalContent->currentText());
    for (const QString &l : axisXAreaLine->categoriesLabels())
        axisXAreaLine->remove(l);
    // Each pair holds the position first and the text second, while append() takes them the other
    // way round.
    for (const auto &label : rules::stayAxisLabels(method, date))
        axisXAreaLine->append(label.second, label.first);
    // The axis covers the whole period, not just the part with records, so a half-finished day
    // leaves its right side empty.
    axisXAreaLine->setRange(0, rules::stayAxisEnd(method, date));
    axisYAreaLine->setRange(0, rules::axisTop(largest));
}

void AreaPeopleStatistics::Private::exportChart(QWidget *chart, const char *pattern)
{
    const QString path = FileChooser::getSaveFileName(q, areastats::tr_("TK_SaveImportResult"), exportName(pattern),
                                                      QStringLiteral("*.jpg"));
    // The user cancelled: no message and no file.
    if (path.isEmpty())
        return;
    // Written whole or not at all: a picture that cannot be saved leaves
    // an existing file as it was.
    QSaveFile file(path);
    // Both steps must succeed before any picture data is written. Returning here discards the
    // temporary file, because QSaveFile touches the target only in commit().
    if (!file.open(QIODevice::WriteOnly) || !OwnerOnly::restrictFile(file)) {
        ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_("TK_SeleteFileOpenFaile"), q, 2);
        return;
    }
    // Renders the widget at its present size, so the picture has the dimensions the chart has on
    // the page.
    const QPixmap picture = chart->grab();
    // commit() is what replaces the target, and it is not reached when encoding the picture
    // failed.
    if (!picture.save(&file, "jpg") || !file.commit()) {
        file.cancelWriting();
        ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_("TK_ExportFailed"), q, 2);
        return;
    }
    ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_("TK_Exportcompleted"), q, 1);
}

QString AreaPeopleStatistics::Private::flowSlotText(int index) const
{
    // Lists the start of each slot for the search last drawn, in the order of the chart's
    // positions, so index picks the time directly.
    const QList<QDateTime> starts = rules::flowSlotStarts(trafficDrawnMethod, trafficDrawnDate);
    // Rounding a hovered position can give an index outside the list; the callout then shows an
    // empty time.
    if (index < 0 || index >= starts.size())
        return QString();
    const QDateTime t = starts[index];
    // The slots of a day share one date and need the time of day; for a week or a month the date
    // is enough.
    return trafficDrawnMethod == rules::Day ? t.toString(areastats::minuteFormat()) : t.toString(areastats::dayFormat());
}

void AreaPeopleStatistics::Private::lineHovered(QLineSeries *other, int tab, const char *name, const QPointF &point,
                                               bool state)
{
    // The other line fades while one is pointed at.
    other->setOpacity(state ? 0.1 : 1);
    // The pointer has left the line: the other line is opaque again by now, and the callout goes
    // with it.
    if (!state) {
        callout.hide();
        return;
    }
    // The pointer may be between two points, so the nearest position counts: 3.4 reads as 3 and
    // 3.6 as 4.
    const int x = qRound(point.x());
    QString when;
    if (tab == 0) {
        when = flowSlotText(x);
    } else {
        // Positions on the area chart have their own scale, so the time comes from staySlotTime()
        // and not from the flow slots.
        const QDateTime t = rules::staySlotTime(areaDrawnMethod, areaDrawnDate, x);
        when = t.toString(areaDrawnMethod == rules::Month ? areastats::dayFormat() : areastats::minuteFormat());
    }
    // Halves round upwards.
    const int value = int(std::floor(point.y() + 0.5));
    // The value shown belongs to the place pointed at, so between two points it is one in between:
    // a height of 12.5 shows as 13. QCursor::pos() is in screen coordinates, which showCallout()
    // expects.
    q->showCallout(when + QLatin1Char('\n') + areastats::tr_(name) + QStringLiteral("    ") + QString::number(value), QCursor::pos());
}

void AreaPeopleStatistics::Private::exportTable(int tab, const char *pattern)
{
    // The dialog comes before the request, so cancelling costs no query and leaves exportFilePath
    // empty.
    const QString path = FileChooser::getSaveFileName(q, areastats::tr_("TK_SaveImportResult"), exportName(pattern),
                                                      QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    // Must be set before the slot is called, which reads it together with the isExporting flag its
    // caller has set. The query uses the form's present conditions, so the workbook follows them
    // even when the table on screen came from an earlier search.
    exportFilePath = path;
    // Asks the server again and writes the workbook instead of drawing.
    if (tab == 0)
        q->on_pushButtonTrafficSearch_clicked();
    else
        q->on_pushButtonAreaSearch_clicked();
}

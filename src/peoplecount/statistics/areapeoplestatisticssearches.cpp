/*
 * Turns the conditions on the form into requests to the server and passes the answers on to the
 * screen or to a workbook. A search reads the controls, marks the page busy and sends; its answer
 * or failure handler clears the busy state and ends in searchDone with the tab number and the
 * outcome. An empty workbook path means draw the charts and the table, any other path means write
 * that file instead. Exporting a table therefore goes through a search, while exporting a chart
 * only takes a picture of the widget on screen.
 */
#include "peoplecount/statistics/areapeoplestatistics.h"
#include "peoplecount/statistics/areapeoplestatistics_p.h"

// The area people-counting statistics page's searches and what their answers
// become: the charts (AreaStatisticsCharts), the tables, the exports.

// ---- searches ----

void AreaPeopleStatistics::Private::searchFailed(int tab, const char *key, int code)
{
    // Ends the busy state that the search switched on before sending; the answer handlers do the
    // same as their first step.
    busy(false);
    // The code is appended directly to the translated text. In these messages the last argument is
    // 2 for a failure and 1 for a success.
    ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_(key) + QString::number(code), q, 2);
    emit q->searchDone(tab, false);
}

// Last step of an export, reached from both answer handlers after the busy state has ended. The
// outcome it emits is that of the file: a good answer whose workbook cannot be written still ends
// as searchDone(tab, false).
void AreaPeopleStatistics::Private::writeWorkbook(int tab, const QString &path, const QList<QList<QVariant>> &rows)
{
    ExcelHelper *excel = ExcelHelper::instance();
    if (excel->setExcel(path, rows)) {
        ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_("TK_Exportcompleted"), q, 1);
        emit q->searchDone(tab, true);
        return;
    }
    // The detailed reason goes to the log only; the user sees the general message.
    qWarning().noquote() << "AreaPeopleStatistics: the workbook could not be written:" << excel->lastError();
    ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_("TK_ExportFailed"), q, 2);
    emit q->searchDone(tab, false);
}

// The method, the date and the workbook path are copied into the answer handler. The answer is
// then shown for the period that was asked for, even if the controls have changed in the meantime.
void AreaPeopleStatistics::Private::searchTraffic(const QString &workbook)
{
    const int method = trafficMethod();
    int type = f.comboBoxTrafficStatisticalType->currentData().toInt();
    const QDate date = f.dateEditTraffic->date();
    // The number of targets can change the type. One device that stands for four channels gives
    // four targets, so OneChannel becomes SeveralChannels; with a single target the type stays as
    // chosen.
    const std::vector<RegionFlowTarget> targets = channels->targets();
    // A recorder chosen as the one device: its channels, summed.
    if (type == rules::OneChannel && targets.size() > 1)
        type = rules::SeveralChannels;
    TelvarGetRegionPeopleFlowStatisticsRequestMessage req;
    req.setQueryInfo(rules::flowQuery(ClientSession::getCurUserId(), method, type, date, targets));
    // Set before sending, so that whichever handler runs finds the busy state on and can end it.
    busy(true);
    ClientRequest::send<TelvarGetRegionPeopleFlowStatisticsResponseMessage>(
            req, q,
            [this, method, date, workbook](TelvarGetRegionPeopleFlowStatisticsResponseMessage &answer) {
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
    // The rows are keyed by text, and a QMap iterates in key order. The workbook, the charts and
    // the table all work from this one map.
    const QMap<QString, RegionFlowRecord> map = rules::rowMap(rows);
    // An export returns before anything is drawn, so the charts and the table on screen keep the
    // result of the earlier search.
    if (!workbook.isEmpty()) {
        writeWorkbook(0, workbook,
                      rules::flowWorkbook(method, map, {areastats::tr_("TK_Time"), areastats::tr_("TK_EnterPerson"), areastats::tr_("TK_LeavePerson")},
                                          areastats::dayFormat(), areastats::minuteFormat()));
        return;
    }
    charts->showFlow(map, method, date, flowTitle());
    f.widgetTrafficTable->updateDatas(areastats::tableRows(rules::flowTable(method, map, areastats::dayFormat(), areastats::minuteFormat())));
    ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_("TK_SearchFinished"), q, 1);
    f.widgetTrafficBar->show();
    f.widgetTrafficLine->show();
    emit q->searchDone(0, true);
}

void AreaPeopleStatistics::Private::searchArea(const QString &workbook)
{
    const int method = areaMethod();
    const QDate date = f.dateEditArea->date();
    // With no area selected the index is -1 and the current data is invalid, which toInt() would
    // turn into 0. Passing kUnset keeps "no area" apart from an area numbered 0.
    const ST_MSGRegionPeopleStayStatisticsReq query =
            rules::stayQuery(ClientSession::getCurUserId(), method, date, f.timeEditTimeQuantumStart->time(),
                             f.timeEditTimeQuantumEnd->time(),
                             f.comboBoxArea->currentIndex() >= 0 ? f.comboBoxArea->currentData().toInt() : rules::kUnset);
    // Shared by both kinds of request below, so a failure reads the same to the user whichever was
    // sent.
    const auto failed = [this](const ClientRequestError &error) {
        searchFailed(1, "TK_GetRegionPeopleStayDetailFail", error.code());
    };
    busy(true);
    // A month's statistics and a day's or week's details answer alike.
    const auto ask = [&](auto req, auto answerType) {
        using Answer = decltype(answerType);
        // The outer lambda may capture by reference because it is called before searchArea()
        // returns. The answer handler runs later and so copies what it needs. The parameter
        // answerType serves only to name the answer's type.
        req.setQueryInfo(query);
        ClientRequest::send<Answer>(
                req, q,
                [this, method, date, workbook](Answer &answer) {
                    areaAnswered(answer.get_stays(), method, date, workbook);
                },
                failed);
    };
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
        // A day has two columns; a week or a month gets the peak as a third. The chart follows the
        // same rule and hides its peak line for a day.
        QStringList header{areastats::tr_("TK_Time"), areastats::tr_("TK_AverageRegionalStay")};
        if (method != rules::Day)
            header.append(areastats::tr_("TK_Spike"));
        writeWorkbook(1, workbook, rules::stayWorkbook(method, map, header, areastats::dayFormat(), areastats::minuteFormat()));
        return;
    }
    charts->showStay(map, method, date, stayTitle());
    f.widgetAreaTable->updateDatas(areastats::tableRows(rules::stayTable(method, map, areastats::dayFormat(), areastats::minuteFormat())));
    ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_("TK_SearchFinished"), q, 1);
    f.widgetAreaLine->show();
    emit q->searchDone(1, true);
}

// ---- exports ----

void AreaPeopleStatistics::Private::exportChart(QWidget *chart, const char *pattern)
{
    const QString path = FileChooser::getSaveFileName(q, areastats::tr_("TK_SaveImportResult"), exportName(pattern),
                                                      QStringLiteral("*.jpg"));
    // An empty path means that no file was chosen, so the export ends without a message.
    if (path.isEmpty())
        return;
    // Written whole or not at all: a picture that cannot be saved leaves
    // an existing file as it was.
    QSaveFile file(path);
    // Both steps come before any picture data is written. Returning without commit() makes
    // QSaveFile drop its temporary file.
    if (!file.open(QIODevice::WriteOnly) || !OwnerOnly::restrictFile(file)) {
        ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_("TK_SeleteFileOpenFaile"), q, 2);
        return;
    }
    // Draws the widget as it looks now, so the picture has its current size, colours and language.
    const QPixmap picture = chart->grab();
    // commit() puts the new file in place and is reached only if the whole picture was saved,
    // because || stops at the first failure.
    if (!picture.save(&file, "jpg") || !file.commit()) {
        file.cancelWriting();
        ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_("TK_ExportFailed"), q, 2);
        return;
    }
    ZNMessageBoxFlowDownWidget::showMessage(areastats::tr_("TK_Exportcompleted"), q, 1);
}

void AreaPeopleStatistics::Private::exportTable(int tab, const char *pattern)
{
    const QString path = FileChooser::getSaveFileName(q, areastats::tr_("TK_SaveImportResult"), exportName(pattern),
                                                      QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    // The path must be stored before the search is started, since the slots called below take no
    // arguments.
    exportFilePath = path;
    // Asks the server again and writes the workbook instead of drawing.
    if (tab == 0)
        q->on_pushButtonTrafficSearch_clicked();
    else
        q->on_pushButtonAreaSearch_clicked();
}

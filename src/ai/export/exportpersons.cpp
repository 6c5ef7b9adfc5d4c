#include "ai/export/exportpersons.h"
#include "ai/export/exportpersons_p.h"

ExportPersons::ExportPersons(QWidget *parent) : ZNDialog(parent), d(new Private)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("ExportPersons"));
    resize(355, 324);
    d->icon = new QLabel(this);
    d->icon->setObjectName(QStringLiteral("label_3"));
    d->icon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/export_16.png")));
    d->title = new QLabel(this);
    d->title->setObjectName(QStringLiteral("labeltitle"));
    d->close = new QPushButton(this);
    d->close->setObjectName(QStringLiteral("pushButtonClose"));
    d->close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    d->close->setFocusPolicy(Qt::NoFocus);
    d->templet = new QPushButton(this);
    d->templet->setObjectName(QStringLiteral("pushButtonExportPersonsTemplet"));
    d->exportButton = new QPushButton(this);
    d->exportButton->setObjectName(QStringLiteral("pushButtonExportPersons"));
    // 200 wide, or wider where a translation needs it.
    for (QPushButton *b : {d->templet, d->exportButton}) {
        b->setMinimumSize(200, 35);
        b->setFocusPolicy(Qt::NoFocus);
    }
    d->line = new QFrame(this);
    d->line->setObjectName(QStringLiteral("line"));
    d->line->setFrameShape(QFrame::HLine);
    d->cancel = new QPushButton(this);
    d->cancel->setObjectName(QStringLiteral("pushButtoncancel"));
    d->cancel->setMinimumSize(80, 28);

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(d->icon);
    titleRow->addWidget(d->title);
    titleRow->addStretch();
    titleRow->addWidget(d->close);
    auto *actions = new QVBoxLayout;
    actions->setSpacing(16);
    actions->addWidget(d->templet, 0, Qt::AlignHCenter);
    actions->addWidget(d->exportButton, 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(d->cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 15);
    layout->addLayout(titleRow);
    layout->addStretch();
    layout->addLayout(actions);
    layout->addStretch();
    layout->addWidget(d->line);
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    initForm();
}

ExportPersons::~ExportPersons()
{
    // The writer holds its own copy of the rows; it only has to end.
    if (d->writer) {
        d->writer->wait();
        delete d->writer;
    }
}

void ExportPersons::initForm()
{
    AppStyleHelper::updateWidgetStyle(d->title, 7);
    for (QPushButton *b : {d->templet, d->exportButton, d->cancel})
        AppStyleHelper::updateWidgetStyle(b, 1);
    AppStyleHelper::updateWidgetStyle(d->line, 14);
    if (!d->inactivity) {
        d->inactivity = new QTimer(this);
        d->inactivity->setSingleShot(true);
        connect(d->inactivity, &QTimer::timeout, this, &ExportPersons::importTimeout);
        d->step = new QTimer(this);
        d->step->setSingleShot(true);
        d->step->setInterval(0);
        connect(d->step, &QTimer::timeout, this, [this] {
            if (d->stage == Private::Stage::Queueing)
                queueSomePictures();
        });
        d->retry = new QTimer(this);
        d->retry->setSingleShot(true);
        connect(d->retry, &QTimer::timeout, this, [this] { offerRefused(); });
    }
    retranslateUi();
}

void ExportPersons::retranslateUi()
{
    d->title->setText(exportpersons::tr_("TK_ExportPersonnelInfo"));
    d->templet->setText(exportpersons::tr_("TK_ExportTemplet"));
    d->exportButton->setText(exportpersons::tr_("TK_ExportPersonnelInfo"));
    d->cancel->setText(exportpersons::tr_("TK_Cancel"));
}

void ExportPersons::setShowGuardian(bool show)
{
    d->guardian = show;
}

void ExportPersons::setGroupMap(const QHash<int, QString> &groups)
{
    d->groups = groups;
    d->ids = groups.keys();
    std::sort(d->ids.begin(), d->ids.end());
}

QHash<int, QString> ExportPersons::groupMap() const
{
    return d->groups;
}

QList<int> ExportPersons::groupIds() const
{
    return d->ids;
}

void ExportPersons::setInactivityMs(int ms)
{
    Private::inactivityMs = ms;
}

void ExportPersons::setRetryMs(int ms)
{
    Private::retryMs = ms;
}

bool ExportPersons::isExporting() const
{
    return d->stage != Private::Stage::Idle;
}

DevProgressDialog *ExportPersons::progressDialog() const
{
    return d->progress.data();
}

QString ExportPersons::exportPath() const
{
    return d->exportPath;
}

int ExportPersons::pendingDownloads() const
{
    return d->downloads.size();
}

bool ExportPersons::passwordColumn()
{
    return AppConfigHelper::instance()->getOEMConfig().personPasswordHidden == 0;
}

ExcelRow ExportPersons::headerRow(bool guardian, bool withPassword)
{
    ExcelRow row{exportpersons::tr_("TK_Name"), exportpersons::tr_("TK_Gender(1.male  2.female)"), exportpersons::tr_("TK_Birthday(2010-01-01)"),
                 exportpersons::tr_("TK_Number"), exportpersons::tr_("TK_TypeCode"), exportpersons::tr_("TK_FaceLib"), exportpersons::tr_("TK_picPath"), exportpersons::tr_("TK_ValidTime"),
                 exportpersons::tr_(guardian ? "TK_GuardianAccount" : "TK_remark"), exportpersons::tr_("TK_AccessCard")};
    if (withPassword)
        row << exportpersons::tr_("TK_Password");
    return row;
}

QString ExportPersons::cleanName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control
            || c == QChar(0x7f))
            out += QLatin1Char('_');
        else
            out += c;
    }
    bool onlyDots = true;
    for (const QChar c : out)
        onlyDots = onlyDots && (c == QLatin1Char('.') || c.isSpace());
    return onlyDots ? QStringLiteral("_") : out;
}

QString ExportPersons::cleanLibraryPath(const QString &path)
{
    QStringList parts;
    for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << cleanName(part);
    return parts.join(QLatin1Char('/'));
}

// ---------------------------------------------------------------------------
// The template.

void ExportPersons::on_pushButtonExportPersonsTemplet_clicked()
{
    const QString path = FileChooser::getSaveFileName(this, exportpersons::tr_("TK_SaveImportResult"),
                                                      FileChooser::proposedPath(d->recorder ? QStringLiteral("nvrTempletPersons.xlsx")
                                                                                            : QStringLiteral("templetPersons.xlsx")),
                                                      QStringLiteral("*.xlsx  *.xls"));
    if (path.isEmpty())
        return;
    // The workbook is written beside the chosen file and renamed over it, so
    // a failure leaves what was there.
    QString error;
    ExcelWriteOptions options;
    options.textFormat = true;
    const ExcelDataList rows{headerRow(d->guardian, passwordColumn())};
    options.columnWidths = ExcelWriteOptions::fittedWidths(rows);
    if (!ExcelHelper::writeWorkbook(path, rows, options, &error)) {
        qWarning() << "ExportPersons template not written:" << error;
        setTips(exportpersons::tr_("TK_ExportFailed"), 2);
        return;
    }
    Q_EMIT exportSuccess(true);
    close();
}

// ---------------------------------------------------------------------------
// The export.

void ExportPersons::askPersonTypes()
{
    TelvarGetArchiveTypeRequestMessage request;
    request.kind = 1;
    request.user_id = ClientSession::getCurUserId();
    d->ticket = ClientRequest::send<TelvarGetArchiveTypeResponseMessage>(
            request, this,
            [this](TelvarGetArchiveTypeResponseMessage &answer) {
                d->ticket = 0;
                d->typeNames.clear();
                for (const TelvarPersonType &t : answer.get_types()) {
                    const int code = t.get_type_code() != telvar::kUnsetInt ? t.get_type_code() : t.get_id();
                    d->typeNames.insert(code, AppTranslationHelper::getStringAfterTranslation(t.get_type_name()));
                }
                askLibraries();
            },
            [this](const ClientRequestError &error) {
                d->ticket = 0;
                d->typeNames.clear();
                qDebug() << "ExportPersons::getPersonType failed, error = " << error.text();
                refuseExport(exportpersons::tr_("TK_ExportFailed") + error.text());
            });
}

void ExportPersons::askLibraries()
{
    // The library column names each person's library from its top library
    // down; without the libraries it stays empty, as before an export could.
    d->ticket = ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            TelvarGetPersonGroupListRequestMessage(), this,
            [this](TelvarGetPersonGroupListResponseMessage &answer) {
                d->ticket = 0;
                d->libraries = std::move(answer.person_groups);
                // Parents first: shorter codes, then by code.
                std::stable_sort(d->libraries.begin(), d->libraries.end(),
                                 [](const TelvarPersonGroup &a, const TelvarPersonGroup &b) {
                                     return a.get_code().size() != b.get_code().size()
                                                    ? a.get_code().size() < b.get_code().size()
                                                    : a.get_code() < b.get_code();
                                 });
                d->rootId = DAXClientPersonImportManager::getRootName(d->libraries);
                askFirstPage();
            },
            [this](const ClientRequestError &error) {
                d->ticket = 0;
                qDebug() << "ExportPersons: the libraries could not be read" << error.code();
                d->libraries.clear();
                d->rootId = DAXClientPersonImportManager::getRootName(d->libraries);
                askFirstPage();
            });
}

void ExportPersons::askFirstPage()
{
    d->request = TelvarGetArchiveRequestMessage();
    d->request.setListGroupID(std::vector<int>(d->ids.begin(), d->ids.end()));
    d->request.page_no = 1;
    d->request.page_size = exportpersons::kPageSize;
    d->request.user_id = ClientSession::getCurUserId();
    d->ticket = ClientRequest::send<TelvarGetArchiveResponseMessage>(
            d->request, this,
            [this](TelvarGetArchiveResponseMessage &answer) {
                d->ticket = 0;
                d->reset();
                d->exportPath = d->askedPath;
                d->picRoot = QFileInfo(d->exportPath).absolutePath() + QStringLiteral("/pic");
                takePage(answer);
                d->pageCount = answer.get_page_count();
                d->serverTotal = answer.get_total_count();
                if (d->serverTotal <= 0) {
                    qDebug() << "Person is empty";
                    refuseExport(exportpersons::tr_("TK_PersonsEmpty"));
                    return;
                }
                d->nextPage = answer.get_page_no() + 1;
                d->exportButton->setEnabled(true);
                // Past asking before the dialog gives way to the progress.
                d->stage = Private::Stage::Fetching;
                close();
                if (!d->progress)
                    d->progress = new DevProgressDialog(this);
                d->progress->showAddProcessBar(0, d->serverTotal);
                d->progress->changeProcess(d->serverTotal, d->failedPages, int(d->fetched.size()));
                fetchNextPage();
            },
            [this](const ClientRequestError &error) {
                d->ticket = 0;
                qDebug() << "getPersons fail";
                refuseExport(exportpersons::tr_("TK_ExportFailed") + error.text());
            });
}

void ExportPersons::doAfterWidgetHide()
{
    if (d->stage != Private::Stage::Asking)
        return;
    ClientRequest::cancel(d->ticket);
    d->ticket = 0;
    d->stage = Private::Stage::Idle;
    d->exportButton->setEnabled(true);
}

void ExportPersons::refuseExport(const QString &tip)
{
    d->stage = Private::Stage::Idle;
    d->exportButton->setEnabled(true);
    setTips(tip, 2);
}

void ExportPersons::takePage(const TelvarGetArchiveResponseMessage &response)
{
    const std::vector<TelvarArchive> &page = response.get_archives();
    d->fetched.insert(d->fetched.end(), page.begin(), page.end());
    for (const auto &entry : response.get_access())
        d->access.emplace(entry.first, entry.second);
    for (const auto &entry : response.get_faces())
        d->faces.emplace(entry.first, entry.second);
}

void ExportPersons::on_pushButtonExportPersons_clicked()
{
    if (isExporting()) {
        if (d->progress)
            d->progress->raise();
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    qDebug() << "ExportPersons  currentDateTime" << now.toSecsSinceEpoch();
    QString path = FileChooser::getSaveFileName(
            this, exportpersons::tr_("TK_SaveImportResult"),
            FileChooser::proposedPath((d->recorder ? QStringLiteral("nvrFaceExport_%1.xlsx") : QStringLiteral("FaceExport_%1.xlsx"))
                                              .arg(now.toString(QStringLiteral("yyyyMMdd_hhmmss")))),
            QStringLiteral("*.xlsx *.xls"));
    if (path.isEmpty()) {
        setTips(exportpersons::tr_("TK_PathEmpty"), 2);
        return;
    }
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".xlsx");
    if (d->recorder)
        return startRecorderExport(path);
    // The dialog stays open and usable while the export's first questions
    // are out; the button waits for their answers.
    d->askedPath = QFileInfo(path).absoluteFilePath();
    d->stage = Private::Stage::Asking;
    d->exportButton->setEnabled(false);
    askPersonTypes();
}

void ExportPersons::fetchNextPage()
{
    if (d->nextPage > d->pageCount)
        return startQueueing();
    // One page per answer: the next is asked once this one is in.
    d->request.page_no = d->nextPage++;
    d->request.page_size = exportpersons::kPageSize;
    const auto next = [this] {
        if (d->progress)
            d->progress->changeProcess(d->serverTotal, d->failedPages, int(d->fetched.size()));
        fetchNextPage();
    };
    d->ticket = ClientRequest::send<TelvarGetArchiveResponseMessage>(
            d->request, this,
            [this, next](TelvarGetArchiveResponseMessage &answer) {
                d->ticket = 0;
                if (d->stage != Private::Stage::Fetching)
                    return;
                takePage(answer);
                next();
            },
            [this, next](const ClientRequestError &) {
                d->ticket = 0;
                if (d->stage != Private::Stage::Fetching)
                    return;
                ++d->failedPages;
                next();
            });
}

ExcelDataList ExportPersons::buildRows() const
{
    const bool password = passwordColumn();
    ExcelDataList rows;
    rows.reserve(int(d->fetched.size()) + 1);
    rows << headerRow(d->guardian, password);
    for (const TelvarArchive &p : d->fetched) {
        const Private::PersonState state = d->persons.value(p.get_id());
        ExcelRow row;
        row << QString::fromStdString(p.get_name());
        row << (p.get_gender() == 1 || p.get_gender() == 2 ? QString::number(p.get_gender()) : QString());
        row << QString::fromStdString(p.get_birthday()).left(10);
        row << QString::fromStdString(p.get_certificate_no());
        const int type = p.get_archive_type_code();
        if (d->typeNames.contains(type)) {
            row << d->typeNames.value(type);
        } else {
            qDebug() << "archive type don't exist, type code = " << type;
            row << (type == telvar::kUnsetInt ? QString() : QString::number(type));
        }
        if (d->recorder)
            row << d->groups.value(p.get_archive_group_id());
        else
            row << DAXClientPersonImportManager::getComboNodeName(p.get_archive_group_id(), d->rootId, d->libraries);
        row << state.folder;
        const std::string &begin = p.get_valid_time_begin();
        const std::string &end = p.get_valid_time_end();
        const bool permanent = (begin == exportpersons::kForever && end == exportpersons::kForever) || (begin.empty() && end.empty());
        row << (permanent ? QString() : QString::fromStdString(begin) + QLatin1Char('~') + QString::fromStdString(end));
        // The archive keeps no remark: the column stays empty rather than
        // showing a placeholder the import would read back as the remark.
        row << (d->guardian ? QString::fromStdString(DAX_TransDecrypt(p.get_OutGuardian())) : QString());
        const auto access = d->access.find(p.get_id());
        row << (access == d->access.end() ? QString() : QString::fromStdString(access->second.get_card_no()));
        if (password)
            row << (access == d->access.end() ? QString() : QString::fromStdString(access->second.get_password()));
        // After every data column, so the import never reads it as a value.
        if (state.failed || !state.counted)
            row << exportpersons::tr_("TK_DownloadFailed");
        rows << row;
    }
    return rows;
}

void ExportPersons::wirteExcel(const bool &okSoFar)
{
    // A recorder page that never came leaves the workbook incomplete.
    const bool ok = okSoFar && !(d->recorder && d->failedPages > 0);
    if (d->stage == Private::Stage::Idle || d->stage == Private::Stage::Writing)
        return;
    d->stage = Private::Stage::Writing;
    d->inactivity->stop();
    d->retry->stop();
    d->step->stop();
    // Pictures still out count as failed and are not waited for.
    for (auto it = d->downloads.cbegin(); it != d->downloads.cend(); ++it)
        d->persons[it->tag.KeyID].failed = true;
    // Those still moving land later and find no entry.
    d->downloads.clear();
    d->refused.clear();
    const ExcelDataList rows = buildRows();
    ExcelWriteOptions options;
    options.textFormat = true;
    options.columnWidths = ExcelWriteOptions::fittedWidths(rows);
    const QString path = d->exportPath;
    auto written = std::make_shared<bool>(false);
    auto error = std::make_shared<QString>();
    // Ten thousand rows take longer than a frame: written on a worker.
    d->writer = QThread::create([rows, options, path, written, error] {
        *written = ExcelHelper::writeWorkbook(path, rows, options, error.get());
    });
    connect(d->writer, &QThread::finished, this, [this, ok, written, error] {
        d->writer->deleteLater();
        d->writer = nullptr;
        if (d->progress) {
            qDebug() << "export completed";
            d->progress->hide();
            d->progress->deleteLater();
            d->progress = nullptr;
        }
        d->stage = Private::Stage::Idle;
        if (!*written)
            qWarning() << "ExportPersons workbook not written:" << *error;
        Q_EMIT exportSuccess(ok && *written);
    });
    d->writer->start();
}

void ExportPersons::on_pushButtonClose_clicked()
{
    close();
}

void ExportPersons::on_pushButtoncancel_clicked()
{
    close();
}

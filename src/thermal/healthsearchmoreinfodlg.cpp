#include "thermal/healthsearchmoreinfodlg.h"
#include "common/sunkenline.h"

#include "thermal/healthbaseinfowidget.h"
#include "thermal/healthchartviewwidget.h"
#include "thermal/models/healthrows.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/thermal/daxclienthealthrecords.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/airecords.h"
#include "dm/thermalrecords.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QTextDocument>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
HealthSearchMoreInfoDlg::PrintDialogHandler &printHandler()
{
    static HealthSearchMoreInfoDlg::PrintDialogHandler handler;
    return handler;
}
} // namespace

void HealthSearchMoreInfoDlg::setPrintDialogHandler(PrintDialogHandler handler)
{
    printHandler() = std::move(handler);
}

HealthSearchMoreInfoDlg::HealthSearchMoreInfoDlg(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("HealthSearchMoreInfoDlg"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButton"));
    m_close->setMinimumSize(30, 30);
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    title->addWidget(m_title);
    title->addStretch(1);
    title->addWidget(m_close);
    layout->addLayout(title);
    m_baseInfo = new HealthBaseInfoWidget(this);
    m_baseInfo->setObjectName(QStringLiteral("widgetBaseInfo"));
    layout->addWidget(m_baseInfo, 2);
    m_chart = new HealthChartViewWidget(this);
    m_chart->setObjectName(QStringLiteral("widgetChartView"));
    m_chart->setMinimumHeight(280);
    layout->addWidget(m_chart, 3);
    auto *line = flatLine(this, "line");
    layout->addWidget(line);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_print = new QPushButton(this);
    m_print->setObjectName(QStringLiteral("pushButtonPrint"));
    m_export = new QPushButton(this);
    m_export->setObjectName(QStringLiteral("pushButtonHealthExport"));
    for (QPushButton *b : {m_print, m_export}) {
        b->setMinimumWidth(80);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, &HealthSearchMoreInfoDlg::on_pushButtonPrint_clicked);
    connect(m_export, &QPushButton::clicked, this, &HealthSearchMoreInfoDlg::on_pushButtonHealthExport_clicked);
    connect(m_close, &QPushButton::clicked, this, &HealthSearchMoreInfoDlg::on_pushButton_clicked);
    AppStyleHelper::updateWidgetStyle(line, 14);
    hide();
    initForm();
}

HealthSearchMoreInfoDlg::~HealthSearchMoreInfoDlg() = default;

void HealthSearchMoreInfoDlg::initForm()
{
    m_baseInfo->setReadOnlyMode();
    AppStyleHelper::updateWidgetStyle(m_print, 1);
    AppStyleHelper::updateWidgetStyle(m_export, 1);
    AppStyleHelper::updateWidgetStyle(m_close, 4);
    retranslateUi();
    resize(1200, 650);
}

void HealthSearchMoreInfoDlg::retranslateUi()
{
    setWindowTitle(AppLanguageTr::translate("TK_HealthArchive"));
    m_title->setText(AppLanguageTr::translate("TK_HealthArchive"));
    m_print->setText(AppLanguageTr::translate("TK_Print"));
    m_export->setText(AppLanguageTr::translate("TK_Export"));
}

void HealthSearchMoreInfoDlg::showMoreInfo(int personId)
{
    showZNDialog();
    m_chart->queryPersonTemperature(personId);
    m_baseInfo->queryHealthArchive(personId);
}

void HealthSearchMoreInfoDlg::on_pushButton_clicked()
{
    close();
}

QString HealthSearchMoreInfoDlg::buildReportHtml(const PersonHealthArchive &archive, const QString &picturePath,
                                                 const QString &trendPath)
{
    QString group;
    QString parent;
    const QString classText = DAXClientHealthRecords::getGroupPath(
            archive.get_group_id(), DAXClientPersonLibManager::instance()->getPersonGroupList(), group, parent);
    return health::reportHtml(archive, picturePath, trendPath, classText);
}

QString HealthSearchMoreInfoDlg::currentReport()
{
    const PersonHealthArchive &shown = m_baseInfo->shownRecord();
    if (shown.get_obj_id() <= 0) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DataError"), this, 2, 0);
        return QString();
    }
    return buildReportHtml(shown, m_baseInfo->shownPicturePath(), m_chart->saveChartPicture());
}

void HealthSearchMoreInfoDlg::on_pushButtonPrint_clicked()
{
    if (m_baseInfo->shownRecord().get_obj_id() <= 0) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DataError"), this, 2, 0);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setOutputFormat(QPrinter::NativeFormat);
    bool accepted = false;
    if (printHandler()) {
        accepted = printHandler()(printer);
    } else {
        QPrintDialog dialog(&printer, this);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted)
        return;
    // Printing into a file is a printer of its own, without a name.
    if (printer.printerName().isEmpty() && printer.outputFormat() != QPrinter::PdfFormat) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoPrinter"), this, 2, 0);
        return;
    }
    const QPrinter::PrinterState state = printer.printerState();
    if (state == QPrinter::Active || state == QPrinter::Aborted || state == QPrinter::Error) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_PrinterStatusError"), this, 2, 0);
        return;
    }
    const QString html = currentReport();
    if (html.isEmpty())
        return;
    QTextDocument document;
    document.setHtml(html);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    document.setPageSize(QSizeF(int(page.width()) / 6, int(page.height()) / 6));
    document.print(&printer);
    Q_EMIT reportPrinted();
}

bool HealthSearchMoreInfoDlg::exportHealthReport()
{
    QString path = FileChooser::getSaveFileName(this, QStringLiteral("export health report"),
                                                QStringLiteral("HealthArchive"), QStringLiteral("*.pdf"));
    if (path.isEmpty())
        return false;
    // The suffix first: a file named as typed is never touched.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    const QString html = currentReport();
    if (html.isEmpty())
        return false;
    // Written beside the target and renamed once whole, so a failed write
    // leaves an existing report as it was.
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(part);
        QTextDocument document;
        document.setHtml(html);
        document.setPageSize(printer.pageRect(QPrinter::DevicePixel).size());
        document.print(&printer);
    }
    const bool written = QFileInfo(part).size() > 0 && (!QFile::exists(path) || QFile::remove(path))
                         && QFile::rename(part, path);
    if (!written) {
        QFile::remove(part);
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportFailed"), this, 2, 0);
        return false;
    }
    Q_EMIT reportWritten(path);
    return true;
}

void HealthSearchMoreInfoDlg::on_pushButtonHealthExport_clicked()
{
    if (exportHealthReport())
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportSuccess"), this, 1, 0);
}

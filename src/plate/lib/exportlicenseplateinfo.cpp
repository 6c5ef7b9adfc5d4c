#include "plate/lib/exportlicenseplateinfo.h"

#include "clientlib/excel/excelhelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/filechooser.h"
#include "plate/lib/platesheets.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

ExportLicensePlateInfo::ExportLicensePlateInfo(QWidget *parent)
    : ZNDialog(parent), m_title(new QLabel(this)), m_template(new QPushButton(this)), m_export(new QPushButton(this)),
      m_cancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("ExportLicensePlateInfo"));
    setWindowModality(Qt::WindowModal);
    m_title->setObjectName(QStringLiteral("labeltitle"));
    m_template->setObjectName(QStringLiteral("pushButtonExportLicensePlateInfoTemplet"));
    m_export->setObjectName(QStringLiteral("pushButtonExportLicensePlateInfo"));
    m_cancel->setObjectName(QStringLiteral("pushButtoncancel"));
    for (QPushButton *b : {m_template, m_export}) {
        b->setMinimumSize(200, 35);
        b->setMaximumWidth(200);
        b->setFocusPolicy(Qt::NoFocus);
    }
    m_cancel->setMinimumSize(80, 28);
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->addWidget(m_title);
    layout->addSpacing(50);
    auto *middle = new QVBoxLayout;
    middle->setSpacing(16);
    middle->addWidget(m_template, 0, Qt::AlignHCenter);
    middle->addWidget(m_export, 0, Qt::AlignHCenter);
    layout->addLayout(middle);
    layout->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_cancel);
    layout->addLayout(bottom);
    connect(m_template, &QPushButton::clicked, this,
            &ExportLicensePlateInfo::on_pushButtonExportLicensePlateInfoTemplet_clicked);
    connect(m_export, &QPushButton::clicked, this, &ExportLicensePlateInfo::on_pushButtonExportLicensePlateInfo_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &ExportLicensePlateInfo::close);
    retranslateUi();
}

void ExportLicensePlateInfo::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_ExportLicensePlate"));
    m_template->setText(AppLanguageTr::translate("TK_ExportTemplet"));
    m_export->setText(AppLanguageTr::translate("TK_ExportLicensePlate"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
}

void ExportLicensePlateInfo::on_pushButtonExportLicensePlateInfoTemplet_clicked()
{
    const QString path = FileChooser::getSaveFileName(this, AppLanguageTr::translate("TK_SaveImportResult"),
                                                      FileChooser::proposedPath(QStringLiteral("templetLicensePlate.xlsx")),
                                                      QStringLiteral("Excel (*.xlsx)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!ExcelHelper::writeWorkbook(path, templateRows(), ExcelWriteOptions(), &error)) {
        setTips(AppLanguageTr::translate("TK_ExportFailed"), 2);
        return;
    }
    Q_EMIT exportSuccess();
    close();
}

void ExportLicensePlateInfo::on_pushButtonExportLicensePlateInfo_clicked()
{
    const QString name = QStringLiteral("LicensePlateExport_%1.xlsx")
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    const QString path = FileChooser::getSaveFileName(this, AppLanguageTr::translate("TK_SaveImportResult"),
                                                      FileChooser::proposedPath(name), QStringLiteral("Excel (*.xlsx)"));
    if (path.isEmpty())
        return;
    close();
    Q_EMIT signalStartExportLicensePlate(path);
}

ExcelDataList ExportLicensePlateInfo::templateRows() const
{
    return {PlateSheets::headerRow()};
}

ExportIPCLicensePlateInfo::ExportIPCLicensePlateInfo(QWidget *parent) : ExportLicensePlateInfo(parent)
{
    setObjectName(QStringLiteral("ExportIPCLicensePlateInfo"));
    findChild<QPushButton *>(QStringLiteral("pushButtonExportLicensePlateInfoTemplet"))
            ->setObjectName(QStringLiteral("pushButtonExportIPCLicensePlateInfoTemplet"));
    findChild<QPushButton *>(QStringLiteral("pushButtonExportLicensePlateInfo"))
            ->setObjectName(QStringLiteral("pushButtonExportIPCLicensePlateInfo"));
}

ExcelDataList ExportIPCLicensePlateInfo::templateRows() const
{
    return {PlateSheets::cameraHeaderRow()};
}

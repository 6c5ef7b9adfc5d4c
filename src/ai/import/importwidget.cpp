#include "ai/import/importwidget.h"

#include "ai/import/imagesscaleview.h"
#include "ai/import/importimage.h"
#include "ai/ailogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/filechooser.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

ImportWidget::ImportWidget(QWidget *parent)
    : ZNDialog(parent), m_icon(new QLabel(this)), m_title(new QLabel(this)), m_close(new QPushButton(this)),
      m_scaleButton(new QPushButton(this)), m_imageButton(new QPushButton(this)), m_sheetButton(new QPushButton(this)),
      m_sheetRules(new QLabel(this)), m_line(new QFrame(this)), m_cancel(new QPushButton(this))
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("ImportWidget"));
    resize(400, 360);
    m_icon->setObjectName(QStringLiteral("label_3"));
    m_icon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/import_16.png")));
    m_title->setObjectName(QStringLiteral("labeltitle"));
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    m_scaleButton->setObjectName(QStringLiteral("pushButtonImagesScale"));
    m_imageButton->setObjectName(QStringLiteral("pushButtonImageImport"));
    m_sheetButton->setObjectName(QStringLiteral("pushButtonImportPersons"));
    // What a sheet's cells may hold, said before the file is chosen.
    m_sheetRules->setObjectName(QStringLiteral("labelSheetRules"));
    m_sheetRules->setWordWrap(true);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setFrameShape(QFrame::HLine);
    m_cancel->setObjectName(QStringLiteral("pushButtoncancel"));
    for (QPushButton *b : {m_scaleButton, m_imageButton, m_sheetButton})
        b->setMinimumSize(200, 32);
    m_cancel->setMinimumSize(80, 28);

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(m_icon);
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    titleRow->addWidget(m_close);
    auto *choices = new QVBoxLayout;
    choices->setSpacing(16);
    choices->setContentsMargins(60, 20, 60, 20);
    choices->addWidget(m_scaleButton);
    choices->addWidget(m_imageButton);
    choices->addWidget(m_sheetButton);
    choices->addWidget(m_sheetRules);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 15);
    layout->addLayout(titleRow);
    layout->addLayout(choices);
    layout->addStretch();
    layout->addWidget(m_line);
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    initForm();
}

void ImportWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_title, 7);
    for (QPushButton *b : {m_scaleButton, m_imageButton, m_sheetButton, m_cancel})
        AppStyleHelper::updateWidgetStyle(b, 1);
    AppStyleHelper::updateWidgetStyle(m_line, 14);
    retranslateUi();
}

void ImportWidget::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_ImportPersons"));
    m_scaleButton->setText(AppLanguageTr::translate("TK_ImageScale"));
    m_imageButton->setText(AppLanguageTr::translate("TK_ImageImport"));
    m_sheetButton->setText(AppLanguageTr::translate("TK_FormImport"));
    m_sheetRules->setText(AppLanguageTr::translate("TK_ImportSheetRules"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    if (m_scale)
        m_scale->retranslateUi();
    if (m_image)
        m_image->retranslateUi();
}

void ImportWidget::setImportTarget(const int &kind, const int &id)
{
    m_kind = kind;
    m_targetId = id;
}

void ImportWidget::on_pushButtonImportPersons_clicked()
{
    const QString file = FileChooser::getOpenFileName(this, AppLanguageTr::translate("TK_OpenFile"), QString(),
                                                      QStringLiteral("*.xls *.xlsx *.XLS *.XLSX"));
    if (file.isEmpty())
        return;
    Q_EMIT ImportFile(file);
    // The file's name says what was imported; the folder it sat in is the operator's own.
    CuDAXClientLogManager::instance()->addLog(m_kind == 0 ? LogKind::ImportPersons : LogKind::ImportRecorderPersons,
                                              QFileInfo(file).fileName(), QStringLiteral("TK_PersonFaceLibManage"));
    close();
}

void ImportWidget::on_pushButtonImagesScale_clicked()
{
    if (!m_scale) {
        m_scale = new ImagesScaleView(this);
        connect(m_scale, &ImagesScaleView::imageScaleFinished, this, &ImportWidget::slotImageScaleFinished);
        connect(m_scale, &ImagesScaleView::imageScaleFail, this, &ImportWidget::slotImageScaleFail);
    }
    m_scale->progressBar()->setValue(0);
    m_scale->slotClear();
    m_scale->showZNDialog();
}

void ImportWidget::on_pushButtonImageImport_clicked()
{
    if (!m_image) {
        m_image = new ImportImage(this);
        connect(m_image, &ImportImage::refreshTree, this, &ImportWidget::refreshTree);
        connect(m_image, &ImportImage::errorInfo, this, &ImportWidget::errorInfo);
        connect(m_image, &ImportImage::closeParentDialog, this, &ImportWidget::on_pushButtonClose_clicked);
    }
    m_image->setImportTarget(m_kind, m_targetId);
    m_image->showZNDialog();
}

void ImportWidget::slotImageScaleFinished()
{
    setTips(AppLanguageTr::translate("TK_ImageScaleFinished"), 1);
}

void ImportWidget::slotImageScaleFail()
{
    setTips(AppLanguageTr::translate("TK_ImageScaleFail"), 2);
}

void ImportWidget::on_pushButtonClose_clicked()
{
    close();
}

void ImportWidget::on_pushButtoncancel_clicked()
{
    close();
}

void ImportWidget::shortcutClose()
{
    close();
}

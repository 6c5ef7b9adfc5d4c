#include "ai/import/imagesscaleview.h"
#include "common/buttonrow.h"

#include "ai/kit/personsheet.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/filechooser.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QThreadPool>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

ImageScaleThread::ImageScaleThread(QString imgPath) : m_path(std::move(imgPath))
{
    setAutoDelete(true);
}

void ImageScaleThread::run()
{
    qDebug() << "ImageScaleThread::run() imgPath: " << m_path;
    QString why;
    const bool ok = PersonSheet::shrinkInPlace(m_path, false, &why);
    if (ok)
        qDebug() << "ImageScaleThread::run() finished: " << m_path;
    else
        qDebug() << "ImageScaleThread::run() failed: " << m_path << why;
    Q_EMIT finished(ok, m_path);
}

ImagesScaleView::ImagesScaleView(QWidget *parent)
    : ZNDialog(parent), m_head(makeTitleRow(this, "label_3", "labeltitle")),
      m_select(new QPushButton(this)), m_progress(new QProgressBar(this)), m_dest(new QLabel(this)),
      m_width(new QLabel(this)), m_height(new QLabel(this)), m_size(new QLabel(this)),
      m_proportionLabel(new QLabel(this)), m_spin(new QSpinBox(this)), m_batch(new QPushButton(this)),
      m_cancel(new QPushButton(this))
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("ImagesScaleView"));
    m_head.icon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/import_16.png")));
    m_select->setObjectName(QStringLiteral("pushButtonSelect"));
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_dest->setObjectName(QStringLiteral("labelDest"));
    m_dest->setMinimumSize(100, 150);
    m_dest->setAlignment(Qt::AlignCenter);
    m_width->setObjectName(QStringLiteral("labelW"));
    m_height->setObjectName(QStringLiteral("labelH"));
    m_size->setObjectName(QStringLiteral("labelS"));
    m_proportionLabel->setObjectName(QStringLiteral("labelProportion"));
    m_spin->setObjectName(QStringLiteral("spinBox"));
    m_spin->setRange(1, 99);
    m_spin->setSingleStep(1);
    m_batch->setObjectName(QStringLiteral("pushButtonBat"));
    m_cancel->setObjectName(QStringLiteral("pushButtonCancle"));
    for (QPushButton *b : {m_select, m_batch, m_cancel})
        b->setMinimumSize(80, 28);

    auto *selectRow = new QHBoxLayout;
    selectRow->addWidget(m_select);
    selectRow->addWidget(m_progress, 1);
    auto *facts = new QHBoxLayout;
    facts->addWidget(m_width);
    facts->addWidget(m_height);
    facts->addWidget(m_size);
    auto *proportionRow = new QHBoxLayout;
    proportionRow->addWidget(m_proportionLabel);
    proportionRow->addWidget(m_spin);
    proportionRow->addStretch();
    auto *buttons = buttonsAtRight({m_batch, m_cancel});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 15);
    layout->addLayout(m_head.row);
    layout->addLayout(selectRow);
    layout->addWidget(m_dest, 1);
    layout->addLayout(facts);
    layout->addLayout(proportionRow);
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    initForm();
}

ImagesScaleView::~ImagesScaleView()
{
    // Waiting pictures never run; running ones end before the pool goes.
    m_pool->clear();
    m_pool->waitForDone();
}

void ImagesScaleView::initForm()
{
    setFixedSize(450, 600);
    m_spin->setMinimum(1);
    m_progress->hide();
    if (!m_pool) {
        m_pool = new QThreadPool(this);
        m_pool->setMaxThreadCount(10);
    }
    AppStyleHelper::updateWidgetStyle(m_head.title, 7);
    for (QPushButton *b : {m_select, m_batch, m_cancel})
        AppStyleHelper::updateWidgetStyle(b, 1);
    m_batch->setEnabled(false);
    retranslateUi();
}

void ImagesScaleView::retranslateUi()
{
    m_head.title->setText(AppLanguageTr::translate("TK_ImageScale"));
    m_select->setText(AppLanguageTr::translate("TK_SelectPictures"));
    m_proportionLabel->setText(AppLanguageTr::translate("TK_Proportion"));
    m_batch->setText(AppLanguageTr::translate("TK_Batch"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
}

void ImagesScaleView::shortcutClose()
{
    closeBehaviour();
}

void ImagesScaleView::on_pushButtonClose_clicked()
{
    closeBehaviour();
}

void ImagesScaleView::on_pushButtonCancle_clicked()
{
    closeBehaviour();
}

void ImagesScaleView::closeBehaviour()
{
    // Pictures still waiting are withdrawn: they stay unscaled and never report.
    for (ImageScaleThread *task : qAsConst(m_tasks)) {
        if (m_pool->tryTake(task)) {
            delete task;
            --m_pending;
            --m_total;
        }
    }
    m_tasks.clear();
    if (m_pending <= 0) {
        m_pending = 0;
        m_select->setEnabled(true);
        m_spin->setReadOnly(false);
    }
    close();
}

void ImagesScaleView::on_pushButtonSelect_clicked()
{
    if (isRunning())
        return;
    choosePictures(FileChooser::getOpenFileNames(this, AppLanguageTr::translate("TK_SelectPictures"), QString(),
                                                 QStringLiteral("*.jpg *.png *.JPG *.PNG *.jpeg *.JPEG")));
}

void ImagesScaleView::choosePictures(const QStringList &files)
{
    if (isRunning())
        return;
    if (files.isEmpty()) {
        qDebug() << " No choice image file";
        return;
    }
    QImage image;
    QString chosen;
    for (const QString &f : files) {
        if (ImageFile::tryLoad(f, image)) {
            chosen = f;
            break;
        }
    }
    if (chosen.isEmpty()) {
        qDebug() << " image file load fail";
        m_files.clear();
        return;
    }
    m_picturePath = chosen;
    m_proportion = float(double(m_targetSide) / double(qMax(qMin(image.width(), image.height()), m_targetSide)));
    const int percent = int(m_proportion * 100.0f);
    qDebug() << " ImageProportion " << m_proportion << " tmpValue " << percent;
    m_files = files;
    m_spin->setValue(percent); // a change runs on_spinBox_valueChanged
    slotShowImage(scaledPreview(image));
    m_batch->setEnabled(true);
}

QImage ImagesScaleView::scaledPreview(const QImage &image) const
{
    if (image.isNull())
        return image;
    const QSize box(int(float(image.width()) * m_proportion), int(float(image.height()) * m_proportion));
    return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void ImagesScaleView::on_spinBox_valueChanged(int value)
{
    m_proportion = float(double(value) / 100.0);
    QImage image;
    if (m_picturePath.isEmpty())
        qDebug() << "No iamge file";
    else
        ImageFile::tryLoad(m_picturePath, image);
    slotShowImage(scaledPreview(image));
}

void ImagesScaleView::slotShowImage(QImage image)
{
    m_dest->setPixmap(QPixmap::fromImage(image));
    m_width->setText(AppLanguageTr::translate("TK_Width") + QStringLiteral(":") + QString::number(image.width()));
    m_height->setText(AppLanguageTr::translate("TK_High") + QStringLiteral(":") + QString::number(image.height()));
    m_size->setText(AppLanguageTr::translate("TK_SizeDx") + QStringLiteral(":")
                    + QString::number(double(image.sizeInBytes()) / 1024.0, 'g', 6) + QStringLiteral("KB"));
}

QStringList ImagesScaleView::getFileNames(QString path)
{
    QStringList out;
    for (const QString &name : PersonSheet::listPictureFiles(path, {QStringLiteral("*.jpg"), QStringLiteral("*.png")}))
        out << path + QLatin1Char('/') + name;
    return out;
}

void ImagesScaleView::on_pushButtonBat_clicked()
{
    if (m_files.isEmpty() || isRunning())
        return;
    m_batch->setEnabled(false);
    m_select->setEnabled(false);
    m_spin->setReadOnly(true);
    m_progress->show();
    const QString folder = QFileInfo(m_picturePath).absolutePath();
    m_files = getFileNames(folder);
    m_total = m_files.size();
    m_nFinished = 0;
    m_failed = 0;
    m_pending = m_total;
    m_tasks.clear();
    qDebug() << "dirpath" << folder << " fileNames size" << m_total;
    m_pool->setMaxThreadCount(10);
    if (m_total == 0) {
        finished(true, QString());
        return;
    }
    for (int i = 0; i < m_files.size(); ++i) {
        auto *task = new ImageScaleThread(m_files.at(i));
        connect(task, &ImageScaleThread::finished, this, &ImagesScaleView::finished, Qt::QueuedConnection);
        m_tasks.insert(m_files.at(i), task);
        m_pool->start(task, 0);
    }
    qDebug() << "ImagesScaleView::on_pushButtonBat_clicked() add finished";
}

void ImagesScaleView::finished(bool bSuccess, QString strImgPath)
{
    qDebug() << "ImagesScaleView::finished() Start nTotal:" << m_total;
    if (!strImgPath.isEmpty()) {
        m_tasks.remove(strImgPath);
        ++m_nFinished;
        --m_pending;
        if (!bSuccess)
            ++m_failed;
    }
    const int percent = m_total <= 0 || m_nFinished >= m_total ? 100 : m_nFinished * 100 / m_total;
    qDebug() << "ImagesScaleView::finished() nTotal=" << m_total << "m_nFinished=" << m_nFinished;
    m_progress->setValue(percent);
    if (m_pending > 0)
        return;
    qDebug() << "ImagesScaleView::finished() All finished";
    m_tasks.clear();
    m_select->setEnabled(true);
    m_spin->setReadOnly(false);
    if (m_failed > 0)
        Q_EMIT imageScaleFail();
    else
        Q_EMIT imageScaleFinished();
    if (isVisible())
        closeBehaviour();
}

void ImagesScaleView::slotClear()
{
    qDebug() << "ImagesScaleView::slotClear";
    m_progress->hide();
    m_batch->setEnabled(false);
    m_spin->setReadOnly(isRunning());
    m_select->setEnabled(!isRunning());
    m_dest->clear();
    m_width->clear();
    m_height->clear();
    m_size->clear();
    m_files.clear();
    m_picturePath.clear();
}

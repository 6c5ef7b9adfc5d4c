#pragma once

// Shrinks every jpg and png picture of one folder in place so that its
// shorter side is at most 720 pixels, keeping each unscaled file in
// "backup/". The operator previews one picture, then "TK_Batch" runs one
// ImageScaleThread per picture on the dialog's own pool (at most 10 at a
// time). A picture is replaced only once backup/ holds its identical copy.
// While a batch has pictures running or waiting, neither a new choice nor a
// second batch starts.

#include "clientlib/widgets/zndialog.h"
#include "common/titlerow.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QRunnable>
#include <QtCore/QStringList>
#include <QtGui/QImage>

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QThreadPool;

class ImageScaleThread : public QObject, public QRunnable
{
    Q_OBJECT
public:
    explicit ImageScaleThread(QString imgPath);
    void run() override;

Q_SIGNALS:
    void finished(bool bSuccess, QString strImgPath);

private:
    QString m_path;
};

class ImagesScaleView : public ZNDialog
{
    Q_OBJECT
public:
    explicit ImagesScaleView(QWidget *parent = nullptr);
    ~ImagesScaleView() override;

    void retranslateUi() override;
    void initForm() override;
    void shortcutClose() override;

    QProgressBar *progressBar() const { return m_progress; }
    bool isRunning() const { return m_pending > 0; }
    float proportion() const { return m_proportion; }
    QStringList fileList() const { return m_files; }

Q_SIGNALS:
    void imageScaleFinished();
    void imageScaleFail();

public Q_SLOTS:
    void on_pushButtonSelect_clicked();
    void on_pushButtonBat_clicked();
    void on_pushButtonCancle_clicked();
    void on_pushButtonClose_clicked();
    void on_spinBox_valueChanged(int value);
    void slotShowImage(QImage image);
    QStringList getFileNames(QString path);
    void slotClear();
    void finished(bool bSuccess, QString strImgPath);
    // Chooses pictures as the file chooser would (tests and the chooser).
    void choosePictures(const QStringList &files);

private:
    void closeBehaviour();
    QImage scaledPreview(const QImage &image) const;

    TitleRow m_head;
    QPushButton *m_select;
    QProgressBar *m_progress;
    QLabel *m_dest;
    QLabel *m_width;
    QLabel *m_height;
    QLabel *m_size;
    QLabel *m_proportionLabel;
    QSpinBox *m_spin;
    QPushButton *m_batch;
    QPushButton *m_cancel;

    QStringList m_files;
    const int m_targetSide = 720;
    QString m_picturePath;
    float m_proportion = 0.01f;
    QMap<QString, ImageScaleThread *> m_tasks;
    int m_nFinished = 0;
    int m_total = 0;
    int m_failed = 0;
    // Reports still to come from the running batch.
    int m_pending = 0;
    QThreadPool *m_pool = nullptr;
};

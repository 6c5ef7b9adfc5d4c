#pragma once

// The import choice of a person library: a person sheet (handed to the owner
// through ImportFile), the batch scaling of a picture folder, or the import
// of a folder of named pictures. The owner sets the target first: kind 0 a
// platform library with its id, kind 1 a recorder with its device id.

#include "clientlib/widgets/zndialog.h"

class ImagesScaleView;
class ImportImage;
class QFrame;
class QLabel;
class QPushButton;

class ImportWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit ImportWidget(QWidget *parent = nullptr);

    void setImportTarget(const int &kind, const int &id);
    int importKind() const { return m_kind; }
    int targetId() const { return m_targetId; }
    ImagesScaleView *scaleView() const { return m_scale; }
    ImportImage *imageImport() const { return m_image; }

    void retranslateUi() override;
    void initForm() override;
    void shortcutClose() override;

Q_SIGNALS:
    void ImportFile(QString filepath);
    void refreshTree();
    void errorInfo(QString text, int kind);

public Q_SLOTS:
    void on_pushButtonImportPersons_clicked();
    void on_pushButtonImagesScale_clicked();
    void on_pushButtonImageImport_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtoncancel_clicked();
    void slotImageScaleFinished();
    void slotImageScaleFail();

private:
    QLabel *m_icon;
    QLabel *m_title;
    QPushButton *m_close;
    QPushButton *m_scaleButton;
    QPushButton *m_imageButton;
    QPushButton *m_sheetButton;
    QLabel *m_sheetRules;
    QFrame *m_line;
    QPushButton *m_cancel;

    ImagesScaleView *m_scale = nullptr;
    ImportImage *m_image = nullptr;
    int m_targetId = 0;
    int m_kind = 0;
};

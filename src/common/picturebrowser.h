#pragma once

// The big-picture dialog of a face-search result: the snapshot's scene with
// every face boxed, the face the result is about (target) and the other
// faces of the scene (related), cut out of the scene into the picture save
// folder. From it the operator searches by one face, adds one to a face
// library (EnterPerson) or exports the related faces. Mode 0 shows the side
// panel; mode 1 shows the scene with the result's box only.
//
// The scene's faces are asked by the result's face picture as the server
// knows it (its server path), through ClientRequest.

#include "clientlib/widgets/zndialog.h"

#include <QtCore/QMap>
#include <QtCore/QRect>
#include <QtGui/QImage>

#include <functional>

class EnterPerson;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class ZNClickedLabel;
class TelvarGetDetailImageInfoResponseMessage;

class PictureBrowser : public ZNDialog
{
    Q_OBJECT
public:
    explicit PictureBrowser(QWidget *parent = nullptr);
    ~PictureBrowser() override;

    // bigPath and facePath: local files (the scene and the face as the
    // result downloaded them); mode 0 or 1 (another value repaints only);
    // handle: the analysis server's connection (0: none known; no faces are
    // asked then); faceUrl: the face picture's server path.
    void setImageData(const QString &bigPath, const QString &facePath, int mode, long handle,
                      const QString &faceUrl);

    struct FaceLabelInfo
    {
        QString path;
        QRect rect; // in the scene's pixels; null: no box
    };
    QString currentPath() const { return m_currentPath; }
    QRect currentRect() const { return m_currentRect; }
    // Face labels with what they show, target faces (type 0) and related (1).
    QMap<ZNClickedLabel *, FaceLabelInfo> faceLabels() const { return m_labels; }

    // Where related faces are cut to: the picture save folder's
    // "AssociatedPersonnel".
    static QString associatedFolder();
    // A cut-out's name: the cut time, the box's corner with separators, and
    // a number that keeps it apart from the files already in folder.
    static QString relatedFaceName(const QString &folder, const QDateTime &when, const QRect &box);
    // A box in the scene's pixels as drawn on a label of labelSize showing
    // the whole scene (stretched).
    static QRect scaledBox(const QRect &box, const QSize &picture, const QSize &labelSize);

    // The folder chooser of the export (a dialog by default; tests set one).
    void setExportFolderChooser(std::function<QString(const QString &defaultFolder)> chooser);

    void shortcutClose() override;

Q_SIGNALS:
    void searchByImage(QString picturePath);
    void closeDialog();
    // The scene's faces were asked and shown (or the asking failed).
    void facesShown();

public Q_SLOTS:
    void on_pushButtonClose_clicked();
    void on_pushButtonSearchByImage_clicked();
    void on_pushButtonAdd_clicked();
    void on_pushButtonExport_clicked();
    void slot_picClicked(bool);
    void enterPersonSuccess();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void retranslateUi() override;
    void initForm() override;

private:
    void buildForm();
    void clearFaces();
    void showFaces(const TelvarGetDetailImageInfoResponseMessage &answer);
    void showTargetFace(const QString &path, const QRect &box);
    void addRelatedFace(const QRect &box);
    void paintScene();

    QMap<ZNClickedLabel *, FaceLabelInfo> m_labels;
    QString m_bigPath;
    QImage m_big;
    QString m_currentPath;
    QRect m_currentRect;
    QString m_targetPath;
    QString m_faceUrl;
    int m_mode = 0;
    int m_row = 0;
    int m_column = 0;
    quint64 m_ticket = 0;
    EnterPerson *m_enterPerson = nullptr;
    std::function<QString(const QString &)> m_chooseFolder;

    QLabel *m_icon;
    QLabel *m_title;
    QPushButton *m_close;
    QLabel *m_picture;
    QWidget *m_side;
    QLabel *m_targetLabel;
    QWidget *m_targetArea;
    QLabel *m_relatedLabel;
    QPushButton *m_export;
    QScrollArea *m_scroll;
    QWidget *m_related;
    QGridLayout *m_grid;
    QPushButton *m_searchByImage;
    QPushButton *m_add;
};

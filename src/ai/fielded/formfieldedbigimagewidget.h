#pragma once

// The attribute search's big picture: the scene of one result, the faces
// its analysis server found in it (downloaded into the snapshot cache), and,
// once the result's own face has come, its button, its red box over the
// scene and the attribute panel.

#include "clientlib/widgets/zndialog.h"

#include <QtCore/QMap>
#include <QtCore/QRect>

#include <memory>
#include <string>
#include <utility>
#include <vector>


class QButtonGroup;
class QLabel;
class QPushButton;
class QVBoxLayout;
class ST_MSGQueryCategoricalPropertyFaceNotify;
class TelvarGetDetailImageInfoResponseMessage;

class FormFieldedBigImageWidget : public ZNDialog
{
    Q_OBJECT
public:
    struct Face
    {
        QString path; // local picture
        QRect box;    // in the scene's pixels
    };

    explicit FormFieldedBigImageWidget(QWidget *parent = nullptr);
    ~FormFieldedBigImageWidget() override;

    void setImageData(const ST_MSGQueryCategoricalPropertyFaceNotify &result, int mode, int handle);
    void setShowMode(int mode);
    void shortcutClose() override { on_pushButtonClose_clicked(); }

    // For tests: the box drawn (in the label's pixels), the face buttons.
    QRect drawnBox() const;
    int faceButtonCount() const { return m_faceMap.size(); }

Q_SIGNALS:
    void searchByImage(QString path);
    void closeDialog();
    void faceShown();

public Q_SLOTS:
    void on_pushButtonClose_clicked();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void initForm() override;
    void retranslateUi() override;

private:
    bool startDownloadPic(const std::pair<std::string, std::string> &face, const std::string &iauUid);
    void addRelatedFace(const QString &path, const QRect &box);
    void fillPanel();
    void placeFaces(const TelvarGetDetailImageInfoResponseMessage &response, int mode);

    struct Form;
    std::unique_ptr<Form> ui;
    int m_showMode = 0;
    QVBoxLayout *m_faceLayout = nullptr;
    QMap<QPushButton *, Face> m_faceMap;
    QString m_scenePath;
    QString m_currentFacePath;
    QRect m_currentBox;
    QButtonGroup *m_faceGroup = nullptr;
    std::vector<std::pair<std::string, std::string>> m_detectedFaces;
    std::unique_ptr<ST_MSGQueryCategoricalPropertyFaceNotify> m_result;
    quint64 m_generation = 0;
};

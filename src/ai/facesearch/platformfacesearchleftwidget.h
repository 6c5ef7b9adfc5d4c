#pragma once

// The face search page's conditions in platform mode: time range, cameras
// of the analysis servers, an optional temperature range and one of three
// searches (common, by persons, by a face picture). It never talks to the
// server: searchFace() fills the request (facesearchrequest.h) and hands it
// with the cameras grouped by analysis server to the results through
// reqPackFinished; refusals go out as showTips.

#include "ai/facesearch/facesearchrequest.h"
#include "clientlib/widgets/basewidget.h"

#include <QtCore/QMetaType>

#include <functional>

class SearchPeriod;
class FieldBinding;
class Piclab;
class PlatformPersonTree;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class ZNTreeView;
class TelvarDevice;
enum TelvarOperatorType : int;

class PlatformFaceSearchLeftWidget : public BaseWidget
{
    Q_OBJECT
public:
    // What the results need beside the request: the kind of search, the
    // sample picture and each analysis server's cameras.
    struct IAUSearchParam
    {
        bool withoutPicture = true;
        QString picturePath;
        FaceSearchServers servers;
    };

    explicit PlatformFaceSearchLeftWidget(QWidget *parent = nullptr);
    ~PlatformFaceSearchLeftWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void releaseResource() override;

    // Fills the request for that page, or refuses with a tip.
    void searchFace(int pageNum, int pageSize);
    // Resets time, cameras, picture and temperatures; mode and person
    // checks stay.
    void resetCondition();
    // Takes a sample picture: a regular, decodable image of at most 10 MiB.
    // Anything else keeps the earlier picture and tells why; false then.
    bool loadPicture(const QString &path);
    QString picturePath() const { return m_picturePath; }
    // The conditions as the form shows them.
    FaceSearchConditions conditions() const;
    // The checked cameras with their analysis servers.
    std::vector<FaceSearchCamera> checkedCameras() const;
    PlatformPersonTree *personTree() const { return m_personPanel; }
    // Where person mode takes its persons from (the person tree by default).
    void setPersonSource(std::function<std::vector<int>()> checkedPersons);

    static constexpr qint64 kMaxPictureBytes = 10 * 1024 * 1024;

Q_SIGNALS:
    void reqPackFinished(bool ret, PlatformFaceSearchLeftWidget::IAUSearchParam param,
                         TelvarSearchSnapFaceRequestMessage req);
    void showTips(bool error, QString tips);
    void searchBtnTextChanged(QString text);

public Q_SLOTS:
    void slotStartAnimation(bool start);
    void slotSearchByPic(const QString &url);
    void slotGoToPage(int pageNum, int pageSize);
    void slotDeletePic();

private Q_SLOTS:
    void on_uploadPushButton_clicked();
    void on_pushButtonCommonMode_clicked();
    void on_pushButtonPersonMode_clicked();
    void on_checkBoxTemperatureScreen_clicked(bool checked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void refreshDeviceTree(bool facePanelsSelectable);
    void setConditionsEnabled(bool on);
    void initSearchConditionCombo();
    void slotDeviceInfoChanged(const TelvarDevice &device, TelvarOperatorType type);
    void showPictureState(bool loaded);
    void refuse(const QString &key);
    void packAndSend(int pageNum, int pageSize);

    QString m_picturePath;
    bool m_firstShow = true;
    FieldBinding *m_binding = nullptr;
    QButtonGroup *m_modeGroup = nullptr;
    std::function<std::vector<int>()> m_checkedPersons;

    QLabel *m_labelMode;
    QPushButton *m_commonMode;
    QPushButton *m_personMode;
    QLabel *m_timeLabel;
    QDateTimeEdit *m_start;
    // The period of the two edits.
    SearchPeriod *m_period = nullptr;
    QDateTimeEdit *m_end;
    QWidget *m_searchCondition;
    QLabel *m_labelSearchCondition;
    QComboBox *m_filter;
    QCheckBox *m_temperature;
    QLineEdit *m_low;
    QLineEdit *m_high;
    QWidget *m_personTree;
    QLabel *m_labelPerson;
    PlatformPersonTree *m_personPanel;
    QLabel *m_deviceLabel;
    ZNTreeView *m_tree;
    QWidget *m_personPic;
    QLabel *m_sampleLabel;
    QPushButton *m_upload;
    Piclab *m_sample;
    QLabel *m_similarityLabel;
    QSlider *m_slider;
    QSpinBox *m_spin;
};

Q_DECLARE_METATYPE(PlatformFaceSearchLeftWidget::IAUSearchParam)

#pragma once

// The detection tab of camera channels ("faceDetectionParamWidget" on the
// host's "FaceDetectionTab"): which targets are detected, trace, confidence,
// face angles, the smallest and largest face, body, plate and vehicle in
// pixels, matting quality and interval, snapshot mode, FTP uploads, target
// attributes, the OSD on snapshots, the detection areas drawn on the host's
// video and the week schedule. It sends nothing: the host loads the ability
// and the record, drives the tab and writes what getParam reads.
//
// Devices with area numbers (types other than 13, 15 and 18) edit one
// polygon and its face limits per area 1 to 8; the others edit a plain list
// of regions. Choosing another area keeps what was typed and drawn for the
// area left. Schedules travel as "HH-MM" texts, the end of the day "24-00".

#include "shell/pageapi/devconfigtabs.h"

#include "clientlib/widgets/scheduletime.h"

#include <QtCore/QPointer>
#include <QtGui/QPolygonF>

#include <map>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ScheduleTimeWidget;

class AIMulitObjectDetectionParamWidget : public DevConfigMultiObjectPage
{
    Q_OBJECT
public:
    explicit AIMulitObjectDetectionParamWidget(QWidget *parent = nullptr);
    ~AIMulitObjectDetectionParamWidget() override;

    void clearForm() override;
    void setAbility(int kind) override;
    void setVideoWin(ConfigVideoWin *video) override;
    void setSnapshotModes(const ST_AIMultilObjectAbility &ability) override;
    void setParam(const ST_AIMultilObjectParam &param) override;
    int getParam(ST_AIMultilObjectParam &out) const override;
    void getOriginalParam(const ST_AIMultilObjectParam &param) override;
    bool verifyParam() const override;
    void retranslateUi() override;

    // The pixel range of an edit (its object name), lower and upper.
    std::pair<int, int> pixelRange(const QString &edit) const;
    const ST_AIMultilObjectParam &keptParam() const;
    const ScheduleTimeParam &schedule() const { return m_schedule; }
    bool noAreaAllowed() const { return m_noArea; }

public Q_SLOTS:
    void scheduleTimeSlot(bool checked);
    void slot_SaveTime(ScheduleTimeParam param);
    void slot_SnapshotMode(int index);
    void slot_ClearArea(bool checked);
    void on_AreaIDComboBox_activated(int index);

protected:
    void initForm() override;
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private:
    // The line edits of the record's whole numbers, by object name, in the
    // order the form shows and reads them.
    using NumberEdit = std::pair<const char *, int ST_AIMultilObjectParam::*>;
    static const std::vector<NumberEdit> &numberEdits();

    struct AreaEdit
    {
        QString minText;
        QString maxText;
        std::vector<QPolygonF> drawn;
    };
    void setRange(const char *edit, int lo, int hi);
    void relabelPixel(const char *edit);
    bool areaListShown() const;
    // The form's values for the area shown, kept until getParam.
    void keepAreaEdits(int areaId);
    void showArea(int areaId);
    std::vector<QPolygonF> drawn() const;

    QPointer<ConfigVideoWin> m_video;
    QPointer<ScheduleTimeWidget> m_scheduleWindow;
    ScheduleTimeParam m_schedule;
    ST_AIMultilObjectParam *m_kept = nullptr;
    ST_AIMultilObjectAbility *m_ability = nullptr;
    std::map<QString, std::pair<int, int>> m_ranges;
    bool m_noArea = false;
    // What was typed and drawn for areas left since the last setParam.
    std::map<int, AreaEdit> m_areaEdits;
    int m_shownArea = -1;
    QComboBox *m_areaBox = nullptr;
};

// The face-detection tab of the channel tab host (read and written by the
// host), for channels whose device detects faces; not on recorders and
// plate cameras, nor on the channels of a device other than its face channel.
void registerFaceDetectionTab(DevConfigTabs &tabs);

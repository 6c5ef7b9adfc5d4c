#pragma once

// The terminal settings tab of face-panel terminals of sub-type 13
// ("PanelMachineSettingTab"): language, voice, volume, fill light, screen
// and interface style, what the screen shows, temperature screening (unit,
// thresholds in the record's unit, the calibration an offset in degrees
// Celsius shown in the unit chosen), three prompt switches and the five
// scene prompts, each with a switch, a picture (jpg or png, under 300 KB, at
// most 1020 x 600) and a tone (wav, under 300 KB).
//
// A load shows this terminal's record: a value outside its list leaves its
// list without a choice and goes back as loaded; the scene files are
// downloaded into the picture cache under their bare names and shown when
// they arrive (until then Apply waits, and says so). Apply checks the
// temperatures in the record's unit and every chosen file first (a refusal
// names the field and sends nothing), then uploads the scenes' files once
// for all targets of the save under their own names, and sends the settings
// to each target only when every upload succeeded. Also copied to other
// terminals.

#include "devconfig/facepanel/facepaneltab.h"

#include <vector>
#include <memory>

class FacePanelUpload;
class FieldBinding;
class PanelMachineScenes;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRegExpValidator;
class QSlider;
class QSpinBox;
class TelvarChannel;
class TelvarFacePanelSetUpParam;

class PanelMachineSetting : public FacePanelTab
{
    Q_OBJECT
public:
    explicit PanelMachineSetting(QWidget *parent = nullptr);
    ~PanelMachineSetting() override;

    void updateConfigParm(TelvarChannel *channel) override;
    void applyChange(int copyType, int deviceId) override;
    void retranslateUi() override;

    // The calibration as the box shows it: for Fahrenheit (unit 0) the
    // offset times 1.8 plus 32, else the offset itself.
    static double shownCalibration(int unit, double offset);
    // The offset a shown calibration stands for.
    static double calibrationOffset(int unit, double shown);
    // A threshold or shown calibration moved from one unit to the other
    // (0 Fahrenheit, 1 Celsius); other pairs keep it.
    static double convertShown(int from, int to, double value);
    // The temperatures fit the record's unit (thresholds 86 to 113 °F or
    // 30 to 45 °C, the offset -0.5 to 0.5 °C), bounds included: the object
    // name of the first box that does not, or empty.
    static QString temperatureRefusal(int unit, double lower, double upper, double offset);
    // The local picture and tone of a scene (0 to 4) the next Apply uploads.
    QString scenePicture(int sceneType) const;
    QString sceneTone(int sceneType) const;
    // The loaded scene files are still on their way.
    bool scenesLoading() const;
    // The record Apply would send, the scenes naming their files by the
    // names they take on the platform.
    TelvarFacePanelSetUpParam formRecord() const;

Q_SIGNALS:
    // The scene files of a load arrived (or failed).
    void scenesShown();

public Q_SLOTS:
    void slots_SliderVolumeValueChangedSlot(int value);

private Q_SLOTS:
    void on_comboBoxUnitTemperature_activated(int index);

protected:
    void initForm() override;

private:
    void buildForm();
    void clearForm();
    void setTemperatureUnit(int unit);
    void showTemperatures(double lower, double upper, double shownCalibration);
    // What a save checks before anything goes: a message (type 2) and true
    // when it refuses.
    bool refuseForm();
    void uploadsEnded(bool ok, const QString &error, const QStringList &remoteNames);
    void send(int target, const TelvarFacePanelSetUpParam &record);

    // The five scene prompts, their files and their downloads.
    PanelMachineScenes *m_sceneSections = nullptr;
    FieldBinding *m_binding = nullptr;
    QComboBox *m_language = nullptr;
    QComboBox *m_voice = nullptr;
    QComboBox *m_fillLight = nullptr;
    QComboBox *m_screen = nullptr;
    QComboBox *m_style = nullptr;
    QComboBox *m_unit = nullptr;
    QSlider *m_volumeSlider = nullptr;
    QSpinBox *m_volume = nullptr;
    QLineEdit *m_lower = nullptr;
    QLineEdit *m_upper = nullptr;
    QLineEdit *m_calibration = nullptr;
    QRegExpValidator *m_thresholdF = nullptr;
    QRegExpValidator *m_thresholdC = nullptr;
    QRegExpValidator *m_calibrationF = nullptr;
    QRegExpValidator *m_calibrationC = nullptr;
    std::unique_ptr<TelvarFacePanelSetUpParam> m_loaded;
    // The loaded temperatures as shown at the load, in the loaded unit.
    int m_loadedUnit = 0;
    double m_loadedLower = 0;
    double m_loadedUpper = 0;
    double m_loadedCalibration = 0;
    // A save's uploads and the targets waiting for them, in order.
    FacePanelUpload *m_uploader = nullptr;
    std::vector<int> m_waiting;
    std::unique_ptr<TelvarFacePanelSetUpParam> m_pending;
};

#pragma once

// The OSD tab: the texts a channel writes into its picture. Cameras get the
// time, the device name and free texts with size, transparency, colour and
// time format, each shown item drawn as a movable label over the live video
// (OsdMoveWidget); face-panel terminals get a fixed set of seven items.

#include "clientlib/widgets/basewidget.h"
#include "message/deviceparammessages.h"

#include <QtCore/QMap>
#include <QtCore/QVector>

#include <vector>

class FacePanelOsdPanel;
class FieldBinding;
class OsdMoveWidget;
class OsdPictureFrame;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class ZNMessageDialog;

class OSDParamWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit OSDParamWidget(QWidget *parent = nullptr);
    ~OSDParamWidget() override;

    void setLabelParent(QWidget *parent) { m_labelParent = parent; }
    void setVideoWidget(QWidget *video);
    // The name the camera draws for its name item (the channel's name); the
    // preview label shows it instead of the item's title.
    void setNameText(const QString &name) { m_nameText = name; }
    void setOsdAbility(TelvarGetOSDAbilityResponseMessage ability);
    void setOsdParam(const TelvarGetOSDResponseMessage *param);
    void setFacePanelOsdParam(const TelvarGetOSDResponseMessage *param);
    // The items to send (appended); the camera list also becomes the stored
    // response.
    void getOsdParam(std::vector<TelvarOSD> *out);
    void getFacePanelOsdParam(std::vector<TelvarOSD> *out) const;

    OsdMoveWidget *label(int index) const { return m_labels.value(index); }
    QList<int> rowKeys() const { return m_checks.keys(); }
    const TelvarGetOSDResponseMessage &storedResponse() const { return m_stored; }
    // The face-panel texts' characters: letters, digits and a few signs.
    static const QString &facePanelPattern();
    ZNMessageDialog *messageDialog() const { return m_dialog; }

    void retranslateUi() override;

public Q_SLOTS:
    void slot_addOsdItem(bool checked);
    void slot_subOsdItem(bool checked);
    void slot_time(bool checked);
    void slot_name(bool checked);
    void slot_customBase(bool checked);
    void slot_lineEditChanged(const QString &text);
    void slot_fontSizeChanged(int index);

protected:
    void initForm() override;

private:
    void buildBindings();
    void applyOsdAbility();
    void clearOsdItems();
    void addCustomRow(int index, const QString &text);
    void createCustomLabel(int index, const QString &text);
    void registerFixedRow(int index);
    void showEmptyTitleMessage();
    int boxFontSize(bool defaultSmall) const;
    // Moves every label to the place of its percent position in the picture
    // as it lies now (what was dragged but not applied too).
    void followPicture();

    QWidget *m_labelParent = nullptr;
    OsdPictureFrame *m_picture = nullptr;
    QString m_nameText;
    QRect m_placedFor;
    QMap<int, OsdMoveWidget *> m_labels;
    QMap<int, QCheckBox *> m_checks;
    QMap<int, QLineEdit *> m_edits;
    QMap<int, QPushButton *> m_buttons;
    QVector<TelvarOSD> m_queue;
    TelvarGetOSDAbilityResponseMessage m_ability;
    TelvarGetOSDResponseMessage m_stored;
    ZNMessageDialog *m_dialog = nullptr;
    FieldBinding *m_format = nullptr;

    QWidget *m_camera = nullptr;
    QWidget *m_rowsHost = nullptr;
    QGridLayout *m_rows = nullptr;
    QCheckBox *m_time = nullptr;
    QCheckBox *m_name = nullptr;
    QCheckBox *m_custom = nullptr;
    QLineEdit *m_baseline = nullptr;
    QPushButton *m_add = nullptr;
    QLabel *m_timeFormatText = nullptr;
    QComboBox *m_timeFormat = nullptr;
    QLabel *m_charactersText = nullptr;
    QComboBox *m_font = nullptr;
    QComboBox *m_alpha = nullptr;
    QComboBox *m_color = nullptr;
    QCheckBox *m_bright = nullptr;

    FacePanelOsdPanel *m_panel = nullptr;
};

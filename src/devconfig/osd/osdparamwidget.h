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

class FieldBinding;
class OsdMoveWidget;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRegularExpressionValidator;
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
    void on_checkBoxFPShowName_toggled(bool checked);
    void on_checkBoxFPShowDate_toggled(bool checked);

protected:
    void initForm() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum FacePanelItem { FpName, FpDate, FpWeek, FpCorner, FpItemCount = FpCorner + 4 };

    void buildBindings();
    FieldBinding *facePanelItem(int type, int position) const;
    void applyOsdAbility();
    void clearOsdItems();
    void addCustomRow(int index, const QString &text);
    void createCustomLabel(int index, const QString &text);
    void registerFixedRow(int index);
    void showEmptyTitleMessage();
    int boxFontSize(bool defaultSmall) const;
    // Where the camera's picture lies in the video widget: its size, and
    // its corner's offset from the widget's (the letterbox band when the
    // picture keeps its proportion). The labels' percent places are of this
    // rectangle, never of the bands.
    QRect pictureRect() const;
    // The same rectangle in the labels' parent, where a label may be dragged.
    QRect labelBounds() const;
    QPoint labelPlace(int xPercent, int yPercent, const QRect &picture) const;
    // Watches the video widget's picture windows for a new frame size.
    void watchPictureWindows();
    // Moves every label to the place of its percent position in the picture
    // as it lies now (what was dragged but not applied too).
    void followPicture();

    QWidget *m_labelParent = nullptr;
    QWidget *m_video = nullptr;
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
    FieldBinding *m_fpItems[FpItemCount] = {};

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

    QWidget *m_panel = nullptr;
    QLabel *m_fpLabels[5] = {};
    QCheckBox *m_fpShowName = nullptr;
    QCheckBox *m_fpShowDate = nullptr;
    QCheckBox *m_fpShowWeek = nullptr;
    QLineEdit *m_fpName = nullptr;
    QComboBox *m_fpTimeFormat = nullptr;
    QComboBox *m_fpDateFormat = nullptr;
    // left-top, left-bottom, right-top, right-bottom
    QCheckBox *m_fpCornerChecks[4] = {};
    QLineEdit *m_fpCornerEdits[4] = {};
};

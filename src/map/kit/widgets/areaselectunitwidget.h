#pragma once

// One row of the area-selection dialog: a camera that an area selection on
// the map canvas found, with a check box showing its row number, the icon of
// its channel type, its name and its recording state. The canvas hands the
// rows' records out (GisMapGraphWidget::signalOpenSelectDialog); the dialog
// makes one row per record.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>

class QCheckBox;
class QLabel;

class AreaSelectUnitWidget : public BaseWidget
{
    Q_OBJECT
public:
    struct Param
    {
        int typeId = 0; // the channel's type id: the icon
        QString name;
        // "TK_RecordStop" or "TK_Recording" translated, or empty.
        QString recordState;
        int number = 0; // the row number, from 1
        int channelId = 0;
    };

    explicit AreaSelectUnitWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;

    void setParam(const Param &param);
    Param getParam() const { return m_param; }
    bool isChecked() const;
    void setChecked(bool on);

Q_SIGNALS:
    // The check box's new state (0 unchecked, 2 checked).
    void stateChanged(int state);

private:
    Param m_param;
    QCheckBox *m_number;
    QLabel *m_icon;
    QLabel *m_name;
    QLabel *m_recordState;
};

Q_DECLARE_METATYPE(AreaSelectUnitWidget::Param)

/*
 * Rearranges the clip player's form into the pop-up's bar and keeps the PTZ button, the m_ptzUsed
 * flag and the player's window in step. The selector's choice leaves as typeChosen, while showType
 * only changes which controls are visible. The form is borrowed and must outlive this object's use
 * of it.
 */
#include "video/kit/mappopupbar.h"

#include "ui_formalarmvideowidget.h"
#include "video/kit/formalarmvideowidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/video/gismaplivevideosubwin.h"

#include <QtWidgets/QComboBox>

MapPopupBar::MapPopupBar(Ui::FormAlarmVideoWidget *form, QObject *parent) : QObject(parent), ui(form)
{
    QHBoxLayout *row = ui->horizontalLayout_4;
    row->insertWidget(1, ui->pushButtonTalk);
    row->addWidget(ui->pushButtonLiveFullScreen);
    ui->widget->hide();
    ui->comboBox->clear();
    // The play type travels as item data, so typeChosen sends the type and not the index.
    ui->comboBox->addItem(AppLanguageTr::translate("TK_PlayReal"), FormAlarmVideoWidget::kLive);
    ui->comboBox->addItem(AppLanguageTr::translate("TK_PlayBack"), FormAlarmVideoWidget::kPlayback);
    // Connected after filling, so building starts nothing.
    connect(ui->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { emit typeChosen(ui->comboBox->itemData(index).toInt()); });
    connect(ui->pushButtonPtz, &QPushButton::clicked, this, &MapPopupBar::togglePtz);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonPtz, 4);
    ui->comboBox->setStyleSheet(QStringLiteral(
            "QComboBox{selection-background-color: #41A0FF;background-color:transparent;border-style: solid;"
            "border: 1px solid transparent;border-radius: 0px;padding: 5px;color: #cccccc;}"));
    if (GisMapLiveVideoSubWin *w = window())
        w->setSupportZoomState(false);
}

// Null while the player has no window 1 or one of another class, so callers test the result.
GisMapLiveVideoSubWin *MapPopupBar::window() const
{
    return qobject_cast<GisMapLiveVideoSubWin *>(ui->alarmWidgetPlayer->getPlayVideoSubWin(1));
}

// A type that is neither live nor playback hides the control bar and the controls of both, but the
// selector stays visible.
void MapPopupBar::showType(int type)
{
    const bool live = type == FormAlarmVideoWidget::kLive;
    const bool playback = type == FormAlarmVideoWidget::kPlayback;
    ui->widgetCtrl->setVisible(live || playback);
    ui->pushButtonTalk->setVisible(live);
    ui->pushButtonLiveFullScreen->setVisible(live);
    for (QWidget *w : {static_cast<QWidget *>(ui->horizontalSliderProgress),
                       static_cast<QWidget *>(ui->pushButtonPlayVideo), static_cast<QWidget *>(ui->pushButtonPause),
                       static_cast<QWidget *>(ui->pushButtonSpeedDown), static_cast<QWidget *>(ui->labelSpeed),
                       static_cast<QWidget *>(ui->pushButtonSpeedUp),
                       static_cast<QWidget *>(ui->pushButtonDownloadVideo),
                       static_cast<QWidget *>(ui->pushButtonSelStreamType),
                       static_cast<QWidget *>(ui->pushButtonFullScreen), static_cast<QWidget *>(ui->labelCurrTime),
                       static_cast<QWidget *>(ui->label), static_cast<QWidget *>(ui->labelTotalTime)})
        w->setVisible(playback);
    ui->comboBox->show();
}

void MapPopupBar::chooseLiveQuietly()
{
    // Without the blocker a move from playback to live would emit typeChosen as if the user had
    // chosen. Index 0 is live because the constructor adds it first.
    const QSignalBlocker quiet(ui->comboBox);
    ui->comboBox->setCurrentIndex(0);
}

void MapPopupBar::retranslate()
{
    ui->pushButtonTalk->setToolTip(AppLanguageTr::translate("TK_Talk"));
    ui->pushButtonPtz->setToolTip(AppLanguageTr::translate("TK_PTZ"));
    // The texts are replaced in place, which keeps the item data and the current choice and does
    // not fire currentIndexChanged.
    if (ui->comboBox->count() == 2) {
        ui->comboBox->setItemText(0, AppLanguageTr::translate("TK_PlayReal"));
        ui->comboBox->setItemText(1, AppLanguageTr::translate("TK_PlayBack"));
    }
}

// Sets the off state outright instead of calling togglePtz, so it gives the same result whether
// steering was on or off.
void MapPopupBar::resetPtz()
{
    ui->pushButtonPtz->hide();
    ui->pushButtonPtz->setIcon(QIcon(QStringLiteral(":/images/home/video/ptz/ptz_plus.png")));
    ui->pushButtonPtz->setProperty("stated", QStringLiteral("off"));
    m_ptzUsed = false;
    if (GisMapLiveVideoSubWin *w = window()) {
        w->setPtzEnableState(false);
        w->setPtzUsedStatus(false);
    }
}

void MapPopupBar::setSteerable(bool steerable)
{
    ui->pushButtonPtz->setVisible(steerable);
    if (GisMapLiveVideoSubWin *w = window())
        w->setPtzEnableState(steerable);
    // togglePtz flips whatever state it finds, so it is called only while steering is on; a
    // repeated report of false would otherwise switch it on again.
    if (!steerable && m_ptzUsed)
        togglePtz();
}

void MapPopupBar::togglePtz()
{
    // The flag flips first, since the property, the icon and the window's state are all derived
    // from it.
    m_ptzUsed = !m_ptzUsed;
    ui->pushButtonPtz->setProperty("stated", m_ptzUsed ? QStringLiteral("on") : QStringLiteral("off"));
    ui->pushButtonPtz->setIcon(QIcon(m_ptzUsed ? QStringLiteral(":/images/home/video/ptz/ptz_minus.png")
                                               : QStringLiteral(":/images/home/video/ptz/ptz_plus.png")));
    if (GisMapLiveVideoSubWin *w = window())
        w->setPtzUsedStatus(m_ptzUsed);
}

#pragma once

// One temperature snapshot card of the screening page's record list: the
// picture, the name (or the stranger text), the time, the device and the
// temperature in the colour of its state, a badge for a face without mask.
// What it shows comes from screeningrules; a card made from a live notice
// asks for its announcement once (sendTempInfo).

#include "clientlib/widgets/basewidget.h"
#include "thermal/screening/screeningrules.h"

class QLabel;
class QMenu;

class TempSnapItem : public BaseWidget
{
    Q_OBJECT
public:
    TempSnapItem(screening::CompareSnapInfo info, QWidget *parent, int width, int height,
                 TelvarAiCompareVoiceBroadcastStrategy strategy);

    void setStrategy(const TelvarAiCompareVoiceBroadcastStrategy &strategy);
    // The card shows another snapshot, as if made anew for it (a full list
    // gives its oldest card to the newest snapshot).
    void setSnap(screening::CompareSnapInfo info, const TelvarAiCompareVoiceBroadcastStrategy &strategy);
    // Shows the picture of that local path (or resource) from the picture
    // cache; false when it cannot be read.
    bool setPicUrl(const QString &path);
    bool isOverTemperature() const { return m_look.state == 1; }
    unsigned createSeconds() const { return m_createSeconds; }
    const screening::CompareSnapInfo &info() const { return m_info; }
    const screening::CardLook &look() const { return m_look; }

    QLabel *imageLabel() const { return m_labelImage; }
    // The mask badge while it shows.
    QLabel *badge() const;
    // "TK_SaveAs", made on first use.
    QMenu *menu() const;

    // The clock the card's age is read from (System::getSecondCount); tests
    // set one of their own.
    static inline int (*secondsClock)() = nullptr;
    static int nowSeconds();

public Q_SLOTS:
    void slot_savePic();
    void slot_sendTempInfo();

Q_SIGNALS:
    void sendTempInfo(QString name, QString temp, int p_nTemperatureState, QString time, int p_nArchiveGroupID,
                      int p_nMaskStatus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void retranslateUi() override;

private:
    void fill();
    void applyLook();
    void placeBadge(double factor);
    void pickBadgePicture();

    screening::CompareSnapInfo m_info;
    screening::CardLook m_look;
    TelvarAiCompareVoiceBroadcastStrategy m_strategy;
    int m_width;
    int m_height;
    QString m_colour;
    QLabel *m_labelImage;
    QLabel *m_labelName;
    QLabel *m_labelTime;
    QLabel *m_labelDeviceName;
    QLabel *m_labelTemp;
    QLabel *m_badge = nullptr;
    QSize m_badgeSize;
    QWidget *m_border = nullptr;
    mutable QMenu *m_menu = nullptr;
    class QTimer *m_announce = nullptr;
    unsigned m_createSeconds = 0;
    // The labels' font sizes (set again only when they change).
    int m_textPx = -1;
    int m_temperaturePx = -1;

    void applyFonts(int textPx, int temperaturePx);
};

#pragma once

// The face-recognition live view's channel filter: the face channels of the
// user's devices, at most four ticked, or every channel. OK hands the choice
// to the page (sendSnapParam); the page keeps it for its life.

#include "clientlib/ailive/intelligentsnapconfigparam.h"
#include "clientlib/widgets/zndialog.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class IntelligentSnapConfigWidget : public ZNDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxChannels = 4;

    explicit IntelligentSnapConfigWidget(QWidget *parent = nullptr);

    // The channels offered (uid, name), in order.
    void setChannels(const QList<QPair<QString, QString>> &channels);
    // The dialog offers the user's channels itself: those of the devices of
    // a device tree's show type (11 thermal devices) and, with channel type
    // 5, only their thermal channels. Read again at each setSnapConfigParam.
    void setDeviceType(int showType);
    // Offers thermal channels only (the screening page's).
    void setThermalChannelsOnly(bool only);
    // The channels are face channels (the "every channel" text says so).
    void setFaceFecognitionFlag(bool face);
    // Hides the "every channel" box: only ticked channels can be chosen; no
    // tick keeps the record's every-channel flag.
    void hideButton(bool hide);
    QCheckBox *allChannelsBox() const { return m_all; }
    // The ticks of the record; what else it holds goes back unchanged with
    // the choice.
    void setSnapConfigParam(const IntelligentSnapConfigParam &param);
    // Ticked channels now.
    int getChannelCount() const;
    QListWidget *channelList() const { return m_list; }

    void retranslateUi() override;
    void shortcutEnter() override;

Q_SIGNALS:
    void sendSnapParam(IntelligentSnapConfigParam param);

private:
    void accept();
    void onItemChanged();

    void offerOwnChannels();

    IntelligentSnapConfigParam m_param;
    int m_showType = -1;
    bool m_thermalOnly = false;
    bool m_face = true;
    bool m_allHidden = false;
    QLabel *m_title = nullptr;
    QCheckBox *m_all = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

#include "common/clipcontrols.h"

#include "clientlib/core/basehelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "common/customslider.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidgetAction>

namespace ClipControls {

namespace {
const char *const kSpeedTexts[] = {"1/8x", "1/4x", "1/2x", "1x", "2x", "4x", "8x"};
} // namespace

void setSeekEnabled(CustomSlider *slider, bool on)
{
    if (slider->isSliderEnabled() != on)
        slider->setSliderEnabled(on);
}

void applyState(const Bar &bar, int state, int seconds)
{
    const auto downloads = [&bar](bool on) {
        bar.download->setEnabled(on);
        bar.stream->setEnabled(on);
    };
    const auto speeds = [&bar](bool on) {
        bar.speedDown->setEnabled(on);
        bar.speedUp->setEnabled(on);
    };
    const auto playPause = [&bar](bool showPause) {
        bar.play->setEnabled(true);
        bar.pause->setEnabled(true);
        bar.pause->setVisible(showPause);
        bar.play->setVisible(!showPause);
    };
    switch (state) {
    case 1:
        bar.play->setEnabled(false);
        bar.pause->setEnabled(false);
        downloads(false);
        speeds(false);
        bar.slider->setRange(0, seconds);
        bar.slider->setValue(0);
        setSeekEnabled(bar.slider, false);
        break;
    case 3:
        playPause(true);
        downloads(true);
        speeds(true);
        setSeekEnabled(bar.slider, true);
        break;
    case 5:
        playPause(false);
        downloads(false);
        speeds(false);
        bar.slider->QWidget::setEnabled(true);
        break;
    case 7:
        playPause(false);
        downloads(false);
        speeds(true);
        setSeekEnabled(bar.slider, true);
        break;
    case 8:
        playPause(true);
        downloads(true);
        setSeekEnabled(bar.slider, true);
        break;
    default:
        break;
    }
}

void disable(const Bar &bar)
{
    bar.slider->QWidget::setEnabled(false);
    for (QAbstractButton *b : {bar.play, bar.pause, bar.speedDown, bar.speedUp, bar.download, bar.stream})
        b->setEnabled(false);
}

QString elapsedText(unsigned long seconds)
{
    const auto two = [](unsigned long v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    return two(seconds / 3600) + QLatin1Char(':') + two(seconds % 3600 / 60) + QLatin1Char(':') + two(seconds % 60);
}

QString speedText(int index)
{
    return QLatin1String(kSpeedTexts[qBound(0, index, kMaxSpeed)]);
}

bool stepSpeed(int &index, int delta, const Bar &bar, QLabel *label)
{
    QAbstractButton *towards = delta > 0 ? bar.speedUp : bar.speedDown;
    QAbstractButton *away = delta > 0 ? bar.speedDown : bar.speedUp;
    const int end = delta > 0 ? kMaxSpeed : 0;
    if (!away->isEnabled())
        away->setEnabled(true);
    if (index == end)
        return false;
    index += delta > 0 ? 1 : -1;
    if (index == end)
        towards->setEnabled(false);
    label->setText(speedText(index));
    return true;
}

void resetSpeed(int &index, const Bar &bar, QLabel *label)
{
    index = kNormalSpeed;
    label->setText(speedText(index));
    bar.speedDown->setEnabled(true);
    bar.speedUp->setEnabled(true);
}

QMenu *streamMenu(QWidget *owner, int current, QRadioButton **main, QRadioButton **secondary)
{
    if (auto *menu = owner->findChild<QMenu *>(QStringLiteral("StreamTypeMenu")))
        return menu;
    auto *menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("StreamTypeMenu"));
    auto *content = new QWidget(menu);
    content->setObjectName(QStringLiteral("StreamTypeWidget"));
    auto *box = new QVBoxLayout(content);
    box->setSpacing(20);
    box->setContentsMargins(10, 10, 10, 10);
    auto *group = new QButtonGroup(content);
    *main = new QRadioButton(AppLanguageTr::translate("TK_Mainstream"), content);
    (*main)->setObjectName(QStringLiteral("Stream1"));
    (*main)->setChecked(current == 1);
    *secondary = new QRadioButton(AppLanguageTr::translate("TK_Secondarystream"), content);
    (*secondary)->setObjectName(QStringLiteral("Stream2"));
    (*secondary)->setChecked(current == 2);
    group->addButton(*main);
    group->addButton(*secondary);
    box->addWidget(*main);
    box->addWidget(*secondary);
    auto *action = new QWidgetAction(menu);
    action->setDefaultWidget(content);
    menu->addAction(action);
    return menu;
}

void popUpAbove(QMenu *menu, QWidget *button)
{
    const QSize size = menu->sizeHint();
    menu->popup(button->mapToGlobal(QPoint(20 - size.width(), -size.height())));
}

HotKey hotKeyOf(QWidget *window, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return HotKey::Other;
    if (!window->isActiveWindow() || !window->isVisible())
        return HotKey::Swallowed;
    auto *key = static_cast<QKeyEvent *>(event);
    const QString text = BaseHelper::getHotKeyValue(key);
    if (text.trimmed().isEmpty())
        return HotKey::Swallowed;
    BaseHelper::getHotKey();
    if (text == BaseHelper::getFullScreenKey())
        return HotKey::FullScreen;
    if (text == BaseHelper::getLockKey())
        return HotKey::Lock;
    if (key->key() == Qt::Key_Escape)
        return HotKey::Escape;
    return HotKey::Other;
}

bool runHotKey(QWidget *window, QEvent *event, const std::function<void()> &fullScreen,
               const std::function<void()> &lock, const std::function<void()> &escape)
{
    switch (hotKeyOf(window, event)) {
    case HotKey::Swallowed:
        return true;
    case HotKey::FullScreen:
        event->accept();
        fullScreen();
        return true;
    case HotKey::Lock:
        lock();
        return true;
    case HotKey::Escape:
        event->accept();
        escape();
        return true;
    case HotKey::Other:
        break;
    }
    return false;
}

} // namespace ClipControls

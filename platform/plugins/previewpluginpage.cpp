/*
 * Builds the shared middle part of a preview page: a row of split buttons above a video player
 * whose streams a controller runs. The player's layout mode is the one record of the split.
 * setSplit() changes it, split() reads it back, and the buttons follow it. Saved layouts and given
 * cells are both started through playLastLayoutList().
 */
#include "plugins/previewpluginpage.h"

#include "clientlib/core/savedpreviews.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/video/livestreamcontroller.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Each window count doubles as its button's id in the group, and kSplitKeys must keep the same
// order.
const int kSplits[] = {1, 4, 9};
const char *const kSplitKeys[] = {"TK_AIRecognitionSplit1", "TK_AIRecognitionSplit4", "TK_AIRecognitionSplit9"};

int splitOf(int windows)
{
    // A count without a button becomes 4, for example 16.
    return windows == 1 || windows == 9 ? windows : 4;
}

} // namespace

PreviewPluginPage::PreviewPluginPage(int functionId, QWidget *parent) : BaseWidget(parent), m_functionId(functionId)
{
    m_centre = new QWidget(this);
    m_centre->setObjectName(QStringLiteral("widgetCentre"));
    auto *centreLayout = new QVBoxLayout(m_centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    auto *tools = new QHBoxLayout;
    m_splits = new QButtonGroup(this);
    for (int windows : kSplits) {
        // The buttons have no text until retranslateSplits() is called.
        auto *button = new QPushButton(m_centre);
        button->setObjectName(QStringLiteral("pushButtonSplit%1").arg(windows));
        button->setCheckable(true);
        m_splits->addButton(button, windows);
        tools->addWidget(button);
    }
    tools->addStretch(1);
    centreLayout->addLayout(tools);
    m_player = new FormVideoPlayer(m_centre);
    m_player->setObjectName(QStringLiteral("videoPlayWidget"));
    m_player->setFunctionId(functionId);
    m_player->hideSaveButton();
    m_player->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    centreLayout->addWidget(m_player, 1);
    m_streams = new LiveStreamController(this);
    m_streams->setPlayer(m_player);

    // idClicked comes from clicks only, so the setChecked() calls in this class do not lead back
    // into setSplit().
    connect(m_splits, &QButtonGroup::idClicked, this, [this](int windows) { setSplit(windows); });
    // Keeps the buttons right when the player changes its layout by itself. A window count without
    // a button gives null here, and the checked button stays as it was.
    connect(m_player, &FormPlayer::layoutModeChanged, this, [this] {
        if (QAbstractButton *button = m_splits->button(split()))
            button->setChecked(true);
    });
}

PreviewPluginPage::Column PreviewPluginPage::newColumn(const QString &name, int minWidth, int maxWidth)
{
    auto *column = new QWidget(this);
    column->setObjectName(name);
    column->setMinimumWidth(minWidth);
    column->setMaximumWidth(maxWidth);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    // The caller gets the layout along with the widget, to fill the column; equal minimum and
    // maximum widths make it fixed.
    return {column, layout};
}

void PreviewPluginPage::retranslateSplits()
{
    for (int i = 0; i < 3; ++i)
        m_splits->button(kSplits[i])->setText(AppLanguageTr::translate(QLatin1String(kSplitKeys[i])));
}

void PreviewPluginPage::setSplit(int windows)
{
    windows = splitOf(windows);
    // The mode is the player's own code, not the window count, so it is converted on the way in
    // and back again in split().
    m_player->setCurLayoutMode(FormPlayer::modeForWindowCount(windows));
    if (QAbstractButton *button = m_splits->button(windows))
        button->setChecked(true);
}

int PreviewPluginPage::split() const
{
    return FormPlayer::windowCountOfMode(m_player->curLayoutMode());
}

QString PreviewPluginPage::getCurLayoutMode() const
{
    return m_player->getCurLayoutMode();
}

QVector<QPair<int, int>> PreviewPluginPage::getCurrLayoutList() const
{
    return m_player->getCurrLayoutList();
}

bool PreviewPluginPage::replaySaved(const QString &savedUuid)
{
    const PREVIEWCONFIGPARAM saved = SavedPreviews::get(m_functionId, 0);
    const bool hasSaved = saved.functionId == m_functionId || saved.uuid == savedUuid;
    bool ok = false;
    const int mode = saved.layoutMode.toInt(&ok);
    // A layout mode that is empty or not a number leaves ok false, and the saved entry is then
    // kept, not cleared.
    if (!hasSaved || !ok || mode < 0)
        return false;
    m_player->playLastLayoutList(mode, saved.layoutInfo);
    // Replayed once: a page opened later starts afresh.
    SavedPreviews::set(m_functionId, 0, PREVIEWCONFIGPARAM());
    return true;
}

void PreviewPluginPage::playCells(const QVector<QPair<int, int>> &cells)
{
    // The cells go into the split now chosen; an empty list leaves the player as it is.
    if (!cells.isEmpty())
        m_player->playLastLayoutList(FormPlayer::modeForWindowCount(split()), cells);
}

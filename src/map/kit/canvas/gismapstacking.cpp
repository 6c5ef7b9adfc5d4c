// The GIS map's camera states at each frame: the filter's verdicts and the
// stacked icons shown as one group, worked out again only when what they
// came from changed.

#include "map/kit/canvas/gismapgraphwidget.h"

#include "map/kit/canvas/gismapchanneltable_p.h"
#include "map/kit/canvas/gismapitems.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace {

// For each camera icon (in the items' order, icons of 48 x 48 around their
// scene points), how many other icons overlap it and whether one of them has a
// smaller id. A sweep along x keeps the icons less than a side away in a
// tree over their order in y, which counts them and finds their smallest id
// in a side's reach above and below: a crowded map costs n log n, not n
// times its crowd.
struct Stack
{
    int others = 0;
    bool smaller = false;
};

struct Icon
{
    int id;
    QPointF at;
    // Exactly (QPointF's own comparison is fuzzy).
    bool operator==(const Icon &o) const { return id == o.id && at.x() == o.at.x() && at.y() == o.at.y(); }
};

std::vector<Icon> iconsOf(const QMap<int, GisMapItemIpc *> &items)
{
    std::vector<Icon> icons;
    icons.reserve(size_t(items.size()));
    for (auto it = items.constBegin(); it != items.constEnd(); ++it)
        icons.push_back({it.key(), it.value()->centre()});
    return icons;
}

std::vector<Stack> stacksOf(const std::vector<Icon> &icons)
{
    constexpr double kSide = 48;
    const int n = int(icons.size());
    // Each icon's slot in y order, and the ys in that order.
    std::vector<int> byY(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        byY[size_t(i)] = i;
    std::sort(byY.begin(), byY.end(), [&](int a, int b) {
        return icons[size_t(a)].at.y() < icons[size_t(b)].at.y()
                || (icons[size_t(a)].at.y() == icons[size_t(b)].at.y() && a < b);
    });
    std::vector<int> slot(static_cast<size_t>(n));
    std::vector<double> ys(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        slot[size_t(byY[size_t(k)])] = k;
        ys[size_t(k)] = icons[size_t(byY[size_t(k)])].at.y();
    }
    // A tree over the slots: how many icons are in the sweep's window, and
    // their smallest id.
    int size = 1;
    while (size < n)
        size *= 2;
    std::vector<int> count(size_t(2 * size), 0);
    std::vector<int> least(size_t(2 * size), std::numeric_limits<int>::max());
    const auto set = [&](int k, bool in, int id) {
        int node = k + size;
        count[size_t(node)] = in ? 1 : 0;
        least[size_t(node)] = in ? id : std::numeric_limits<int>::max();
        for (node /= 2; node >= 1; node /= 2) {
            count[size_t(node)] = count[size_t(2 * node)] + count[size_t(2 * node + 1)];
            least[size_t(node)] = std::min(least[size_t(2 * node)], least[size_t(2 * node + 1)]);
        }
    };
    const auto query = [&](int from, int to) { // slots [from, to)
        int c = 0, m = std::numeric_limits<int>::max();
        for (int l = from + size, r = to + size; l < r; l /= 2, r /= 2) {
            if (l & 1) {
                c += count[size_t(l)];
                m = std::min(m, least[size_t(l)]);
                ++l;
            }
            if (r & 1) {
                --r;
                c += count[size_t(r)];
                m = std::min(m, least[size_t(r)]);
            }
        }
        return std::make_pair(c, m);
    };
    std::vector<int> byX(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        byX[size_t(i)] = i;
    std::sort(byX.begin(), byX.end(), [&](int a, int b) { return icons[size_t(a)].at.x() < icons[size_t(b)].at.x(); });
    std::vector<Stack> stacks(static_cast<size_t>(n));
    int entered = 0, left = 0;
    for (int k = 0; k < n; ++k) {
        const Icon &icon = icons[size_t(byX[size_t(k)])];
        // In the window: the icons less than a side away along x.
        for (; entered < n && icons[size_t(byX[size_t(entered)])].at.x() - icon.at.x() < kSide; ++entered) {
            const int i = byX[size_t(entered)];
            set(slot[size_t(i)], true, icons[size_t(i)].id);
        }
        for (; left < n && icon.at.x() - icons[size_t(byX[size_t(left)])].at.x() >= kSide; ++left)
            set(slot[size_t(byX[size_t(left)])], false, 0);
        const double y = icon.at.y();
        const int from = int(std::partition_point(ys.begin(), ys.end(), [&](double other) { return y - other >= kSide; })
                             - ys.begin());
        const int to = int(std::partition_point(ys.begin(), ys.end(), [&](double other) { return other - y < kSide; })
                           - ys.begin());
        // The icon itself is in its window.
        const auto [within, smallest] = query(from, to);
        Stack &stack = stacks[size_t(byX[size_t(k)])];
        stack.others = within - 1;
        stack.smaller = smallest < icon.id;
    }
    return stacks;
}

} // namespace

struct GisMapGraphWidget::Stacking
{
    std::vector<Stack> stacks;
    std::vector<Icon> icons; // what the stacks were worked out from
};

GisMapGraphWidget::StatesBasis GisMapGraphWidget::statesBasis() const
{
    // The cameras' places through the layer's count of moves: a sum of
    // every camera's place at each frame walked them all.
    return {m_zoomLevel, m_editMode, int(m_ipcItems.size()), m_statesEpoch, m_cameraLayer,
            m_cameraLayer ? m_cameraLayer->placeMoves() : 0};
}

void GisMapGraphWidget::refreshIpcItemStates()
{
    if (!m_filtering || !m_pTileSource)
        return;
    if (statesBasis() == m_statesBasis)
        return;
    refreshStates(ChannelTable());
}

void GisMapGraphWidget::refreshStates(const ChannelTable &channels)
{
    if (!m_filtering || !m_pTileSource)
        return;
    m_statesBasis = statesBasis();
    const bool stacking = m_zoomLevel < m_pTileSource->highestZoom({}) - 3 || m_editMode != 1;
    // In the cameras' order. The stacking depends on the icons' places
    // alone: it is worked out again only when one of them moved, came or
    // went (every GIS map shows the root's cameras, so a switch between two
    // of them at one zoom, or a filter or a state changed, finds the same).
    std::vector<Stack> none;
    const std::vector<Stack> *stacks = &none;
    if (stacking) {
        std::vector<Icon> icons = iconsOf(m_ipcItems);
        if (!m_stacking || icons != m_stacking->icons)
            m_stacking = std::make_shared<Stacking>(Stacking{stacksOf(icons), std::move(icons)});
        stacks = &m_stacking->stacks;
    }
    size_t index = 0;
    for (auto it = m_ipcItems.constBegin(); it != m_ipcItems.constEnd(); ++it, ++index) {
        GisMapItemIpc *item = it.value();
        if (stacking) {
            const Stack stack = (*stacks)[index];
            if (stack.others > 0) {
                if (stack.smaller) {
                    item->setShowState({2, 0, true});
                } else {
                    item->setShowState({3, stack.others + 1, true});
                    item->setMovable(false);
                }
                continue;
            }
        }
        item->setShowState(filteredShowState(channels.value(item->channelId())));
        item->setMovable(m_editMode == 1);
    }
}

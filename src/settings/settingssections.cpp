#include "settings/settingssections.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"

#include <QtCore/QFile>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtXml/QDomDocument>

namespace {

const char *const kSectionKeys[] = {"TK_BaseSetting", "TK_AlarmNotification", "TK_FileSaveSetting",
                                    "TK_ShortcutKey", "TK_CaptureSetting", "TK_LogExport"};
const char *const kSectionIcons[] = {":/images/other_svg/setting.svg", ":/images/other_svg/alarm.svg",
                                     ":/images/other_svg/file.svg", ":/images/other_svg/key.svg",
                                     ":/images/other_svg/svg_about.svg", ":/images/other_svg/export.svg"};
constexpr int kIconSize = 30;

void setSvgElementAttribute(QDomElement element, const QString &colour)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("path"))
            child.setAttribute(QStringLiteral("fill"), colour);
        setSvgElementAttribute(child, colour);
    }
}

} // namespace

SettingsSections::SettingsSections(QListWidget *list, QScrollArea *area, const QList<QWidget *> &sections)
    : QObject(list)
    , m_list(list)
    , m_area(area)
    , m_sections(sections)
{
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &SettingsSections::scrolled);
    connect(list, &QListWidget::itemClicked, this, &SettingsSections::itemClicked);
    connect(list, &QListWidget::itemEntered, this, [this](QListWidgetItem *item) { updateIcons(item, true); });
}

void SettingsSections::fill()
{
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setMovement(QListView::Static);
    m_list->setSpacing(10);
    m_list->setMouseTracking(true);
    m_list->setIconSize(QSize(kIconSize, kIconSize));
    m_list->clear();
    m_iconPaths.clear();
    for (int i = 0; i < 6; ++i) {
        auto *item = new QListWidgetItem(AppLanguageTr::translate(QLatin1String(kSectionKeys[i])), m_list);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setSizeHint(QSize(36, 36));
        m_iconPaths << QLatin1String(kSectionIcons[i]);
    }
    m_list->setCurrentRow(0);
    updateIcons(m_list->item(0), false);
}

void SettingsSections::updateIcons(QListWidgetItem *item, bool hovering)
{
    const QssFormatHelper *colours = QssFormatHelper::getInstance();
    QString active = colours->findColorStrByKey(QStringLiteral("$word_color_6"));
    QString normal = colours->findColorStrByKey(QStringLiteral("$word_color_2"));
    if (active.isEmpty())
        active = QStringLiteral("#41A0FF");
    if (normal.isEmpty())
        normal = QStringLiteral("#C9CDD4");
    for (int i = 0; i < m_list->count() && i < m_iconPaths.size(); ++i) {
        QListWidgetItem *it = m_list->item(i);
        if (hovering && it->isSelected())
            continue;
        QPixmap pixmap(kIconSize, kIconSize);
        loadSvgPixmapWithColor(pixmap, m_iconPaths.at(i), it == item ? active : normal);
        it->setIcon(QIcon(pixmap));
    }
}

void SettingsSections::loadSvgPixmapWithColor(QPixmap &pixmap, const QString &path, const QString &colour)
{
    pixmap.fill(Qt::transparent);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDomDocument doc;
    if (!doc.setContent(file.readAll()))
        return;
    setSvgElementAttribute(doc.documentElement(), colour);
    QSvgRenderer renderer(doc.toByteArray(1));
    if (!renderer.isValid())
        return;
    QPainter painter(&pixmap);
    renderer.render(&painter);
}

void SettingsSections::itemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    updateIcons(item, false);
    m_scrollFromClick = true;
    m_list->clearSelection();
    const int row = m_list->row(item);
    if (row >= 0 && row < m_sections.size()) {
        m_area->verticalScrollBar()->setValue(m_sections.at(row)->y());
        item->setSelected(true);
    }
    m_scrollFromClick = false;
}

void SettingsSections::scrolled(int value)
{
    if (!m_scrollFromClick) {
        m_list->clearSelection();
        const QScrollBar *bar = m_area->verticalScrollBar();
        int row = -1;
        if (value == bar->minimum()) {
            row = 0;
        } else if (value == bar->maximum()) {
            row = m_list->count() - 1;
        } else {
            for (int i = m_sections.size() - 1; i >= 0 && row < 0; --i) {
                if (!m_sections.at(i)->visibleRegion().isEmpty())
                    row = i;
            }
        }
        if (row >= 0 && m_list->item(row)) {
            m_list->item(row)->setSelected(true);
            updateIcons(m_list->item(row), false);
        }
    }
    m_scrollFromClick = false;
}

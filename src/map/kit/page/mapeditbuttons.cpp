/*
 * Builds the row of map editing buttons from one table and turns each click into a signal of this
 * widget; it changes no map itself. The caller tells showFor the mode and what is on show, and
 * that decides which buttons appear. The methods find a button in m_buttons by its Button value.
 */
#include "map/kit/page/mapeditbuttons.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

MapEditButtons::MapEditButtons(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pageMainEdit"));
    auto *buttons = new QHBoxLayout(this);
    buttons->setObjectName(QStringLiteral("horizontalLayout_9"));
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    // Name, icon and signal of each, in the row's order.
    struct Row
    {
        const char *name;
        const char *icon;
        void (MapEditButtons::*clicked)();
    };
    // Row i becomes m_buttons[i], which the other methods index by Button, so the rows have to
    // follow that enum's order, as do the texts in retranslate.
    static const Row kRows[kButtons] = {
            {"pushButtonSetting", ":images/home/common/common_16/set_16.png", &MapEditButtons::settingClicked},
            {"pushButtonAddGisMapNode", ":images/home/common/common_16/addGIS_16.png",
             &MapEditButtons::addGisNodeClicked},
            {"pushButtonAdd", ":images/home/common/common_16/add_16.png", &MapEditButtons::addClicked},
            {"pushButtonDelete", ":images/other_svg/delete.svg", &MapEditButtons::deleteClicked},
            {"pushButtonEdit", ":images/other_svg/modify.svg", &MapEditButtons::editClicked},
    };
    for (int i = 0; i < kButtons; ++i) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(kRows[i].name));
        b->setIcon(QIcon(QLatin1String(kRows[i].icon)));
        b->setFocusPolicy(Qt::NoFocus);
        AppStyleHelper::updateWidgetStyle(b, 4);
        buttons->addWidget(b);
        // The table's member pointer is itself a signal, so the click is passed on without a slot
        // in between.
        connect(b, &QPushButton::clicked, this, kRows[i].clicked);
        // Out of the edit mode only the edit button shows.
        if (i != Edit)
            b->hide();
        m_buttons[i] = b;
    }
    m_buttons[Delete]->setMinimumWidth(80);
    m_buttons[Edit]->setMinimumWidth(80);
}

// Visibility of the edit button is left to setEditButtonShown; here only its text and icon change.
// With edit true and both other flags false, Add is the only other button shown.
void MapEditButtons::showFor(bool edit, bool anyMap, bool gisShown)
{
    retranslate(edit);
    m_buttons[Edit]->setIcon(QIcon(edit ? QStringLiteral(":images/other_svg/saved.svg")
                                        : QStringLiteral(":images/other_svg/modify.svg")));
    m_buttons[Delete]->setVisible(edit && anyMap);
    m_buttons[Add]->setVisible(edit);
    m_buttons[AddGisNode]->setVisible(edit && gisShown);
    m_buttons[Setting]->setVisible(edit && gisShown);
}

void MapEditButtons::setEditButtonShown(bool shown)
{
    m_buttons[Edit]->setVisible(shown);
}

void MapEditButtons::noMapLeft()
{
    // Add is left as it is, so a first map can still be added in edit mode.
    for (Button b : {Delete, Setting, AddGisNode})
        m_buttons[b]->hide();
}

void MapEditButtons::retranslate(bool edit)
{
    static const char *const kTexts[kButtons] = {"TK_SetMapParam", "TK_AddGisMapNode", "TK_AddLocalMap",
                                                 "TK_DeleteMap", nullptr};
    // Stops before Edit, whose entry is null because its text depends on the mode.
    for (int i = 0; i < Edit; ++i)
        m_buttons[i]->setText(AppLanguageTr::translate(QLatin1String(kTexts[i])));
    m_buttons[Edit]->setText(AppLanguageTr::translate(edit ? QStringLiteral("TK_ExitEdit") : QStringLiteral("TK_Edit")));
}

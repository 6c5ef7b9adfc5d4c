#pragma once

// The form parts the role and user editors share: the title row, the
// privilege tabs (menu, channel, person) and the button row, with the object
// names the editors' slots and tests look for.

#include "users/privilegeeditor.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;

struct PrivilegeTabs
{
    PrivilegeEditor::Widgets widgets;
    QTabWidget *tabWidget = nullptr;
    QLabel *labelFunction = nullptr;
    QLabel *labelCamera = nullptr;
    // The role editor's "default add channel" box; null for the user editor.
    QCheckBox *checkBoxDefaultAdd = nullptr;
};

struct EditorFrame
{
    QLabel *labelIcon = nullptr;
    QLabel *labelTitle = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QPushButton *pushButtonContinue = nullptr;
    QPushButton *pushButtonAdd = nullptr;
    QPushButton *pushButtonCancel = nullptr;
};

// Builds the tabs inside dialog; deviceTreeName names the device tree
// ("roleDevTreeView" or "userDevTreeView"), personSelectAllName the person
// select-all box.
PrivilegeTabs buildPrivilegeTabs(QWidget *dialog, const QString &deviceTreeName, const QString &personSelectAllName,
                                 bool withDefaultAdd);
// The title row at the top of layout and the button row at its end.
EditorFrame buildTitleRow(QWidget *dialog, QBoxLayout *layout);
void buildButtonRow(QWidget *dialog, QBoxLayout *layout, EditorFrame &frame);
// Shows the title icon of adding (add true) or of editing.
void setEditorTitleIcon(const EditorFrame &frame, bool add);
// Retranslates the shared texts.
void retranslatePrivilegeTabs(const PrivilegeTabs &tabs, const EditorFrame &frame);

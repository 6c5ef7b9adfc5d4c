#pragma once

// A scene section of PanelMachineSetting, shared by the page's files: its
// names in the form and what the operator chose.

#include "devconfig/facepanel/panelmachinesetting.h"

#include <QtCore/QString>

class PersonPixmapLabel;
class QCheckBox;
class QLineEdit;
class QWidget;

struct PanelMachineSetting::Scene
{
    int type;
    const char *section;
    const char *title;
    const char *titleKey;
    const char *open;
    const char *detail;
    const char *picture;
    const char *select;
    const char *toneBox;
    const char *toneAction;
    const char *audition;
    const char *photoCaption;
    const char *toneCaption;
    const char *toneFileCaption;
    const char *pictureHint;
    const char *toneHint;

    QCheckBox *openBox = nullptr;
    QWidget *detailWidget = nullptr;
    PersonPixmapLabel *pictureLabel = nullptr;
    QLineEdit *toneEdit = nullptr;
    // Local files: chosen by the operator or the copies of the terminal's.
    QString picturePath;
    QString tonePath;
    // The terminal's own files as loaded, kept while no local copy stands
    // for them (their download failed).
    QString storedPicture;
    QString storedTone;
    int storedFormat = -1;
};

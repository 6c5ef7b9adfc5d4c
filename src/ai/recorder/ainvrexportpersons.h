#pragma once

// The export dialog of the recorder person page: the import template, or
// every person of the chosen recorder or library with their pictures in
// "pic/" beside the workbook. It is the person export's own road
// (ExportPersons) fed from the recorder: the page hands it the node and,
// while it exports, the recorder's person batches.

#include "ai/export/exportpersons.h"

struct NvrLibNode;

class AINVRExportPersons : public ExportPersons
{
    Q_OBJECT
public:
    explicit AINVRExportPersons(QWidget *parent = nullptr);

    void setNode(const NvrLibNode &node);
};

#include "devconfig/detection/detectionform.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

QComboBox *buildDetectionForm(QWidget *tab)
{
    auto *column = new QVBoxLayout(tab);
    column->setSpacing(10);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(18);
    grid->setContentsMargins(20, 0, 0, 0);
    int row = 0;
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    auto checkRow = [&](const char *name) { grid->addWidget(named(new QCheckBox(tab), name), row++, 1); };
    auto pair = [&](const char *label, QWidget *field) {
        grid->addWidget(named(new QLabel(tab), label), row, 0);
        grid->addWidget(field, row++, 1);
    };
    auto edit = [&](const char *name) {
        auto *e = named(new QLineEdit(tab), name);
        e->setMaximumWidth(200);
        return e;
    };
    auto combo = [&](const char *name) {
        auto *c = named(new QComboBox(tab), name);
        c->setMinimumWidth(200);
        return c;
    };
    for (const char *name : {"FaceDetectionBox", "UpbodyBox", "FullbodyBox", "PlateBox", "VehicleBox"})
        checkRow(name);
    grid->addWidget(named(new QCheckBox(tab), "TraceInfoBox"), row++, 1);
    pair("TraceInfoText", combo("TraceInfoComboBox"));
    checkRow("ShowAreaBox");
    pair("ConfidenceCoefficientText", combo("ConfidenceCoefficientBox"));
    QComboBox *areaBox = combo("AreaIDComboBox");
    pair("AreaIDText", areaBox);
    for (const char *name : {"FaceRecognitionMinPixel", "FaceRecognitionMaxPixel", "FullbodyMinPixel", "FullbodyMaxPixel",
                             "PlateMinPixel", "PlateMaxPixel", "VehicleMinPixel", "VehicleMaxPixel"}) {
        const QByteArray base(name);
        const QByteArray text = base + QByteArray("Text");
        const QByteArray field = base + QByteArray("Edit");
        grid->addWidget(named(new QLabel(tab), text.constData()), row, 0);
        grid->addWidget(edit(field.constData()), row++, 1);
    }
    pair("ImageMattingQualityText", combo("ImageMattingQualityBox"));
    checkRow("TargetAttrBox");
    pair("SnapshotModeText", combo("SnapshotModeBox"));
    pair("UploadImageMattingIntervalText", edit("UploadImageMattingIntervalEdit"));
    pair("YawDegreeText", edit("YawDegreeEdit"));
    pair("TiltDegreeText", edit("TiltDegreeEdit"));
    pair("PitchDegreeText", edit("PitchDegreeEdit"));
    checkRow("FTPUploadImageBox");
    checkRow("FTPUploadWholeImageBox");
    checkRow("ShowOSDBox");
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    auto *line = named(new QFrame(tab), "line");
    line->setFrameShape(QFrame::HLine);
    line->setMaximumHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgb(39, 42, 51);\ncolor: rgb(39, 42, 51);"));
    column->addWidget(line);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 0, 0, 0);
    buttons->addWidget(named(new QPushButton(tab), "ClearAreaButton"));
    buttons->addWidget(named(new QPushButton(tab), "BFTimeButton"));
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);
    return areaBox;
}

#include "ai/recorder/ainvrexportpersons.h"

#include "ai/kit/nvrlibnode.h"

AINVRExportPersons::AINVRExportPersons(QWidget *parent) : ExportPersons(parent)
{
    setObjectName(QStringLiteral("AINVRExportPersons"));
}

void AINVRExportPersons::setNode(const NvrLibNode &node)
{
    setRecorderSource(node.deviceId(), node.libraryNames, node.libraryIds);
}

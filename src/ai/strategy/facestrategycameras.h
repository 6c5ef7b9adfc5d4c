#pragma once

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"
#include "dm/airecords.h"

#include <QtCore/QPointer>

#include <vector>

class AddFaceCompareWidget;
class QPushButton;
class ZNTableView;

// Page 32 until the strategy configuration page takes it over: the face
// cameras of the user, each with the number of face strategies it holds;
// a row's edit button opens AddFaceCompareWidget on that camera, the add
// button on the cameras without strategies.
class FaceStrategyCameras : public BaseWidget
{
    Q_OBJECT
public:
    explicit FaceStrategyCameras(QWidget *parent = nullptr);
    ~FaceStrategyCameras() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;

    void reload();
    AddFaceCompareWidget *editor() const;
    ZNTableView *table() const { return m_table; }

Q_SIGNALS:
    void listLoaded();

private:
    void showRows();
    void openEditor(int mode, const QString &uid);
    void closeEditor();
    void dropEditor();

    std::vector<TelvarArchiveCompareParam> m_strategies;
    QPointer<AddFaceCompareWidget> m_editor;
    QPushButton *m_add = nullptr;
    ZNTableView *m_table = nullptr;
    bool m_modify = false;
};
